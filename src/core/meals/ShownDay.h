#pragma once

#include <filesystem>
#include <optional>

#include "analyzer/Timeline.h"
#include "catalogue/FoodGroup.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/OleDate.h"
#include "foundation/UserInterface.h"
#include "meals/DayRecord.h"
#include "meals/DayRecordFile.h"
#include "meals/DaySlots.h"
#include "meals/SlotHistory.h"
#include "nutrition/Profile.h"

namespace meals {

// What the shown day needs from the rest of the program.
struct ShownDayEnvironment {
    std::filesystem::path dataFolder;  // one record file per day
    const foundation::Clock& clock;
    foundation::Dialogs& dialogs;
    foundation::Speech& speech;
    foundation::Log& log;
    ProgramVersion version;  // written into the timeline's caption line
};

// How a load of the shown day's record ended.
enum class DayLoad {
    Read,        // the record was read
    NoRecord,    // no record file: an empty day
    Unreadable,  // the file exists but could not be read whole: an empty day that is never saved
};

// The day the main window shows, and the rules that read and change it: one
// object, built once by main() and reached by every window. It owns the date,
// the day's record with its dirty flag, and the working state of placing
// foods. Windows change the day through these rules, or change Day() directly
// and call MarkDirty(); then they ask for a redraw (DispAllx), which
// recomputes, saves when dirty and announces the change.
//
// Nothing here draws: a rule returns what changed (a slot number, a result)
// and the window draws it.
class ShownDay final {
public:
    // `groups` and `profile` are read at each use: a profile loaded later is
    // the one a save takes its weight from.
    ShownDay(const catalogue::FoodGroups& groups, const nutrition::ProfileState& profile,
             ShownDayEnvironment environment);
    ShownDay(const ShownDay&) = delete;
    ShownDay& operator=(const ShownDay&) = delete;

    // ---- The day --------------------------------------------------------

    foundation::OleDate ShownDate() const { return m_shownDate; }
    // Sets the date without reading it; Load() comes next. (GoToDay saves
    // first and loads.)
    void SetShownDate(foundation::OleDate date) { m_shownDate = date; }

    const DayRecord& Day() const { return m_day; }
    // The record to change directly (weight, wake-up, diary …); call MarkDirty().
    DayRecord& Day() { return m_day; }

    // Slot n (0..47); a number outside gives a free slot.
    const FoodSlot& Slot(int n) const;
    static bool IsSlot(int n) { return n >= 0 && n < kSlotCount; }
    // Slot n exists and holds a food.
    bool HoldsFood(int n) const { return IsSlot(n) && !Slot(n).IsFree(); }

    // The day has changes not yet saved.
    bool Dirty() const { return m_day.DayDirty; }
    void MarkDirty() { m_day.DayDirty = true; }
    void ClearDirty() { m_day.DayDirty = false; }

    // ---- Working state of placing foods ----------------------------------

    FoodSlot CurrentFood;   // the food being placed or shown, with its portion's nutrients
    int CurrentMeal = -1;   // meal 0..2 under the pointer or last placed; -1 none
    int LastSlot = -1;      // the slot last placed or pressed (Delete frees it)
    int SelectedSlot = -1;  // the slot a digit or "h" acts on
    int TargetMeal = -1;    // where a tap places: -1 by the time of day; 1..3 meal + 1; 0 nowhere
    bool AfterDrag = false; // a food was just placed: a digit or "h" acts on it
    int icoNo = -1;         // the slot the portion cutter and the meal menu act on

    // ---- Loading and saving ---------------------------------------------

    // Reads the record of ShownDate(): the 48 slots are freed first,
    // CurrentMeal becomes -1 and the day is clean afterwards. A day without a
    // record starts empty (no timeline, no intake, no exercise).
    DayLoad Load();
    // The result of the last Load().
    DayLoad LastLoad() const { return m_lastLoad; }

    // Saves the day when it is dirty, then shows the day of `date` and loads it.
    DayLoad GoToDay(foundation::OleDate date);
    // The day `days` away from the shown one (GoToDay). A move forward to a
    // day after today is refused: false, and nothing is saved or loaded.
    bool MoveDay(int days);

    // The program's one save path: writes the shown day now (SaveDayRecord,
    // with the head line's daily-activity value from the profile's plan). A
    // day without a weight takes the profile's weight on the first attempt and
    // is written on a second, so the changes are not lost for that. Every
    // refusal has been spoken or shown when this returns.
    SaveOutcome Save();
    // Saves when the day is dirty; the day is clean afterwards, whether the
    // save was refused or not. nullopt when there was nothing to save.
    std::optional<SaveOutcome> SaveIfDirty();
    // DispAllx's work on the day: recomputes the day's totals and saves when
    // dirty. Does nothing before a profile has been read (height 0): false.
    bool RecomputeAndSave();

    // ---- Changing the meals ---------------------------------------------

    // A tap: places CurrentFood into the first free slot of the target meal
    // (by the time of day when TargetMeal is -1; a full meal's last slot is
    // replaced). Refused with a message on a day after today or for a name a
    // day file cannot hold (a "," in it), silently without a food or with
    // TargetMeal 0, with speech for a group of -1.
    // The placed slot becomes LastSlot and SelectedSlot, AfterDrag is set and
    // the day is dirty. Returns the slot.
    std::optional<int> PlaceTappedFood();

    // A drop of CurrentFood on slot n: the slot takes it, SelectedSlot,
    // LastSlot, CurrentMeal and TargetMeal follow it, AfterDrag is set and the
    // day is dirty. Refused with speech without a food or with a group of -1,
    // with a message for a name a day file cannot hold.
    // On a past day without a wake-up time a message asks for it; a drop on
    // a day after today is told once per run that it cannot be saved.
    struct Drop {
        bool placed = false;
        bool announceAdvice = false;  // a day up to today with a wake-up time (or today)
    };
    Drop DropOnSlot(int n);

    // A press on slot n that holds a food: it becomes SelectedSlot and
    // LastSlot, and CurrentFood (one portion as recorded). False on a free slot.
    bool SelectSlot(int n);
    // The start of a drag from slot n: CurrentFood takes its food and the day
    // is dirty; a move (not a copy) frees the slot at once. False on a free slot.
    bool LiftSlot(int n, bool copy);

    // Frees slot n (no name, amount "0", nutrients 0). Does not mark the day.
    void WipeFood(int n);
    // Delete: frees LastSlot when it holds a food and marks the day. False
    // when there was nothing to free.
    bool RemoveLastSlot();
    // "h": halves the food on SelectedSlot, kept as whole grams; AfterDrag
    // ends either way. The slot, or nullopt when it holds no food.
    std::optional<int> HalveSelectedSlot();

    // The portion cutter's answer for slot icoNo: Keep leaves the amount,
    // Remove frees the slot and empties CurrentFood's name, SetAmount sets
    // the amount; a slot that still holds food has its nutrients computed
    // again and becomes CurrentFood. The day is dirty afterwards. Nothing
    // happens when icoNo holds no food.
    struct Cut {
        int slot = -1;  // -1: nothing happened
        bool removed = false;
    };
    Cut ApplyCut(const CutAction& action);

    // ---- The timeline -----------------------------------------------------

    // The environment the timeline's bookings run in, on this day: its date,
    // the profile's weight, and Save() as the save hook. The caller adds the
    // status line and the window hooks.
    analyzer::TimelineEnvironment TimelineEnvironment();

    // ---- Undo -------------------------------------------------------------

    // Every change of the slots that reaches RecomputeAndSave (DispAllx) is
    // one step, up to 50; loading a day forgets them. Changes made between
    // BeginChange and EndChange (a drag that lifts a food and drops it) are
    // one step. Undo puts the slots back as they were before the last step
    // and Redo as they were after it; either marks the day dirty, so the next
    // DispAllx saves it. False when there is nothing to undo or redo.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    void BeginChange() { m_history.BeginGroup(); }
    // Records the slots' changes since the last step as a step now (also
    // before a profile has been read, when RecomputeAndSave does nothing).
    void CommitChange() { m_history.Commit(m_day.Slots); }
    void EndChange() { m_history.EndGroup(m_day.Slots); }

private:
    FoodSlot& slot(int n) { return m_day.Slots[static_cast<size_t>(n)]; }
    FoodSlot portionOf(const FoodSlot& food, const std::string& amount) const;
    bool recordable(const FoodSlot& food) const;

    const catalogue::FoodGroups& m_groups;
    const nutrition::ProfileState& m_profile;
    ShownDayEnvironment m_env;
    foundation::OleDate m_shownDate = 0;
    DayRecord m_day;
    DayLoad m_lastLoad = DayLoad::NoRecord;
    bool m_futureDropWarned = false;  // the message for days after today was shown this run
    SlotHistory m_history;
};

}  // namespace meals
