#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "foundation/OleDate.h"
#include "meals/DayRecord.h"
#include "meals/MealClipboard.h"

namespace meals {

// Whole-meal and whole-day commands on a day record.

// Cut: frees the meal's 16 places (their groups stay).
void FreeMeal(DayRecord& record, int meal);

// Paste: the meal's 16 places become `places`; free ones are freed.
void PutMeal(DayRecord& record, int meal, const MealPlaces& places);

// The places of meal `meal` of the day before `date`, read from its record
// file; all free when that day has no record. nullopt when the file exists
// but cannot be read (nothing may then be taken from it).
std::optional<MealPlaces> YesterdaysMeal(const std::filesystem::path& dataFolder, foundation::OleDate date, int meal);

// The wake-up moment a day after today takes when a meal is put into it: the
// day at the time of day of the last saved wake-up (the setting "Wakeup"); 0
// when that setting holds no moment.
foundation::OleDate FutureWakeTime(foundation::OleDate date, std::string_view lastWakeup);

enum class DeleteDay { NoRecord, Deleted, Failed };

// Deletes the day's record file. NoRecord when there is none.
DeleteDay DeleteDayRecord(const std::filesystem::path& dataFolder, foundation::OleDate date);

// The question before deleting: today "今日の食事記録を削除します。よろしいですか？",
// another day "yyyy/mm/dd の食事記録を削除します。よろしいですか？".
std::string DeleteDayQuestion(foundation::OleDate date, foundation::OleDate today);

}  // namespace meals
