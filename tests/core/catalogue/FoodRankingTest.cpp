#include "catalogue/FoodRanking.h"

#include <gtest/gtest.h>

#include "CatalogueFixture.h"

using namespace catalogue;
using cataloguetest::CatalogueFolder;

namespace {

struct Food {
    int group;
    const char* name;
    const char* values;  // fields 3 to 19
};

// Per 100 g: kcal, protein, fat, carbohydrate, Ca, Fe, A, B1, B2, C, weight,
// fibre, salt, K, cholesterol, water, purine.
const Food kFoods[] = {
    {6, "ほうれん草", "20,2.2,0.4,3.1,49,2,350,0.11,0.2,35,100,2.8,,690,,92.4,"},
    {3, "まぐろ", "115,26.4,1.4,0.1,5,1.1,83,0.1,0.05,,100,,0.1,380,50,70,"},
    {4, "ささみ", "98,23.9,0.8,0.1,4,0.3,5,0.09,0.11,3,100,,0.1,410,66,75,"},
    {9, "ごはん", "156,2.5,0.3,37.1,3,0.1,,0.02,0.01,,100,1.5,,29,,60,"},
    {9, "食パン", "248,8.9,4.1,46.4,22,0.5,,0.07,0.05,,100,4.2,1.2,86,,39,"},
    {5, "木綿豆腐", "73,7.0,4.9,1.5,93,1.5,,0.09,0.04,,100,1.1,,110,,85.9,"},
    {2, "チーズ", "356,22.7,26,1.3,630,0.3,330,0.03,0.38,,100,,2.8,60,100,45,"},
    {6, "ブロッコリー", "37,5.4,0.6,6.6,50,1.3,75,0.17,0.23,140,100,5.1,,460,,86.2,"},
    {11, "ようかん", "289,3.6,0.2,67.9,33,1.1,,0.01,0.02,,100,3.1,,24,,26,"},
    // Drinks and dishes are not ranked.
    {12, "野菜ジュース", "400,20,,,900,,,,,,100,,,,,90,"},
    {14, "ラーメン", "500,30,,,900,,,,,,500,,,,,90,"},
};

struct FoodRankingTest : ::testing::Test {
    FoodRankingTest()
    {
        for (const Food& f : kFoods) {
            const std::string name = f.name;
            cat.WriteLines(f.group, name + ".txt", {name + ",100," + std::to_string(f.group) + "," + f.values});
            cat.WriteBytes(f.group, name + ".ico", "icon");
        }
    }
    std::vector<std::string> order(int eNo) const
    {
        std::vector<std::string> names;
        for (const RankingEntry& e : RankFoods(cat.groups, eNo)) names.push_back(e.food.name);
        return names;
    }
    CatalogueFolder cat;
};

using Names = std::vector<std::string>;

// Orders worked out by hand from the values above; foods whose condition fails
// score 0 and follow by name in descending byte order (食パン E9, 木綿豆腐 E6,
// ブロッコリー E3 83 96, チーズ E3 83 81, ようかん E3 82, まぐろ E3 81 BE,
// ほうれん草 E3 81 BB, ささみ E3 81 95, ごはん E3 81 94).
TEST_F(FoodRankingTest, OrdersThreeNutrientsAsWorkedOutByHand)
{
    // Protein per 80 kcal, for water > 60 and energy > 20: ささみ 19.51,
    // まぐろ 18.37, ブロッコリー 11.68, 木綿豆腐 7.67; ほうれん草 has exactly 20 kcal.
    EXPECT_EQ(order(1), (Names{"ささみ", "まぐろ", "ブロッコリー", "木綿豆腐", "食パン", "チーズ", "ようかん",
                               "ほうれん草", "ごはん"}));
    // Sugar (carbohydrate less fibre) per 80 kcal, for energy > 200:
    // ようかん 17.94, 食パン 13.61, チーズ 0.29.
    EXPECT_EQ(order(3), (Names{"ようかん", "食パン", "チーズ", "木綿豆腐", "ブロッコリー", "まぐろ", "ほうれん草",
                               "ささみ", "ごはん"}));
    // Fibre per 80 kcal, for energy > 18 and water > 80: ほうれん草 11.2,
    // ブロッコリー 11.03, 木綿豆腐 1.21; ごはん has fibre but only 60 g water.
    EXPECT_EQ(order(10), (Names{"ほうれん草", "ブロッコリー", "木綿豆腐", "食パン", "チーズ", "ようかん", "まぐろ",
                                "ささみ", "ごはん"}));
}

TEST_F(FoodRankingTest, EntryTextAndEnergyRanking)
{
    const std::vector<RankingEntry> energy = RankFoods(cat.groups, 0);
    ASSERT_EQ(energy.size(), 9u);
    EXPECT_EQ(energy.front().text, "0356.00,チーズ,2");
    EXPECT_EQ(energy.back().text, "0020.00,ほうれん草,6");
    const std::vector<RankingEntry> protein = RankFoods(cat.groups, 1);
    EXPECT_EQ(protein.front().text, "0019.51,ささみ,4");
    EXPECT_NEAR(protein.front().score, 23.9 / 98 * 80, 1e-9);
    EXPECT_TRUE(RankFoods(cat.groups, 11).empty());
    EXPECT_TRUE(RankFoods(cat.groups, -1).empty());
}

TEST_F(FoodRankingTest, LargeScoresRankByTheirNumber)
{
    // 11200 µg of vitamin A per 80 kcal has five digits before the point.
    cat.WriteLines(4, "レバー.txt", {"レバー,100,4,100,19,3,0.6,4,9,14000,0.38,1.8,20,100,,0.2,330,370,75,"});
    const std::vector<RankingEntry> a = RankFoods(cat.groups, 6);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.front().food, (FoodRef{4, "レバー"}));
    EXPECT_EQ(a.front().text, "11200.00,レバー,4");
    EXPECT_EQ(a[1].food.name, "ほうれん草");  // 1400
}

TEST(RankingWords, NutrientWordsAndUnits)
{
    EXPECT_EQ(RankingNutrientWord(0), "カロリー");
    EXPECT_EQ(RankingNutrientWord(7), "ビタミンBワン");
    EXPECT_EQ(RankingNutrientWord(10), "食物繊維");
    EXPECT_EQ(RankingNutrientWord(11), "");
    EXPECT_EQ(RankingUnit(0), "kcal/100g");
    EXPECT_EQ(RankingUnit(4), "g/80kcal");
}

}  // namespace
