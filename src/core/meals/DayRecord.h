#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/NutrientSet.h"
#include "foundation/OleDate.h"

namespace meals {

constexpr int kMealCount = 3;      // 0 breakfast 朝食, 1 lunch 昼食, 2 dinner 夕食
constexpr int kSlotsPerMeal = 16;  // a sheet of 4 rows by 4 columns
constexpr int kSlotCount = kMealCount * kSlotsPerMeal;

// Meal of slot n (n div 16) and the first slot of a meal.
constexpr int MealOfSlot(int slot) { return slot / kSlotsPerMeal; }
constexpr int FirstSlotOfMeal(int meal) { return meal * kSlotsPerMeal; }

// One recorded food of a meal sheet.
struct FoodSlot {
    // The food's name as in the catalogue; empty for a free slot, whose other
    // fields then mean nothing.
    std::string FoodName;
    // Food group 0..21; -1 marks a broken record.
    std::int16_t Group = 0;
    // The portion as text: a number of units ("1", "0.25"), a negative number
    // for a spoon ("-15" tablespoon, "-5" teaspoon; its absolute value in g) or
    // grams ending in "g" ("150g"). A slot read from a file keeps the field as
    // written, blanks included.
    std::string Amount;
    // The portion's nutrients; index kWeight holds the grams of the portion.
    catalogue::NutrientSet Nutrients;

    bool IsFree() const { return FoodName.empty(); }
    bool operator==(const FoodSlot&) const = default;
};

// One entry of the day's energy timeline.
struct AnalyzerPoint {
    foundation::OleDate Time = 0;  // whole minutes
    float Intake = 0;              // 摂取, kcal of food booked at this moment
    float Exw = 0;                 // exercise, kcal
    float NetCarbs = 0;            // 糖質, g of carbohydrate minus fibre
    float Muscle = 0;              // 筋肉, kept and written back
    float Overflow = 0;            // 溢れ, kept and written back
    float Gene = 0;                // kept and written back
    std::int16_t Box = 0;          // meal 0..2 of the latest food placed
    float Liver = 0;               // 肝臓, kept and written back
    // Empty, or "name,minutes,kcal," of an exercise (it holds commas).
    std::string ExerciseText;

    bool operator==(const AnalyzerPoint&) const = default;
};

// One day's record in memory: what the day file holds, plus a little working
// state. The day on screen is the one ShownDay owns; the timeline, the
// weigh-in and the nutrient code work on it.
struct DayRecord {
    std::int16_t GlycogenCarry = 0;      // 0..100 at 23:59, from the glycogen curve
    float DayWeight = 0;                 // kg; 0 = not recorded
    catalogue::NutrientSet DayTotals;    // sum of the occupied slots
    float ExerciseTotal = 0;             // kcal, sum of the points' positive Exw
    foundation::OleDate WakeTime = 0;    // 0 = none
    float HeadSpare = 0;                 // head line field 19, kept as read
    float DayBodyFat = 0;                // %
    float DiaryMark = 0;                 // head line field 21 read as a number
    std::int16_t DailyActivityKcal = 0;  // kcal of the plan's daily activities
    std::string DiaryText;               // may be empty; never holds line breaks when read
    std::vector<AnalyzerPoint> Points;   // in time order; may be empty
    std::array<FoodSlot, kSlotCount> Slots;

    // Working state of the shown day that the record file touches but does
    // not store.
    foundation::OleDate LatestTime = 0;  // moment of the latest booking
    std::string PendingExerciseText;     // exercise waiting for the next point
    bool DayDirty = false;               // changes not yet saved
};

// Sum of the nutrients of the occupied slots first..first+count-1, added in
// slot order in single precision. Free slots count nothing.
catalogue::NutrientSet SlotTotals(const DayRecord& record, int first = 0, int count = kSlotCount);

// The sum of Exw over the points whose Exw is above 0 (kcal).
float ExerciseTotalOf(const std::vector<AnalyzerPoint>& points);

}  // namespace meals
