/*
 * Tests the printable meal report and the nutrient line for a single meal. MealReportLines gives
 * the date, a column header, one fixed-width row per food in slot order, and a totals row. HasFood
 * tells whether any slot holds food. MealNutrientLine sums one meal's 16 slots, labels the result
 * with the meal's name, and leaves zero sums empty.
 */
#include "meals/MealReport.h"

#include <gtest/gtest.h>

using namespace meals;

namespace {

TEST(MealReport, RowsForEveryFoodAndTheDayTotals)
{
    DayRecord day;
    FoodSlot& rice = day.Slots[1];
    rice.FoodName = "ごはん大盛り";
    rice.Group = 9;
    // The blanks around the amount are dropped, and the amount is padded to five places in the
    // row.
    rice.Amount = " 1.5 ";
    rice.Nutrients[catalogue::kEnergy] = 378;
    rice.Nutrients[catalogue::kProtein] = 5.25f;
    rice.Nutrients[catalogue::kVitaminB1] = 0.03f;
    rice.Nutrients[catalogue::kWeight] = 225.9f;
    rice.Nutrients[catalogue::kFibre] = 3.4f;
    rice.Nutrients[catalogue::kPurine] = 58.6f;
    FoodSlot& egg = day.Slots[40];
    egg.FoodName = "卵";
    egg.Group = 0;
    egg.Amount = "150g";
    egg.Nutrients[catalogue::kEnergy] = 240;
    egg.Nutrients[catalogue::kSalt] = 0.6f;
    egg.Nutrients[catalogue::kWeight] = 150;

    auto lines = MealReportLines(day, foundation::DateFromYmd(2024, 5, 1));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "2024/05/01");
    EXPECT_EQ(lines[1], "食品名 , 分量, ｶﾛﾘｰ, 蛋白, 脂質, 炭水, ｶﾙｼｳ,   鉄,    A,   B1,   B2,    C, 繊維,食塩, 重量, ﾌﾟﾘﾝ体");
    // The name is cut to three characters and padded. Protein 5.25 shows as 5.3, while weight
    // 225.9 and purine 58.6 are cut to 225 and 58.
    EXPECT_EQ(lines[2], "ごはん ,1.5  ,  378,  5.3,  0.0,  0.0,    0,  0.0,    0, 0.03, 0.00,  0.0,  3.4, 0.0,  225,  58");
    EXPECT_EQ(lines[3], "卵     ,150g ,  240,  0.0,  0.0,  0.0,    0,  0.0,    0, 0.00, 0.00,  0.0,  0.0, 0.6,  150,   0");
    // Energy 378 + 240 = 618. The weight column of the totals row is left blank.
    EXPECT_EQ(lines[4], "合計   ,     ,  618,  5.3,  0.0,  0.0,    0,  0.0,    0, 0.03, 0.00,  0.0,  3.4, 0.6,     ,  58");
    EXPECT_TRUE(HasFood(day));
}

TEST(MealReport, DayWithoutFoodHasOnlyTheTotals)
{
    DayRecord day;
    EXPECT_FALSE(HasFood(day));
    // Without food, only the date, the header and the totals remain.
    EXPECT_EQ(MealReportLines(day, foundation::DateFromYmd(2024, 5, 1)).size(), 3u);
}

TEST(MealNutrientLine, SumsOfTheMealWithEmptyZeros)
{
    DayRecord day;
    // Slots 16 and 20 are lunch, so lunch shows 200 kcal, 4.5 protein, 1.2 fibre and 80.8 water,
    // written as 81.
    for (int n : {16, 20}) {
        day.Slots[static_cast<size_t>(n)].FoodName = "食品";
        day.Slots[static_cast<size_t>(n)].Nutrients[catalogue::kEnergy] = 100;
        day.Slots[static_cast<size_t>(n)].Nutrients[catalogue::kProtein] = 2.25f;
        day.Slots[static_cast<size_t>(n)].Nutrients[catalogue::kFibre] = 0.6f;
        day.Slots[static_cast<size_t>(n)].Nutrients[catalogue::kWater] = 40.4f;
    }
    day.Slots[0].FoodName = "朝の食品";
    day.Slots[0].Nutrients[catalogue::kVitaminA] = 300;
    EXPECT_EQ(MealNutrientLine(day, 1),
              "[昼食] ｶﾛﾘｰ=200  蛋白=4.5  脂質=  炭水=  ｶﾙｼｳ=  鉄=  A=  B1=  B2=  C=  繊維=1.2 水分=81");
    // Dinner has no food, so only its label remains.
    EXPECT_EQ(MealNutrientLine(day, 2), "[夕食] ");
    EXPECT_TRUE(MealNutrientLine(day, 0).starts_with("[朝食] ｶﾛﾘｰ=  蛋白=  脂質=  "));
    // Breakfast's vitamin A shows in breakfast alone, and the lunch foods add nothing to it.
    EXPECT_NE(MealNutrientLine(day, 0).find("  A=300  B1=  "), std::string::npos);
}

}  // namespace
