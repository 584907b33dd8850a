#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <optional>

#include "meals/DayRecord.h"

namespace meals {

// Undo and redo of the shown day's 48 slots. The history keeps the slots as
// they were last committed; Commit() after a change (placing, dropping,
// moving, removing, cutting, pasting …) records one step from the committed
// slots to the new ones. Steps are whole pictures of the sheets, so every
// kind of change undoes alike and nothing depends on how it was made.
// Changes that belong together (a drag that lifts a food and drops it) are
// one step when they commit inside one Group.
class SlotHistory final {
public:
    using Slots = std::array<FoodSlot, kSlotCount>;

    static constexpr std::size_t kMaxSteps = 50;

    // Forgets every step; `slots` are the committed state (a day just read).
    void Reset(const Slots& slots);

    // Records a step when `slots` differ from the committed state and makes
    // them the committed state; the redo steps are dropped. The oldest step
    // goes when there are more than 50. Inside a group nothing is recorded
    // until the group ends. True when a step was recorded.
    bool Commit(const Slots& slots);

    // Opens and closes a group of commits; groups nest. Ending the outermost
    // group commits `slots`.
    void BeginGroup();
    bool EndGroup(const Slots& slots);
    bool InGroup() const { return m_groupDepth > 0; }

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    std::size_t UndoCount() const { return m_undo.size(); }

    // The slots to show after undoing (redoing) the last step, which are now
    // the committed state; nullopt when there is nothing to undo (redo). A
    // change not yet committed in `current` is committed first, so undo takes
    // back exactly that change.
    std::optional<Slots> Undo(const Slots& current);
    std::optional<Slots> Redo(const Slots& current);

private:
    struct Step {
        Slots before, after;
    };
    Slots m_committed{};
    std::deque<Step> m_undo, m_redo;
    int m_groupDepth = 0;
};

}  // namespace meals
