/*
 * Turns the day's protein, fat and carbohydrate totals into advice text and a 0 to 3 score for the
 * star chart, both against targets scaled by AdviceScale. Both decimalise that scale before
 * comparing. AdviceText builds one piece per nutrient through judge and piece, counting the
 * well-taken ones, then ends with praise or VegetableAdvice.
 */
#include "nutrition/Advice.h"

#include "foundation/Numbers.h"
#include "nutrition/Profile.h"

namespace nutrition {
namespace {

enum class Judgement { Short, Over, Well };

// The meal fractions stand for the decimals 0.3 and 0.7. Their single forms
// lie a little above them, so a total of exactly 30 % of a target would fall
// short by a few millionths and read "0グラム不足"; compare with the decimals.
double decimalFraction(float fraction) { return foundation::RoundEvenTo(fraction, 6); }

Judgement judge(double total, double target, double scale)
{
    if (total < target * scale) return Judgement::Short;
    if (total > target * 1.4 * scale + 0.5) return Judgement::Over;
    return Judgement::Well;
}

// One nutrient's piece of the advice; `shortEnd` closes the shortfall piece.
std::string piece(const char* name, double total, double target, double scale, const char* shortEnd, int& count)
{
    // Only a well-taken nutrient increments count. Example: target 60, scale 0.3, total 13 gives
    // the shortfall 5, formatted with no decimals, then shortEnd.
    switch (judge(total, target, scale)) {
    case Judgement::Short:
        return std::string(name) + "が" + foundation::FormatNumber(target * scale - total, "0") +
               "グラム不足しています" + shortEnd;
    case Judgement::Over: return std::string(name) + "がオーバーです,";
    case Judgement::Well: break;
    }
    ++count;
    return std::string(name) + "がよく摂れています,";
}

}  // namespace

AdviceTargets AdviceTargetsOf(const ProfileState& state)
{
    return {state.ProteinTarget, state.FatTarget, state.CarbTarget};
}

float AdviceScale(float mealFraction, foundation::OleDate shownDate, foundation::OleDate today)
{
    // Any other day is judged against the full day's targets.
    return foundation::SameDay(shownDate, today) ? mealFraction : 1.0f;
}

AdviceResult AdviceText(const catalogue::NutrientSet& dayTotals, const AdviceTargets& targets, float mealFraction,
                        foundation::OleDate shownDate, foundation::OleDate today)
{
    AdviceResult r;
    // A day with exactly 0 kcal returns the empty text with count 0 before any nutrient is judged.
    if (dayTotals[catalogue::kEnergy] == 0) return r;
    double s = decimalFraction(AdviceScale(mealFraction, shownDate, today));
    r.text += piece("蛋白質", dayTotals[catalogue::kProtein], targets.Protein, s, "。", r.count);
    r.text += piece("脂質", dayTotals[catalogue::kFat], targets.Fat, s, "。", r.count);
    r.text += piece("糖質", dayTotals[catalogue::kCarbohydrate], targets.Carb, s, ",", r.count);
    // VegetableAdvice receives the raw mealFraction, so past days are also judged with it rather
    // than with 1.
    r.text += r.count == 3 ? "たいへん良い食事です,この食事を続けましょう。" : VegetableAdvice(dayTotals, mealFraction);
    return r;
}

int AdviceScore(const catalogue::NutrientSet& dayTotals, const AdviceTargets& targets, float mealFraction,
                foundation::OleDate shownDate, foundation::OleDate today)
{
    if (dayTotals[catalogue::kEnergy] == 0) return 0;
    double s = decimalFraction(AdviceScale(mealFraction, shownDate, today));
    int score = 0;
    // The upper bound is exclusive here, while judge calls a total equal to it well taken, so such
    // a total counts in the text but not in the score.
    auto inRange = [s](double x, double t) { return t * s <= x && x < t * 1.4 * s + 0.5; };
    if (inRange(dayTotals[catalogue::kProtein], targets.Protein)) ++score;
    if (inRange(dayTotals[catalogue::kFat], targets.Fat)) ++score;
    if (inRange(dayTotals[catalogue::kCarbohydrate], targets.Carb)) ++score;
    return score;
}

std::string VegetableAdvice(const catalogue::NutrientSet& dayTotals, float mealFraction)
{
    double f = decimalFraction(mealFraction);
    double c = dayTotals[catalogue::kVitaminC];
    double fibre = dayTotals[catalogue::kFibre];
    // The first matching rule wins. With f = 0.3: vitamin C above 30 mg and fibre of at least 1 g;
    // else fibre of at least 6 g; else fibre above 3.6 g with vitamin C above an unscaled 60 mg.
    if (c > 100 * f && fibre >= 1) return "野菜がよく摂れています。";
    if (fibre >= 20 * f) return "食物繊維がよく摂れています。";
    if (fibre > 12 * f && c > 60) return "野菜がやや不足しています。";
    return "野菜が不足しています。";
}

}  // namespace nutrition
