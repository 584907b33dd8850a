#pragma once

#include <string>

#include "catalogue/NutrientSet.h"
#include "foundation/OleDate.h"

namespace nutrition {

struct ProfileState;

// The daily targets the advice compares with (whole g).
struct AdviceTargets {
    float Protein = 0;
    float Fat = 0;
    float Carb = 0;
};
// ProteinTarget, FatTarget and CarbTarget of a loaded profile.
AdviceTargets AdviceTargetsOf(const ProfileState& state);

// How much of the day's targets the meals so far should cover: the meal
// fraction when the shown day is today, else 1.
float AdviceScale(float mealFraction, foundation::OleDate shownDate, foundation::OleDate today);

struct AdviceResult {
    std::string text;  // empty when the day has no energy yet
    int count = 0;     // how many of protein, fat and carbohydrate are well taken, 0..3
};

// The one-line advice on the day's totals (dayTotals, freshly computed): for
// protein, fat and carbohydrate in turn, with s = AdviceScale and target T,
// a total x is short when x < T s ("蛋白質が5グラム不足しています。" with the
// shortfall T s - x as a whole number), over when x > T x 1.4 x s + 0.5
// ("蛋白質がオーバーです,") and well taken otherwise ("蛋白質がよく摂れています,").
// Fat reads "脂質が…", carbohydrate "糖質が…" (its shortfall piece ends in ","
// instead of "。"). Then the praise "たいへん良い食事です,この食事を続けましょう。"
// when all three are well taken, else VegetableAdvice. A day whose energy
// total is 0 gives the empty text and count 0.
AdviceResult AdviceText(const catalogue::NutrientSet& dayTotals, const AdviceTargets& targets, float mealFraction,
                        foundation::OleDate shownDate, foundation::OleDate today);

// The same judgement as a score for the star chart: the number of protein,
// fat and carbohydrate whose total x satisfies T s <= x < T x 1.4 x s + 0.5
// (the upper bound itself does not count here); 0 when the energy total is 0.
int AdviceScore(const catalogue::NutrientSet& dayTotals, const AdviceTargets& targets, float mealFraction,
                foundation::OleDate shownDate, foundation::OleDate today);

// The remark on vegetables by vitamin C (C, mg) and fibre (F, g), with f the
// meal fraction (not scaled by the day):
//   C > 100 f and F >= 1   "野菜がよく摂れています。"
//   else F >= 20 f         "食物繊維がよく摂れています。"
//   else F > 12 f, C > 60  "野菜がやや不足しています。"
//   else                   "野菜が不足しています。"
std::string VegetableAdvice(const catalogue::NutrientSet& dayTotals, float mealFraction);

}  // namespace nutrition
