/*
 * Tests how the daily energy and carbohydrate targets, plus an allowance from exercise, are split
 * over three meals. It also checks how a day record's slots are summed per meal, and the two bar
 * charts that compare targets with what was eaten. The last test covers the stored grams of
 * carbohydrate per insulin unit. Bars are found on a recording canvas by kind, colour and fill.
 */
#include "analyzer/MealShares.h"

#include <gtest/gtest.h>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/RecordingCanvas.h"

using namespace analyzer;
using foundation::CanvasCall;
using foundation::RecordingCanvas;
using Kind = foundation::CanvasCall::Kind;

namespace {

// Colours are 0xRRGGBB values, compared with each recorded call's colour.
constexpr int kYellow = 0xFFFF00;
constexpr int kActual = 0xFF8050;
constexpr int kRed = 0xFF0000;
constexpr int kGrid = 0xC8C8C8;

// Profile with height 160 and weight 55; the calorie chart needs both to be non-zero.
MealShareValues profile()
{
    MealShareValues v;
    v.Body = {160, 40, 0};
    v.BodyWeight = 55;
    v.EnergyTargetValue = 1800;
    v.CarbTarget = 200;
    return v;
}

std::vector<CanvasCall> callsOf(const RecordingCanvas& c, Kind kind, int colour)
{
    std::vector<CanvasCall> out;
    for (const CanvasCall& call : c.Of(kind))
        if (call.colour == colour) out.push_back(call);
    return out;
}

// Keeps only filled rectangles, leaving out outline boxes of the same colour.
std::vector<CanvasCall> filled(const RecordingCanvas& c, int colour)
{
    std::vector<CanvasCall> out;
    for (const CanvasCall& call : callsOf(c, Kind::Rectangle, colour))
        if (call.fill == foundation::Fill::Filled) out.push_back(call);
    return out;
}

}  // namespace

TEST(MealShares, EnergyAndCarbohydrateShares)
{
    // Energy splits 30/40/30 % over the three meals. The allowance is half the exercise energy
    // split the same way: 250 as 75/100/75.
    MealShares e = EnergyShares(1800, 0);
    EXPECT_DOUBLE_EQ(e.Target[0], 540);
    EXPECT_DOUBLE_EQ(e.Target[1], 720);
    EXPECT_DOUBLE_EQ(e.Target[2], 540);
    e = EnergyShares(1800, 500);
    EXPECT_DOUBLE_EQ(e.Allowance[0], 75);
    EXPECT_DOUBLE_EQ(e.Allowance[1], 100);
    EXPECT_DOUBLE_EQ(e.Allowance[2], 75);

    // Carbohydrate splits 30/35/35 %. Its allowance is half the exercise energy at 4 kcal per
    // gram, 400 / 2 / 4 = 50 g, as 15/17.5/17.5.
    MealShares c = CarbShares(200, 0);
    EXPECT_DOUBLE_EQ(c.Target[0], 60);
    EXPECT_DOUBLE_EQ(c.Target[1], 70);
    EXPECT_DOUBLE_EQ(c.Target[2], 70);
    EXPECT_DOUBLE_EQ(c.Allowance[1], 0);
    c = CarbShares(200, 400);
    EXPECT_DOUBLE_EQ(c.Allowance[0], 15);
    EXPECT_DOUBLE_EQ(c.Allowance[1], 17.5);
    EXPECT_DOUBLE_EQ(c.Allowance[0] + c.Allowance[1] + c.Allowance[2], 50);
}

TEST(MealShares, MealsOfADayRecord)
{
    meals::DayRecord day;
    auto put = [&](int slot, float kcal, float carb, float fibre) {
        day.Slots[static_cast<size_t>(slot)].FoodName = "x";
        day.Slots[static_cast<size_t>(slot)].Nutrients[catalogue::kEnergy] = kcal;
        day.Slots[static_cast<size_t>(slot)].Nutrients[catalogue::kCarbohydrate] = carb;
        day.Slots[static_cast<size_t>(slot)].Nutrients[catalogue::kFibre] = fibre;
    };
    put(0, 300, 50, 2);
    put(15, 100, 10, 1);
    put(16, 500, 4, 6);  // more fibre than carbohydrate
    // Slot 40 has energy but no food name, so it adds nothing to the third meal.
    day.Slots[40].Nutrients[catalogue::kEnergy] = 999;  // a free slot counts nothing
    day.DayTotals[catalogue::kEnergy] = 900;
    day.ExerciseTotal = 120;
    const MealShareValues v = WithDay(profile(), day);
    // Slots 0 and 15 both belong to breakfast: 300 + 100 = 400.
    EXPECT_DOUBLE_EQ(v.MealEnergy[0], 400);
    EXPECT_DOUBLE_EQ(v.MealEnergy[1], 500);
    EXPECT_DOUBLE_EQ(v.MealEnergy[2], 0);
    // Net carbohydrate is carbohydrate minus fibre per slot and may go negative: (50 − 2) + (10 −
    // 1) = 57 for breakfast, and 4 − 6 = −2 for lunch.
    EXPECT_DOUBLE_EQ(v.MealNetCarbs[0], 57);
    EXPECT_DOUBLE_EQ(v.MealNetCarbs[1], -2);
    EXPECT_DOUBLE_EQ(v.DayEnergy, 900);
    EXPECT_DOUBLE_EQ(v.ExerciseTotal, 120);
    EXPECT_DOUBLE_EQ(v.BodyWeight, 55);
}

TEST(CalorieDistribution, TargetsAllowancesAndTheDifference)
{
    MealShareValues v = profile();
    v.ExerciseTotal = 500;
    v.MealEnergy = {600, 0, 0};
    v.DayEnergy = 600;
    RecordingCanvas c(256, 150);
    DrawCalorieDistribution(c, v);
    // k is pixels per kcal: the 256 px width stands for 32 times plan::HourlyBmrOf of the profile.
    const double k = 256 / static_cast<double>(plan::HourlyBmrOf(55, v.Body)) / 32;
    const auto targets = filled(c, kYellow);
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_DOUBLE_EQ(targets[0].x1, 36);
    EXPECT_NEAR(targets[1].x2 - targets[1].x1, 720 * k, 1e-9);
    EXPECT_DOUBLE_EQ(targets[0].y1, 20 + 4);  // rows of 150 / 7.5 = 20 px
    // Breakfast's target sits in row 1 and lunch's in row 3, each 4 px below the row top.
    EXPECT_DOUBLE_EQ(targets[1].y1, 60 + 4);
    // Each meal's target plus its allowance is printed right-aligned in five characters: 540 + 75
    // and 720 + 100.
    EXPECT_NE(c.FindText("  615"), nullptr);  // 540 + 75
    EXPECT_NE(c.FindText("  820"), nullptr);
    const auto actual = filled(c, kActual);
    ASSERT_EQ(actual.size(), 1u);  // meals without food have no bar
    // The eaten bar sits 14 px below its target bar.
    EXPECT_DOUBLE_EQ(actual[0].y1, 24 + 14);
    EXPECT_NEAR(actual[0].x2 - actual[0].x1, 600 * k, 1e-9);
    // 2050 is the day's 1800 target plus the 250 allowance. The difference 600 − 2050 is drawn in
    // red, 4 px further left.
    ASSERT_NE(c.FindText("2050"), nullptr);
    EXPECT_DOUBLE_EQ(c.FindText("2050")->x1, 256 - 48);
    const CanvasCall* difference = c.FindText("-1450");
    ASSERT_NE(difference, nullptr);
    EXPECT_EQ(difference->colour, kRed);
    EXPECT_DOUBLE_EQ(difference->x1, 256 - 52);
}

TEST(CalorieDistribution, NothingWithoutHeightOrWeight)
{
    for (int missing = 0; missing < 2; ++missing) {
        MealShareValues v = profile();
        (missing == 0 ? v.Body.Height : v.BodyWeight) = 0;
        RecordingCanvas c(256, 150);
        DrawCalorieDistribution(c, v);
        // Without a height or a weight, only a single call is recorded and no bar is drawn.
        EXPECT_EQ(c.calls().size(), 1u);
    }
}

TEST(CarbCount, InsulinGridTargetsAndNegativeMeals)
{
    MealShareValues v = profile();
    v.MealNetCarbs = {45, -3, 80};
    v.ExerciseTotal = 400;
    RecordingCanvas c(236, 150);
    DrawCarbCount(c, v, 20);
    const auto grid = callsOf(c, Kind::Line, kGrid);
    // Grid lines run every 20 g at 1 px per gram up to the 200 g target: 11 lines, each 84 px tall
    // and starting from y 127.
    ASSERT_EQ(grid.size(), 11u);  // every 20 g on 200 px: 10 cells
    EXPECT_DOUBLE_EQ(grid[1].x1 - grid[0].x1, 20);
    EXPECT_DOUBLE_EQ(grid[0].y1, 150 - 24 + 1);
    EXPECT_DOUBLE_EQ(grid[0].y1 - grid[0].y2, 84);
    const auto white = filled(c, foundation::kRgbWhite);
    ASSERT_EQ(white.size(), 3u);  // the exercise allowance boxes
    // White boxes span the target plus the exercise allowance: lunch's 70 + 17.5 = 87.5 px.
    EXPECT_DOUBLE_EQ(white[1].x2 - white[1].x1, 87.5);
    EXPECT_EQ(filled(c, kYellow).size(), 3u);
    EXPECT_EQ(filled(c, kActual).size(), 2u);  // the negative lunch has no bar
    EXPECT_NE(c.FindText("   70"), nullptr);
    // The 200 g target is raised by the 50 g allowance.
    ASSERT_NE(c.FindText("250"), nullptr);  // 200 + 400 / 2 / 4
    // The total still counts the negative lunch.
    ASSERT_NE(c.FindText("122"), nullptr);  // 45 − 3 + 80
    EXPECT_EQ(c.FindText("122")->colour, kRed);

    RecordingCanvas noUnit(236, 150);
    DrawCarbCount(noUnit, v, 0);
    // A unit of 0 draws no grid, and a zero target records only one call.
    EXPECT_TRUE(callsOf(noUnit, Kind::Line, kGrid).empty());
    v.CarbTarget = 0;
    RecordingCanvas noTarget(236, 150);
    DrawCarbCount(noTarget, v, 20);
    EXPECT_EQ(noTarget.calls().size(), 1u);
}

TEST(CarboUnit, AnEmptyAnswerKeepsTheRatio)
{
    testsupport::TempFolder folder;
    foundation::Settings settings(folder / "Nemlo.ini");
    testsupport::FakeDialogs dialogs;
    // Without a stored value, the unit is 20 g.
    EXPECT_DOUBLE_EQ(CarboUnitOf(settings), 20);

    dialogs.inputs = {std::string("12.5")};
    // The answer is stored as typed, as text under CarboUnit, and read back as a number.
    EXPECT_TRUE(AskCarboUnit(dialogs, settings));
    EXPECT_EQ(settings.GetSysText("CarboUnit"), "12.5");
    EXPECT_DOUBLE_EQ(CarboUnitOf(settings), 12.5);
    ASSERT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_EQ(dialogs.prompts[0], "インスリン１単位あたりの糖質(g)を入力してください。");
    EXPECT_EQ(dialogs.numberPrompts, dialogs.prompts) << "grams are typed in a number box";

    dialogs.inputs = {std::string(), std::nullopt};
    // Both an empty answer and a cancelled one (nullopt) return false and keep 12.5.
    EXPECT_FALSE(AskCarboUnit(dialogs, settings));
    EXPECT_FALSE(AskCarboUnit(dialogs, settings));
    EXPECT_EQ(settings.GetSysText("CarboUnit"), "12.5");

    settings.PutSys("CarboUnit", "abc");
    // Text that is not a number reads as 0.
    EXPECT_DOUBLE_EQ(CarboUnitOf(settings), 0);
}
