#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/Settings.h"

namespace plan {

// The energy values of the user's day, as the diet plan computes them. The
// main window keeps one set with the profile (nutrition::ProfileState) and
// passes it to whoever needs them; the functions below update it in place.
struct EnergyValues {
    float BmrDay = 0;                    // basal metabolism per day for the profile's body weight, whole kcal
    float UserHourlyBmr = 0;             // basal metabolism per hour for that weight, kcal
    std::int16_t DailyActivityKcal = 0;  // the daily activities (rows 0..23) per day, kcal
    std::int16_t PlanExerciseKcal = 0;   // the planned exercises (rows 24..39) per day, kcal
    std::int16_t TotalConsumption = 0;   // BmrDay + the two above, kcal; 0 = not computed yet
    std::int16_t EnergyBandUpper = 0;    // the daily energy band of the diet mode, kcal
    std::int16_t EnergyBandLower = 0;
    std::int16_t EnergyTargetValue = 0;  // the daily energy target, kcal
};

// The 40 activities of the diet plan: rows 0..23 daily activities, rows
// 24..39 exercises.
constexpr int kActivityCount = 40;
constexpr int kDailyActivityCount = 24;

// The stored texts "name,factor,description", exactly as built in. The name
// is the text before the first comma, blanks included (the daily activities
// end their names with a blank).
std::span<const std::string_view> ActivityRows();

struct Activity {
    std::string_view Name;  // the caption of the plan window's box
    double Factor = 0;      // energy per hour as a multiple of the hourly basal metabolism
    std::string_view Description;
};
// Row 0..39 read from its text; an empty activity with factor 0 outside.
Activity ActivityOf(int row);

// "Consumpt" as stored: BmrDay, DailyActivityKcal and PlanExerciseKcal, each
// formatted "0", joined with "," (no trailing comma).
std::string ConsumptText(const EnergyValues& energy);

// The energies of the plan's activities from their minutes per day (the
// leading-number values of the 40 boxes, in row order; rows missing from the
// span count as 0 minutes). Each row with minutes above 0 adds factor x
// minutes / 60 x UserHourlyBmr, and the running sum is taken to a whole
// number (halves to even) after every row. Sets DailyActivityKcal (rows
// 0..23) and PlanExerciseKcal (rows 24..39) and writes "Consumpt".
// TotalConsumption is left alone. Sums beyond the 16-bit range stop at it.
void ActivityEnergy(std::span<const double> minutes, EnergyValues& energy, const foundation::Settings& settings);

// (BmrDay + DailyActivityKcal + PlanExerciseKcal) / BmrDay; 0 when BmrDay is
// 0 (no weight, or an age without a standard value).
float PhysicalActivityLevel(const EnergyValues& energy);

// Writes "PAL" (the physical activity level, "0.00") and "Daily"
// (DailyActivityKcal, "0"), as the plan window does after each recompute.
void StoreActivityLevel(const EnergyValues& energy, const foundation::Settings& settings);

// TotalConsumption from "Consumpt": an empty setting gives BmrDay; otherwise
// DailyActivityKcal and PlanExerciseKcal are set from its fields 1 and 2
// (whole numbers; missing or non-numeric fields count as 0) and the result is
// BmrDay + both. Field 0 (an older BmrDay) is not used. Sets and returns
// TotalConsumption.
std::int16_t ComputeTotalConsumption(EnergyValues& energy, const foundation::Settings& settings);

// The daily energy band and target of the diet mode (0 体重維持, 1 ふつう,
// 2 基礎代謝, 3 デトロイト) and the bedtime (0..3 hours from dinner to bed).
// Computes TotalConsumption first when it is 0. The band (whole kcal, halves
// to even):
//   0: TotalConsumption x 1.3 / x 1.1      1: BmrDay x 1.3 / x 1.1
//   2: BmrDay x 1.15 / x 0.9               3: BmrDay / protein x 4 + fat x 9 + 480
// any other mode leaves the band as it is. The target is lower + (upper -
// lower) / x with x = 2, 2.1, 2.2, 2.4 by bedtime (a bedtime below 0 counts as
// 0, above 3 as 3), to a whole number, then times 1.02 to a whole number.
// The protein and fat targets (g) are those of the reference intakes; only the
// Detroit mode uses them. Sets the band and EnergyTargetValue; returns it.
std::int16_t EnergyTarget(EnergyValues& energy, const foundation::Settings& settings, int dietMode, int bedtime,
                          float proteinTarget, float fatTarget);

}  // namespace plan
