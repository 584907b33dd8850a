#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "meals/DayRecord.h"

namespace meals {

// A whole meal on the system clipboard as text: 16 lines, one per place 0 to
// 15 in order, each ended by CR LF. A line holds 20 fields, each followed by
// ",": the food name, the group number, the amount as text, and the 17
// nutrient values in their shortest single-precision form. A free place gives
// an empty name, the group it still carries, its amount and zeros.

using MealPlaces = std::array<FoodSlot, kSlotsPerMeal>;

// The clipboard text of meal `meal` (0..2) of the record.
std::string MealClipboardText(const DayRecord& record, int meal);

// The longest clipboard text taken as a meal (bytes of UTF-8); anything
// longer is refused unread.
constexpr std::size_t kMaxMealClipboardBytes = 64 * 1024;

// Why a clipboard text was not taken.
enum class ClipboardRefusal {
    Empty,    // no text at all
    NotAMeal, // any other text: from another program, cut short, too long
};

struct ParsedMeal {
    std::optional<MealPlaces> places;  // set when the text is a meal
    ClipboardRefusal refusal = ClipboardRefusal::Empty;
};

// Reads a clipboard text (UTF-8; line ends CR LF or LF). Only a text that is
// exactly a meal as MealClipboardText writes it is taken: 16 lines (a last
// line end may be missing) of 20 fields each followed by ","; a group number
// from -1 to 21 (0 to 21 for a food); the 17 values decimal numbers that a
// single holds; a food name and amount without control characters, without
// U+FFFD (text that was no valid CP932) and with a CP932 form. Free places
// come back freed (name empty, amount "0", zeros). Anything else is refused
// as a whole, so nothing of it reaches a meal.
ParsedMeal ParseMealClipboard(std::string_view text);

// Spoken or shown when a paste is refused.
constexpr std::string_view kNoClipboardData = "データがありません";
constexpr std::string_view kClipboardNotAMeal = "クリップボードの内容は食事のデータではないので貼り付けられません。";

}  // namespace meals
