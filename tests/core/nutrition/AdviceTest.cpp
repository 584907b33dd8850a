/*
 * Tests the meal advice: AdviceText judges a day's protein, fat and carbohydrate totals against
 * targets and returns a text and a count of nutrients in range. AdviceScore gives the score for
 * the same day, and VegetableAdvice judges vitamin C and fibre. The fraction scales the targets
 * only when the judged day is the calendar day of the clock time kToday. A vegetable remark is
 * compared with the fraction on every day.
 */
#include "nutrition/Advice.h"

#include <gtest/gtest.h>

#include "nutrition/Profile.h"

using namespace nutrition;
using catalogue::NutrientSet;

namespace {

// Clock time 13:20 on 6 May; kShownToday is the same calendar day, and kYesterday the one before.
const foundation::OleDate kToday = foundation::DateFromCivil({2024, 5, 6, 13, 20, 0});
const foundation::OleDate kShownToday = foundation::DateFromYmd(2024, 5, 6);
const foundation::OleDate kYesterday = foundation::DateFromYmd(2024, 5, 5);

// Targets: protein 50 g, fat 26 g, carbohydrate 140 g.
constexpr AdviceTargets kTargets{50, 26, 140};

NutrientSet day(float protein, float fat, float carb, float vitaminC = 0, float fibre = 0)
{
    NutrientSet t;
    // Energy is 4, 9 and 4 kcal per gram plus 1; for example day(50, 26, 140) gives 200 + 234 +
    // 560 + 1 = 995.
    t[catalogue::kEnergy] = protein * 4 + fat * 9 + carb * 4 + 1;
    t[catalogue::kProtein] = protein;
    t[catalogue::kFat] = fat;
    t[catalogue::kCarbohydrate] = carb;
    t[catalogue::kVitaminC] = vitaminC;
    t[catalogue::kFibre] = fibre;
    return t;
}

}  // namespace

TEST(Advice, AnEmptyDayGivesNoAdvice)
{
    NutrientSet empty;
    AdviceResult r = AdviceText(empty, kTargets, 1.0f, kYesterday, kToday);
    // No nutrients give an empty text, a count of 0 and a score of 0.
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(AdviceScore(empty, kTargets, 1.0f, kYesterday, kToday), 0);
}

TEST(Advice, TodayIsScaledByTheMealFraction)
{
    NutrientSet t = day(10, 26, 140);
    AdviceResult r = AdviceText(t, kTargets, MealFraction(0), kShownToday, kToday);
    // Today with MealFraction(0) is short by 5 g, so the protein target is 15, which is 50 × 0.3;
    // yesterday uses the full 50 and is short by 40.
    EXPECT_EQ(r.text.rfind("蛋白質が5グラム不足しています。", 0), 0u) << r.text;

    r = AdviceText(t, kTargets, MealFraction(0), kYesterday, kToday);
    EXPECT_EQ(r.text.rfind("蛋白質が40グラム不足しています。", 0), 0u) << r.text;
}

TEST(Advice, PiecesOfEachJudgement)
{
    AdviceResult r = AdviceText(day(10, 26, 300), kTargets, 1.0f, kYesterday, kToday);
    EXPECT_EQ(r.text,
              "蛋白質が40グラム不足しています。脂質がよく摂れています,糖質がオーバーです,野菜が不足しています。");
    // Only fat, at exactly 26, is in range here, so the count is 1.
    EXPECT_EQ(r.count, 1);

    // Protein 80 is above 70.5, fat 10 is 16 short of 26, and carbohydrate 100.4 is 39.6 short,
    // which is rounded to 40.
    r = AdviceText(day(80, 10, 100.4f, 120, 5), kTargets, 1.0f, kYesterday, kToday);
    EXPECT_EQ(
        r.text,
        "蛋白質がオーバーです,脂質が16グラム不足しています。糖質が40グラム不足しています,野菜がよく摂れています。");
    EXPECT_EQ(r.count, 0);
}

TEST(Advice, TheShortfallIsRoundedHalfAwayFromZero)
{
    AdviceResult r = AdviceText(day(47.5f, 26, 140), kTargets, 1.0f, kYesterday, kToday);
    // 47.5 is short by 2.5, which is rounded away from zero to 3.
    EXPECT_EQ(r.text.rfind("蛋白質が3グラム不足しています。", 0), 0u) << r.text;
}

TEST(Advice, TheUpperBoundCountsInTheTextButNotInTheScore)
{
    // 50 x 1.4 + 0.5 = 70.5
    NutrientSet t = day(70.5f, 26, 140);
    AdviceResult r = AdviceText(t, kTargets, 1.0f, kYesterday, kToday);
    EXPECT_EQ(r.text.rfind("蛋白質がよく摂れています,", 0), 0u) << r.text;
    EXPECT_EQ(r.count, 3);
    // At the bound of exactly 70.5 the text counts protein as in range (count 3), but the score
    // gives only 2.
    EXPECT_EQ(AdviceScore(t, kTargets, 1.0f, kYesterday, kToday), 2);
}

TEST(Advice, AllThreeInRangeEndWithPraise)
{
    AdviceResult r = AdviceText(day(50, 26, 140), kTargets, 1.0f, kYesterday, kToday);
    EXPECT_EQ(r.text, "蛋白質がよく摂れています,脂質がよく摂れています,糖質がよく摂れています,"
                      "たいへん良い食事です,この食事を続けましょう。");
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(AdviceScore(day(50, 26, 140), kTargets, 1.0f, kYesterday, kToday), 3);
}

TEST(Advice, ScoreIsScaledForTodayToo)
{
    NutrientSet t = day(15, 7.8f, 42);  // 30 % of every target
    // 15, 7.8 and 42 are 30 % of the targets: in range for today with MealFraction(0), but below
    // every target for yesterday.
    EXPECT_EQ(AdviceScore(t, kTargets, MealFraction(0), kShownToday, kToday), 3);
    EXPECT_EQ(AdviceScore(t, kTargets, MealFraction(0), kYesterday, kToday), 0);
}

TEST(Advice, ExactlyTheMealsShareIsNotShort)
{
    AdviceResult r = AdviceText(day(15, 7.8f, 42), kTargets, MealFraction(0), kShownToday, kToday);
    // Being exactly at the scaled target does not count as short.
    EXPECT_EQ(r.count, 3) << r.text;
}

TEST(Advice, TheUpperBoundAfterLunch)
{
    // 50 x 1.4 x 0.7 + 0.5 = 49.5
    NutrientSet t = day(49.5f, 18.2f, 98);
    // MealFraction(1) is 0.7 here, and 49.5 is the scaled upper bound, so protein is still praised
    // in the text but not scored.
    AdviceResult r = AdviceText(t, kTargets, MealFraction(1), kShownToday, kToday);
    EXPECT_EQ(r.text.rfind("蛋白質がよく摂れています,", 0), 0u) << r.text;
    EXPECT_EQ(AdviceScore(t, kTargets, MealFraction(1), kShownToday, kToday), 2);
}

TEST(Advice, VegetableRemarks)
{
    struct Case {
        float vitaminC, fibre, fraction;
        const char* text;
    };
    // Each case gives vitamin C, fibre and fraction with its remark; pairs such as 61 against 60
    // vitamin C and 12.5 against 12 g of fibre lie on either side of a threshold.
    const Case cases[] = {
        {101, 1, 1.0f, "野菜がよく摂れています。"},   {100, 19, 1.0f, "野菜がやや不足しています。"},
        {120, 0.5f, 1.0f, "野菜が不足しています。"},  {0, 20, 1.0f, "食物繊維がよく摂れています。"},
        {0, 6, 0.3f, "食物繊維がよく摂れています。"}, {61, 12.5f, 1.0f, "野菜がやや不足しています。"},
        {60, 12.5f, 1.0f, "野菜が不足しています。"},  {61, 12, 1.0f, "野菜が不足しています。"},
        {31, 1, 0.3f, "野菜がよく摂れています。"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VegetableAdvice(day(0, 0, 0, c.vitaminC, c.fibre), c.fraction), c.text)
            << "C " << c.vitaminC << ", fibre " << c.fibre << ", fraction " << c.fraction;
}

TEST(Advice, TheVegetableRemarkIsNotScaledByTheDay)
{
    // Fraction 0.3 on a past day: the nutrients compare with the full
    // targets, the vegetables with the meal fraction.
    AdviceResult r = AdviceText(day(50, 26, 300, 0, 6), kTargets, 0.3f, kYesterday, kToday);
    // Carbohydrate 300 is above even the full target, and fibre 6 earns the fibre remark at
    // fraction 0.3, as the table above shows.
    EXPECT_EQ(r.text,
              "蛋白質がよく摂れています,脂質がよく摂れています,糖質がオーバーです,食物繊維がよく摂れています。");
}

TEST(Advice, TargetsOfALoadedProfile)
{
    ProfileState s;
    s.ProteinTarget = 50;
    s.FatTarget = 26;
    s.CarbTarget = 140;
    // The targets are copied from the profile's protein, fat and carbohydrate targets.
    AdviceTargets t = AdviceTargetsOf(s);
    EXPECT_EQ(t.Protein, 50);
    EXPECT_EQ(t.Fat, 26);
    EXPECT_EQ(t.Carb, 140);
}
