/*
 * Keeps undo and redo stacks of whole slot arrays, each step a before-and-after pair, with
 * m_committed as the state the next step starts from. Commit, Undo and Redo all move m_committed.
 * A nonzero group depth holds back commits until EndGroup brings it to 0.
 */
#include "meals/SlotHistory.h"

namespace meals {

void SlotHistory::Reset(const Slots& slots)
{
    m_committed = slots;
    m_undo.clear();
    m_redo.clear();
    m_groupDepth = 0;
}

bool SlotHistory::Commit(const Slots& slots)
{
    if (m_groupDepth > 0 || slots == m_committed) return false;
    m_undo.push_back({m_committed, slots});
    // With more than kMaxSteps steps, the oldest step is dropped from the front.
    if (m_undo.size() > kMaxSteps) m_undo.pop_front();
    m_redo.clear();
    m_committed = slots;
    return true;
}

void SlotHistory::BeginGroup() { ++m_groupDepth; }

bool SlotHistory::EndGroup(const Slots& slots)
{
    if (m_groupDepth > 0) --m_groupDepth;
    return Commit(slots);
}

std::optional<SlotHistory::Slots> SlotHistory::Undo(const Slots& current)
{
    // The depth is reset so that a group left open cannot block later commits.
    m_groupDepth = 0;
    Commit(current);
    if (m_undo.empty()) return std::nullopt;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    m_committed = step.before;
    m_redo.push_back(std::move(step));
    return m_committed;
}

std::optional<SlotHistory::Slots> SlotHistory::Redo(const Slots& current)
{
    m_groupDepth = 0;
    // A change made since the last undo starts a new line of history.
    if (Commit(current) || m_redo.empty()) return std::nullopt;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    m_committed = step.after;
    m_undo.push_back(std::move(step));
    return m_committed;
}

}  // namespace meals
