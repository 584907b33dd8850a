#pragma once

#include <array>
#include <string>

#include "foundation/Canvas.h"
#include "foundation/Settings.h"
#include "foundation/UserInterface.h"
#include "meals/DayRecord.h"
#include "plan/BasalMetabolism.h"

namespace analyzer {

// Each meal of the shown day against its share of the day's target:
// "カロリー配分" (energy; breakfast 30 %, lunch 40 %, dinner 30 % of the energy
// target) and "カーボカウント" (net carbohydrate; 30 %, 35 %, 35 % of the
// carbohydrate target, over a grid one insulin unit wide). Half of the day's
// exercise energy is added to the allowance in both. Lengths in pixels.

// What both charts take from the profile, the plan and the shown day.
struct MealShareValues {
    plan::Body Body;                // height (cm), age, sex
    float BodyWeight = 0;           // kg, the profile's
    double EnergyTargetValue = 0;   // kcal per day
    double CarbTarget = 0;          // g per day
    double ExerciseTotal = 0;       // kcal of the day's exercise
    double DayEnergy = 0;           // kcal, the energy total of the day
    // Per meal (0 breakfast, 1 lunch, 2 dinner), over its occupied slots.
    std::array<double, 3> MealEnergy{};    // kcal
    std::array<double, 3> MealNetCarbs{};  // g of carbohydrate − fibre
};

// The meal values of a day record (MealEnergy, MealNetCarbs, DayEnergy from
// its DayTotals and ExerciseTotal); the profile's fields are left as given.
MealShareValues WithDay(MealShareValues values, const meals::DayRecord& day);

// The kcal targets and exercise allowances of the three meals.
struct MealShares {
    std::array<double, 3> Target{};
    std::array<double, 3> Allowance{};
};
// Energy: E × 3/10, 4/10, 3/10, allowance ExerciseTotal × 0.5 shared the same.
MealShares EnergyShares(double energyTarget, double exerciseTotal);
// Net carbohydrate: C × 0.3, 0.35, 0.35; allowance (only with exercise above
// 0) the grams of half the exercise energy at 4 kcal per gram, shared the same.
MealShares CarbShares(double carbTarget, double exerciseTotal);

// Gadget kind 1. White; without a height or a body weight nothing more. The
// scale is W / (hourly basal metabolism × 32) px per kcal; each meal shows
// its target (yellow) inside the target plus allowance (outline) and, when
// above 0, what it had (orange-red); at the right the day's allowance, the
// day's energy and their difference (red when below 0).
void DrawCalorieDistribution(foundation::Canvas& canvas, const MealShareValues& values);

// The insulin-to-carbohydrate ratio, setting "CarboUnit": grams of
// carbohydrate one insulin unit covers; 20 when the setting is empty, 0 when
// it holds no number.
double CarboUnitOf(const foundation::Settings& settings);

// Gadget kind 2. White; without a height, a body weight or a carbohydrate
// target nothing more. Scale (W − 36) / CarbTarget px per gram; a grey grid
// line every `carboUnit` grams (none when the unit gives no whole step); each
// meal's target with the allowance box, and its net carbohydrate when above 0;
// at the right the day's allowance and net carbohydrate.
void DrawCarbCount(foundation::Canvas& canvas, const MealShareValues& values, double carboUnit);

// Asks for the insulin-to-carbohydrate ratio in an input box with the stored
// text as default. An empty answer or a cancel changes nothing (false);
// otherwise the typed text is stored as "CarboUnit" and true returned (the
// caller redraws).
bool AskCarboUnit(foundation::Dialogs& dialogs, const foundation::Settings& settings);

}  // namespace analyzer
