/*
 * Commands on whole meals and whole days. They cut and paste one meal's 16 slots, fetch the
 * previous day's meal from disk through the record reader, derive a wake time for a later day,
 * delete a day file and word the delete question. Meal numbers outside 0 to 2 are ignored or give
 * default results before any slot is indexed.
 */
#include "meals/DayCommands.h"

#include <system_error>

#include "meals/DayRecordFile.h"
#include "meals/DaySlots.h"

namespace meals {

void FreeMeal(DayRecord& record, int meal)
{
    if (meal < 0 || meal >= kMealCount) return;
    // Meal m covers slots FirstSlotOfMeal(m) to FirstSlotOfMeal(m) + 15; lunch (1) is 16 to 31.
    for (int k = 0; k < kSlotsPerMeal; ++k) WipeFood(record, FirstSlotOfMeal(meal) + k);
}

void PutMeal(DayRecord& record, int meal, const MealPlaces& places)
{
    if (meal < 0 || meal >= kMealCount) return;
    for (int k = 0; k < kSlotsPerMeal; ++k) {
        const int n = FirstSlotOfMeal(meal) + k;
        // The place is copied whole, and a free place then goes through WipeFood too, so its
        // leftover fields are cleared just as in a cut.
        record.Slots[static_cast<size_t>(n)] = places[static_cast<size_t>(k)];
        if (places[static_cast<size_t>(k)].IsFree()) WipeFood(record, n);
    }
}

std::optional<MealPlaces> YesterdaysMeal(const std::filesystem::path& dataFolder, foundation::OleDate date, int meal)
{
    MealPlaces places;
    // A bad meal number gives default places, not nullopt.
    if (meal < 0 || meal >= kMealCount) return places;
    const foundation::OleDate yesterday = foundation::DayOf(date) - 1;
    std::error_code ec;
    const std::filesystem::path file = DayFilePath(dataFolder, yesterday);
    if (!std::filesystem::exists(file, ec)) {
        // Only an error while checking counts as failure. A missing file means the day before has
        // nothing, so every place comes back free with amount "0".
        if (ec) return std::nullopt;
        FoodSlot free;
        free.Amount = "0";
        places.fill(free);
        return places;
    }
    DayRecord record;
    // A folder or other non-file at that path, or a read that fails, gives nullopt.
    if (!std::filesystem::is_regular_file(file, ec) || !LoadDayRecord(yesterday, dataFolder, record))
        return std::nullopt;
    for (int k = 0; k < kSlotsPerMeal; ++k)
        places[static_cast<size_t>(k)] = record.Slots[static_cast<size_t>(FirstSlotOfMeal(meal) + k)];
    return places;
}

foundation::OleDate FutureWakeTime(foundation::OleDate date, std::string_view lastWakeup)
{
    auto moment = foundation::ParseDate(lastWakeup);
    if (!moment) return 0;
    // The day part of `date` plus the time-of-day part of the saved moment: a last wake-up at 6:30
    // on any day gives 6:30 on `date`.
    return foundation::DayOf(date) + foundation::TimeOfDay(*moment);
}

DeleteDay DeleteDayRecord(const std::filesystem::path& dataFolder, foundation::OleDate date)
{
    std::error_code ec;
    const std::filesystem::path file = DayFilePath(dataFolder, date);
    if (!std::filesystem::is_regular_file(file, ec)) return DeleteDay::NoRecord;
    // A remove that reports false, even with no error, counts as Failed.
    return std::filesystem::remove(file, ec) && !ec ? DeleteDay::Deleted : DeleteDay::Failed;
}

std::string DeleteDayQuestion(foundation::OleDate date, foundation::OleDate today)
{
    if (foundation::SameDay(date, today)) return "今日の食事記録を削除します。よろしいですか？";
    return foundation::FormatDate(date, "yyyy/mm/dd") + " の食事記録を削除します。よろしいですか？";
}

}  // namespace meals
