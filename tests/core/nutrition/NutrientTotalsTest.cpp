/*
 * Checks how a day record's slots become meal totals, day totals and the coloured status text
 * built from them. put writes one food into a slot, and sampleDay places rice in slot 0, curry in
 * slot 16 and an apple in slot 20. ComputeMealTotals returns a fresh set and leaves the record
 * alone. TotalsText for the whole day reads DayTotals as stored, so ComputeDayTotals has to run
 * first. ShowTotals passes the text and colour to a status line.
 */
#include "nutrition/NutrientTotals.h"

#include <gtest/gtest.h>

#include "FakeUserInterface.h"

using namespace nutrition;
using namespace catalogue;
using meals::DayRecord;

namespace {

// Values go into Nutrients from index 0 in list order, so a list of 17 fills indices 0 to 16. By
// the sums checked below, index 0 is energy, 10 is weight and 16 is purine.
void put(DayRecord& r, int n, const char* name, std::initializer_list<float> values)
{
    meals::FoodSlot& s = r.Slots[static_cast<size_t>(n)];
    s.FoodName = name;
    s.Group = 9;
    s.Amount = "1";
    size_t i = 0;
    for (float v : values) s.Nutrients[i++] = v;
}

// A lunch of curry and an apple, and a breakfast of rice.
DayRecord sampleDay()
{
    DayRecord r;
    put(r, 0, "ご飯", {80, 1.2f, 0.1f, 17.6f, 1, 0.1f, 0, 0.01f, 0.01f, 0, 47.6f, 0.1f, 0, 14, 0, 28, 17.1f});
    put(r, 16, "カレー", {760.4f, 20.55f, 25.1f, 105.3f, 60, 2.4f, 250, 0.25f, 0.2f, 12, 500, 4.8f, 3.3f, 820, 40, 320, 85});
    put(r, 20, "りんご", {8, 0, 0, 2.2f, 0, 0, 0, 0, 0, 0.6f, 15, 0.2f, 0, 18, 0, 13, 0});
    return r;
}

}  // namespace

TEST(NutrientTotals, DayTotalsSumTheSlotsWithAFood)
{
    DayRecord r = sampleDay();
    r.Slots[40].Nutrients[kEnergy] = 500;  // a free slot with stale values counts nothing
    r.DayTotals[kEnergy] = 1;
    ComputeDayTotals(r);
    // 80 + 760.4 + 8 = 848.4; the 1 written into DayTotals beforehand is replaced, not added to.
    EXPECT_FLOAT_EQ(r.DayTotals[kEnergy], 848.4f);
    // Weight, index 10: 47.6 + 500 + 15 = 562.6; purine, index 16: 17.1 + 85 + 0 = 102.1.
    EXPECT_FLOAT_EQ(r.DayTotals[kWeight], 562.6f);
    EXPECT_FLOAT_EQ(r.DayTotals[kPurine], 102.1f);
}

TEST(NutrientTotals, MealTotalsCoverSixteenSlotsAndLeaveTheDayAlone)
{
    DayRecord r = sampleDay();
    // Lunch is meal 1, slots 16 to 31: curry 760.4 plus the apple's 8 in slot 20.
    NutrientSet lunch = ComputeMealTotals(r, 1);
    EXPECT_FLOAT_EQ(lunch[kEnergy], 768.4f);
    EXPECT_FLOAT_EQ(ComputeMealTotals(r, 0)[kEnergy], 80);
    EXPECT_EQ(ComputeMealTotals(r, 2), NutrientSet{});
    EXPECT_EQ(ComputeMealTotals(r, 3), NutrientSet{});
    EXPECT_EQ(r.DayTotals, NutrientSet{});
}

TEST(NutrientTotals, TotalsTextOfAMeal)
{
    DayRecord r;
    put(r, 16, "カレー", {760.4f, 20.55f, 25.1f, 105.3f, 60, 2.4f, 250, 0.25f, 0.2f, 12, 500, 4.8f, 3.3f, 820, 40, 320, 85});
    auto t = TotalsText(r, 1);
    ASSERT_TRUE(t);
    // Energy, carbohydrate, calcium, vitamin A, C, water and weight print as whole numbers;
    // protein, fat, iron, fibre and salt print with one decimal; B1 and B2 print with two. Indices
    // 13, 14 and 16 are not printed.
    EXPECT_EQ(t->text, "[昼食] ｶﾛﾘｰ=760  蛋白=20.6  脂質=25.1  炭水化物=105 ｶﾙｼ=60  鉄=2.4  A=250  B1=0.25  B2=0.20  "
                       "C=12 繊維=4.8 食塩=3.3  水分=320 重量=500");
    // Lunch is drawn in 0x008000, breakfast in 0x005000, and the day and an empty meal in 0.
    EXPECT_EQ(t->rgb, 0x008000);
}

TEST(NutrientTotals, ZeroValuesAreEmptyExceptInTheFixedForms)
{
    DayRecord r;
    put(r, 0, "水", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 0, 0, 200, 0});
    auto t = TotalsText(r, 0);
    ASSERT_TRUE(t);
    // A zero leaves its field empty, except carbohydrate, vitamin C and fibre, which keep their
    // number form.
    EXPECT_EQ(t->text, "[朝食] ｶﾛﾘｰ=  蛋白=  脂質=  炭水化物=0 ｶﾙｼ=  鉄=  A=  B1=  B2=  C=0 繊維=0.0 食塩=  水分=200 重量=200");
    EXPECT_EQ(t->rgb, 0x005000);
}

TEST(NutrientTotals, TotalsTextOfTheDayUsesDayTotalsAsTheyStand)
{
    DayRecord r = sampleDay();
    EXPECT_EQ(TotalsText(r, 3)->text, "");  // not computed yet: weight 0
    ComputeDayTotals(r);
    auto t = TotalsText(r, 3);
    // Protein 1.2 + 20.55 = 21.75 shows as 21.8.
    const std::string start = "[合計] ｶﾛﾘｰ=848  蛋白=21.8  ";
    EXPECT_EQ(t->text.substr(0, start.size()), start);
    EXPECT_EQ(t->rgb, 0);
    EXPECT_EQ(TotalsText(r, 2)->rgb, 0);  // dinner: empty, cleared in black
}

TEST(NutrientTotals, MealWhosePortionsWeighNothingClearsTheStatusLine)
{
    DayRecord r;
    // Slot 32 belongs to dinner and has only energy set, so the meal weighs 0 and ShowTotals
    // clears the line to empty text in colour 0.
    put(r, 32, "謎", {100});
    testsupport::FakeStatusLine status;
    status.text = "前の表示";
    status.colour = 0xFF0000;
    ShowTotals(r, 2, status);
    EXPECT_EQ(status.text, "");
    EXPECT_EQ(status.colour, 0);
}

TEST(NutrientTotals, NothingUnderThePointerLeavesTheStatusLineAlone)
{
    DayRecord r = sampleDay();
    testsupport::FakeStatusLine status;
    status.text = "前の表示";
    // -1 means no meal is under the pointer, so ShowTotals writes nothing; meal index 4 gives no
    // text at all.
    ShowTotals(r, -1, status);
    EXPECT_EQ(status.text, "前の表示");
    EXPECT_FALSE(TotalsText(r, 4));
}
