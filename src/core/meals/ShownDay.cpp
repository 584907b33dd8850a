/*
 * Implements the shown day: reading and writing its record file, moving between days, placing,
 * lifting, halving and cutting foods in its slots, and undo through SlotHistory. A change marks
 * the record dirty, and writing goes only through Save, which is reached from SaveIfDirty,
 * GoToDay, RecomputeAndSave and the timeline's save hook. A day whose file could not be read is
 * never written over. Load resets the slots, the dirty flag and the history together, so undo
 * never reaches into another day. The placing rules return slot numbers and flags and leave
 * drawing to the caller.
 */
#include "meals/ShownDay.h"

#include <exception>

#include "catalogue/FoodName.h"
#include "foundation/Helpers.h"
#include "foundation/Numbers.h"
#include "nutrition/NutrientTotals.h"
#include "nutrition/Portion.h"

namespace meals {

ShownDay::ShownDay(const catalogue::FoodGroups& groups, const nutrition::ProfileState& profile,
                   ShownDayEnvironment environment)
    : m_groups(groups), m_profile(profile), m_env(std::move(environment))
{
}

const FoodSlot& ShownDay::Slot(int n) const
{
    // A single shared free slot, returned by const reference for any number outside
    // 0..kSlotCount-1, so callers can read an invalid slot without a check.
    static const FoodSlot kFree;
    return IsSlot(n) ? m_day.Slots[static_cast<size_t>(n)] : kFree;
}

FoodSlot ShownDay::portionOf(const FoodSlot& food, const std::string& amount) const
{
    // Recomputes a slot from the food groups for the given amount text, using the food's name and
    // group. The nutrients come from this computation, not from the values stored in the slot.
    return nutrition::ComputePortion(m_groups, food.FoodName, food.Group, amount).slot;
}

bool ShownDay::recordable(const FoodSlot& food) const
{
    // A refused name is reported here by message, so callers only return.
    if (catalogue::IsRecordableFoodName(food.FoodName)) return true;
    // Its name would break the day file's comma-separated slot line.
    m_env.dialogs.Message("「" + food.FoodName + "」は名前に「,」か制御文字を含むので、食事記録に置けません。");
    return false;
}

// ---- Loading and saving ---------------------------------------------------

DayLoad ShownDay::Load()
{
    // Every slot is wiped before reading, so a missing or failed read never leaves the previous
    // day's foods in place.
    CurrentMeal = -1;
    for (int n = 0; n < kSlotCount; ++n) meals::WipeFood(m_day, n);
    DayLoad result = DayLoad::NoRecord;
    std::string problem;
    // An exception from reading counts as Unreadable and keeps its message as the problem text.
    try {
        switch (ReadDayFile(m_shownDate, m_env.dataFolder, m_day, &problem)) {
        case DayFileRead::Read: result = DayLoad::Read; break;
        case DayFileRead::Missing: result = DayLoad::NoRecord; break;
        case DayFileRead::Failed: result = DayLoad::Unreadable; break;
        }
    } catch (const std::exception& e) {
        // Nothing is known of what the file holds: it is not saved over.
        result = DayLoad::Unreadable;
        problem = e.what();
    }
    // Only the timeline points, the energy total and the exercise total are reset here; other
    // fields keep what the wipe and the read left.
    if (result != DayLoad::Read) {
        // A day without record: an empty timeline and no intake or exercise.
        m_day.Points.clear();
        m_day.DayTotals[catalogue::kEnergy] = 0;
        m_day.ExerciseTotal = 0;
    }
    m_lastLoad = result;
    // Clearing the dirty flag and resetting the history after the read makes the freshly read
    // slots the committed state, so the first undo cannot restore another day's slots.
    ClearDirty();
    m_history.Reset(m_day.Slots);
    // The user is told once, at load. Save then keeps refusing for as long as m_lastLoad stays
    // Unreadable.
    if (result == DayLoad::Unreadable) {
        m_env.log.WriteLog("食事記録が読めません: " + problem);
        m_env.dialogs.Message(foundation::DateText(foundation::DayOf(m_shownDate)) +
                              " の食事記録が読めません。この日に入力しても保存しません。\n" + problem);
    }
    return result;
}

DayLoad ShownDay::GoToDay(foundation::OleDate date)
{
    // Saving must come before the date changes: Save writes to m_shownDate, so after the date had
    // changed, the old day's changes would go into the new day's file.
    SaveIfDirty();
    m_shownDate = foundation::DayOf(date);
    return Load();
}

bool ShownDay::MoveDay(int days)
{
    // Only a forward move is checked against today; moves backward have no limit. Example: shown
    // today, MoveDay(1) targets tomorrow, DayClass is above 0, and it returns false with nothing
    // saved or loaded.
    const foundation::OleDate target = foundation::DayOf(m_shownDate) + days;
    if (days > 0 && foundation::DayClass(target, m_env.clock.Today()) > 0) return false;
    GoToDay(target);
    return true;
}

SaveOutcome ShownDay::Save()
{
    // The check is on the last load, not the file, so the refusal lasts until another Load
    // succeeds or finds no record.
    if (m_lastLoad == DayLoad::Unreadable) {
        const std::string refusal = "読めなかった食事記録には保存しません";
        m_env.log.WriteLog(refusal + ": " + DayFilePath(m_env.dataFolder, m_shownDate).string());
        m_env.speech.SpeakText(refusal);
        return SaveOutcome::RefusedUnreadDay;
    }
    // The profile's current daily-activity value is copied into the record before each write.
    m_day.DailyActivityKcal = m_profile.energy.DailyActivityKcal;
    const SaveEnvironment environment{m_env.dataFolder, m_env.clock,   m_shownDate, m_profile.profile.BodyWeight,
                                      m_env.dialogs,    m_env.speech,  m_env.version, &m_env.log};
    SaveOutcome outcome = SaveDayRecord(m_shownDate, m_day, environment);
    // A day without a weight takes the profile's weight on the first try and
    // writes nothing; the changes must not be lost for that.
    if (outcome == SaveOutcome::WeightTakenFromProfile) outcome = SaveDayRecord(m_shownDate, m_day, environment);
    return outcome;
}

std::optional<SaveOutcome> ShownDay::SaveIfDirty()
{
    // A clean day gives nullopt and writes nothing.
    if (!Dirty()) return std::nullopt;
    const SaveOutcome outcome = Save();
    // The flag is cleared even after a refused save, so a refused day is not tried again on every
    // redraw until something marks it again.
    ClearDirty();
    return outcome;
}

bool ShownDay::RecomputeAndSave()
{
    // The undo step is committed before the height check, so slot changes become steps even before
    // a profile exists.
    m_history.Commit(m_day.Slots);
    // A height of 0 stops here without recomputing totals or saving.
    if (m_profile.profile.Height == 0) return false;
    nutrition::ComputeDayTotals(m_day);
    SaveIfDirty();
    return true;
}

bool ShownDay::Undo()
{
    // The current slots are passed so that a change not yet committed is committed first and is
    // exactly what this undo takes back.
    std::optional<SlotHistory::Slots> slots = m_history.Undo(m_day.Slots);
    if (!slots) return false;
    m_day.Slots = *slots;
    // AfterDrag ends so that a digit or "h" does not act on a slot whose food may have just
    // changed.
    AfterDrag = false;
    // Totals are not recomputed here; marking dirty leaves recomputation and saving to the next
    // RecomputeAndSave.
    MarkDirty();
    return true;
}

bool ShownDay::Redo()
{
    std::optional<SlotHistory::Slots> slots = m_history.Redo(m_day.Slots);
    if (!slots) return false;
    m_day.Slots = *slots;
    AfterDrag = false;
    MarkDirty();
    return true;
}

// ---- Changing the meals ---------------------------------------------------

std::optional<int> ShownDay::PlaceTappedFood()
{
    // Future days are refused before any other check, with a message.
    if (foundation::DayClass(m_shownDate, m_env.clock.Today()) > 0) {
        m_env.dialogs.Message("明日以降の食事記録は保存できません。");
        return std::nullopt;
    }
    // No food being placed: refused silently.
    if (CurrentFood.FoodName.empty()) return std::nullopt;
    if (CurrentFood.Group == -1) {
        m_env.speech.SpeakText("エラー。食品群番号が-1です");
        return std::nullopt;
    }
    if (!recordable(CurrentFood)) return std::nullopt;
    // MealForTap decides the meal from TargetMeal and the current time; nullopt means the tap
    // places nothing.
    const std::optional<int> meal = MealForTap(TargetMeal, m_env.clock.Now());
    if (!meal) return std::nullopt;
    // The slot is written without a bounds check, so FirstFreeSlot must give a valid slot number
    // even when the meal is full.
    const int n = FirstFreeSlot(m_day, *meal);
    slot(n) = CurrentFood;
    LastSlot = n;
    SelectedSlot = n;
    AfterDrag = true;
    CurrentMeal = MealOfSlot(n);
    // Marked before the redraw, so that the new food is written at once.
    MarkDirty();
    return n;
}

ShownDay::Drop ShownDay::DropOnSlot(int n)
{
    if (!IsSlot(n)) return {};
    if (CurrentFood.FoodName.empty()) {
        m_env.speech.SpeakText("食品名がありません");
        return {};
    }
    if (CurrentFood.Group == -1) {
        m_env.speech.SpeakText("食品群がマイナス１になっています");
        return {};
    }
    if (!recordable(CurrentFood)) return {};
    slot(n) = CurrentFood;
    AfterDrag = true;
    SelectedSlot = n;
    LastSlot = n;
    CurrentMeal = MealOfSlot(n);
    // TargetMeal uses meal + 1 (1..3), so a later tap lands in the same meal. Example: a drop on a
    // slot of meal 1 sets TargetMeal to 2.
    TargetMeal = CurrentMeal + 1;
    // Marked before the redraw, so that the dropped food is written at once.
    MarkDirty();

    // The food is already placed and the day marked, so placed is true in every branch below; only
    // the advice flag varies.
    const int day = foundation::DayClass(m_shownDate, m_env.clock.Today());
    // A past day with no wake-up time gets the message, and advice is withheld.
    if (day < 0 && m_day.WakeTime == 0) {
        m_env.dialogs.Message(foundation::DateText(foundation::DayOf(m_shownDate)) +
                              " の起床時刻を入力してください。旅行中の食事を遡って入力するときは、"
                              "先に起床時刻を入力してください。");
        return {true, false};
    }
    if (day > 0) {
        // The warning is shown once per ShownDay object; the flag is never reset, not even by
        // GoToDay.
        if (!m_futureDropWarned) {
            m_futureDropWarned = true;
            m_env.dialogs.Message("明日以降の食事記録は保存できません。");
        }
        return {true, false};
    }
    return {true, true};
}

bool ShownDay::SelectSlot(int n)
{
    if (!HoldsFood(n)) return false;
    SelectedSlot = n;
    // CurrentFood is recomputed from the slot's amount text, so its nutrients follow the food
    // groups rather than the stored slot values.
    CurrentFood = portionOf(Slot(n), Slot(n).Amount);
    LastSlot = n;
    return true;
}

bool ShownDay::LiftSlot(int n, bool copy)
{
    if (!HoldsFood(n)) return false;
    CurrentFood = portionOf(Slot(n), Slot(n).Amount);
    // The day is marked dirty even for a copy, which leaves the slots unchanged.
    MarkDirty();
    // A moved food leaves its place as the drag begins.
    if (!copy) WipeFood(n);
    return true;
}

void ShownDay::WipeFood(int n) { meals::WipeFood(m_day, n); }

bool ShownDay::RemoveLastSlot()
{
    // A LastSlot of -1 or a free slot gives false, so Delete does nothing.
    if (!HoldsFood(LastSlot)) return false;
    WipeFood(LastSlot);
    MarkDirty();
    return true;
}

std::optional<int> ShownDay::HalveSelectedSlot()
{
    // AfterDrag is cleared before the check, so it ends even when nothing is halved.
    AfterDrag = false;
    if (!HoldsFood(SelectedSlot)) return std::nullopt;
    FoodSlot& s = slot(SelectedSlot);
    // Only the nutrients are taken from the half portion; name, group and the other fields of the
    // slot stay as they were.
    s.Nutrients = portionOf(s, "0.5").Nutrients;
    // Half a portion is kept as grams, so it stays half of what was placed.
    s.Amount = foundation::FormatSingle(s.Nutrients[catalogue::kWeight], "0") + "g";
    MarkDirty();
    return SelectedSlot;
}

ShownDay::Cut ShownDay::ApplyCut(const CutAction& action)
{
    // icoNo is set by the caller before the cutter answers; a free or invalid slot leaves
    // everything unchanged and returns slot -1.
    const int n = icoNo;
    if (!HoldsFood(n)) return {};
    Cut cut{n, false};
    // Keep falls through both branches: the amount stays, but the nutrients are still recomputed
    // below.
    if (action.kind == CutAction::Remove) {
        WipeFood(n);
        CurrentFood.FoodName.clear();
        cut.removed = true;
    } else if (action.kind == CutAction::SetAmount) {
        slot(n).Amount = action.amount;
    }
    // The slot and CurrentFood both take the recomputed nutrients, so a stored value that differs
    // from the food groups is replaced.
    if (!cut.removed) {
        CurrentFood = portionOf(Slot(n), Slot(n).Amount);
        slot(n).Nutrients = CurrentFood.Nutrients;
    }
    // The day is marked dirty for every answer, including Keep.
    MarkDirty();
    return cut;
}

// ---- The timeline -----------------------------------------------------------

analyzer::TimelineEnvironment ShownDay::TimelineEnvironment()
{
    // The save hook captures this, so the ShownDay object must outlive any use of the returned
    // environment. The status line and the window hooks are left empty for the caller to fill.
    return analyzer::TimelineEnvironment{.shownDate = m_shownDate,
                                         .clock = m_env.clock,
                                         .profileBodyWeight = m_profile.profile.BodyWeight,
                                         .log = m_env.log,
                                         .dialogs = m_env.dialogs,
                                         .speech = m_env.speech,
                                         .status = nullptr,
                                         .saveShownDay = [this] { Save(); },
                                         .dispAllx = {},
                                         .processEvents = {},
                                         .closeDayFoodTray = {}};
}

}  // namespace meals
