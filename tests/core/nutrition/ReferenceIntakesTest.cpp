/*
 * Checks the fixed reference data and the lookups built on it, row by row and field by field, so a
 * changed or reordered entry shows up at its index. StandardBmi derives a body mass index from the
 * standard body table, picked by age and sex. ReferenceValuesOf combines the age band for a sex
 * with the addition for a pregnancy stage, plus fibre and salt that depend on sex only.
 * MealFraction and SetIntakeTotals are the small helpers that scale targets by meal and copy day
 * totals into the intake table.
 */
#include "nutrition/ReferenceIntakes.h"

#include <vector>

#include <gtest/gtest.h>

using namespace nutrition;

TEST(ReferenceIntakes, StandardBodyTable)
{
    // Ages 0 to 20 have one row each, then there is one row per decade up to 80, 27 rows in all.
    const std::vector<StandardBodyRow> expected = {
        // age, male cm, male kg, female cm, female kg
        {0, 66.9, 7.7, 64.7, 7.1},      {1, 79.4, 10.6, 77.1, 9.9},     {2, 87.6, 12.8, 85.9, 12.1},
        {3, 94.8, 14.6, 93.2, 14.0},    {4, 101.1, 16.3, 99.6, 15.0},   {5, 107.0, 18.0, 105.7, 17.4},
        {6, 112.7, 19.8, 111.3, 19.2},  {7, 118.4, 21.8, 116.9, 21.3},  {8, 123.0, 24.0, 122.5, 23.6},
        {9, 128.8, 26.4, 128.1, 26.0},  {10, 133.5, 29.0, 134.7, 29.2}, {11, 139.0, 31.9, 141.3, 33.8},
        {12, 145.2, 36.0, 146.9, 38.7}, {13, 152.3, 41.1, 150.6, 43.8}, {14, 158.4, 48.0, 152.4, 47.5},
        {15, 161.9, 52.4, 153.4, 49.3}, {16, 164.0, 55.1, 153.9, 50.4}, {17, 165.4, 57.0, 154.1, 51.5},
        {18, 166.2, 58.1, 154.2, 51.6}, {19, 166.6, 58.8, 154.1, 51.8}, {20, 166.5, 59.6, 153.1, 51.9},
        {30, 165.1, 59.5, 151.7, 51.3}, {40, 163.4, 58.7, 150.2, 50.8}, {50, 161.7, 57.3, 148.2, 49.2},
        {60, 159.9, 55.1, 145.4, 47.0}, {70, 157.2, 52.2, 142.1, 43.7}, {80, 155.3, 49.0, 138.0, 40.0},
    };
    auto table = StandardBodyTable();
    // The sizes are checked first, so the loop never reads past the end of either vector.
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Age, expected[i].Age) << "row " << i;
        EXPECT_DOUBLE_EQ(table[i].MaleHeight, expected[i].MaleHeight) << "row " << i;
        EXPECT_DOUBLE_EQ(table[i].MaleWeight, expected[i].MaleWeight) << "row " << i;
        EXPECT_DOUBLE_EQ(table[i].FemaleHeight, expected[i].FemaleHeight) << "row " << i;
        EXPECT_DOUBLE_EQ(table[i].FemaleWeight, expected[i].FemaleWeight) << "row " << i;
    }
}

TEST(ReferenceIntakes, ReferenceBands)
{
    // Each band covers the ages from its lower age up to the next band's lower age, and there is
    // no band below age 1.
    const std::vector<ReferenceBand> expected = {
        // lower age, male / female: protein, calcium, iron, vitamin A, B1, B2, C, potassium
        {1, {20, 20}, {430, 412}, {5, 4.5}, {400, 350}, {0.5, 0.5}, {0.6, 0.5}, {40, 40}, {900, 800}},
        {3, {25, 25}, {585, 533}, {5.5, 5.5}, {450, 450}, {0.7, 0.7}, {0.8, 0.8}, {45, 45}, {1000, 1000}},
        {6, {30, 30}, {583, 539}, {6.5, 6.5}, {450, 400}, {0.8, 0.8}, {0.9, 0.9}, {55, 55}, {1300, 1200}},
        {8, {40, 40}, {641, 749}, {8.5, 8}, {500, 500}, {1, 1}, {1.1, 1.0}, {65, 65}, {1500, 1400}},
        {10, {45, 45}, {707, 722}, {10, 9.5}, {600, 550}, {1.2, 1.1}, {1.4, 1.2}, {80, 80}, {1900, 1700}},
        {12, {60, 55}, {986, 804}, {11, 10}, {750, 700}, {1.4, 1.2}, {1.5, 1.4}, {100, 100}, {2300, 2100}},
        {15, {60, 55}, {797, 665}, {9.5, 7}, {900, 650}, {1.5, 1.2}, {1.7, 1.4}, {100, 100}, {2700, 2000}},
        {18, {60, 50}, {778, 663}, {7, 6}, {850, 650}, {1.4, 1.1}, {1.6, 1.2}, {100, 100}, {2800, 2700}},
        {30, {60, 50}, {667, 660}, {7.5, 6.5}, {850, 700}, {1.4, 1.1}, {1.6, 1.2}, {100, 100}, {2900, 2800}},
        {50, {60, 50}, {712, 666}, {7.5, 6.5}, {850, 700}, {1.3, 1.1}, {1.5, 1.2}, {100, 100}, {3000, 3000}},
        {70, {60, 50}, {722, 622}, {7, 6}, {800, 650}, {1.2, 0.9}, {1.3, 1.0}, {100, 100}, {3000, 2900}},
    };
    auto bands = ReferenceBands();
    ASSERT_EQ(bands.size(), expected.size());
    // Both sexes are compared with exact equality, with no tolerance.
    auto same = [](const MaleFemale& a, const MaleFemale& b) { return a.Male == b.Male && a.Female == b.Female; };
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const ReferenceBand& b = bands[i];
        const ReferenceBand& e = expected[i];
        EXPECT_EQ(b.LowerAge, e.LowerAge) << "band " << i;
        EXPECT_TRUE(same(b.Protein, e.Protein)) << "protein, band " << i;
        EXPECT_TRUE(same(b.Calcium, e.Calcium)) << "calcium, band " << i;
        EXPECT_TRUE(same(b.Iron, e.Iron)) << "iron, band " << i;
        EXPECT_TRUE(same(b.VitaminA, e.VitaminA)) << "vitamin A, band " << i;
        EXPECT_TRUE(same(b.VitaminB1, e.VitaminB1)) << "B1, band " << i;
        EXPECT_TRUE(same(b.VitaminB2, e.VitaminB2)) << "B2, band " << i;
        EXPECT_TRUE(same(b.VitaminC, e.VitaminC)) << "C, band " << i;
        EXPECT_TRUE(same(b.Potassium, e.Potassium)) << "potassium, band " << i;
    }
}

TEST(ReferenceIntakes, PregnancyAdditions)
{
    struct Case {
        int stage;
        PregnancyAddition a;
    };
    // Stages 1 to 4 carry additions, and potassium is added only at stage 4. Stage 0 and any stage
    // outside 1 to 4, such as 5 or -1, give all zeros.
    const Case cases[] = {
        // energy, protein, iron, vitamin A, B1, B2, C, potassium
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {1, {50, 0, 2.5, 0, 0, 0, 10, 0}},
        {2, {250, 5, 15, 0, 0.1, 0.2, 10, 0}},
        {3, {450, 25, 15, 80, 0.2, 0.3, 10, 0}},
        {4, {350, 20, 2.5, 450, 0.2, 0.4, 50, 400}},
        {5, {0, 0, 0, 0, 0, 0, 0, 0}},
        {-1, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PregnancyAddition a = PregnancyAdditionOf(c.stage);
        EXPECT_EQ(a.Energy, c.a.Energy) << "stage " << c.stage;
        EXPECT_EQ(a.Protein, c.a.Protein) << "stage " << c.stage;
        EXPECT_EQ(a.Iron, c.a.Iron) << "stage " << c.stage;
        EXPECT_EQ(a.VitaminA, c.a.VitaminA) << "stage " << c.stage;
        EXPECT_EQ(a.VitaminB1, c.a.VitaminB1) << "stage " << c.stage;
        EXPECT_EQ(a.VitaminB2, c.a.VitaminB2) << "stage " << c.stage;
        EXPECT_EQ(a.VitaminC, c.a.VitaminC) << "stage " << c.stage;
        EXPECT_EQ(a.Potassium, c.a.Potassium) << "stage " << c.stage;
    }
}

TEST(ReferenceIntakes, StandardBmiByAge)
{
    // Kilograms divided by the height in metres squared, computed in float like StandardBmi's
    // result.
    auto bmi = [](double cm, double kg) { return static_cast<float>(kg / (cm / 100 * cm / 100)); };
    // Sex 0 reads the female columns, and any other sex reads the male ones.
    EXPECT_FLOAT_EQ(StandardBmi(0, 1), bmi(66.9, 7.7));
    EXPECT_FLOAT_EQ(StandardBmi(5, 0), bmi(105.7, 17.4));
    EXPECT_FLOAT_EQ(StandardBmi(20, 1), bmi(166.5, 59.6));
    EXPECT_FLOAT_EQ(StandardBmi(25, 1), bmi(166.5, 59.6)) << "25 uses the row 20";
    EXPECT_FLOAT_EQ(StandardBmi(40, 0), bmi(150.2, 50.8));
    EXPECT_FLOAT_EQ(StandardBmi(67, 0), bmi(145.4, 47.0)) << "67 uses the row 60";
    EXPECT_FLOAT_EQ(StandardBmi(89, 2), bmi(155.3, 49.0)) << "sex 2 is male";
    // From age 90 on, and for a negative age, no row applies and the BMI is a fixed 22.
    EXPECT_EQ(StandardBmi(90, 0), 22);
    EXPECT_EQ(StandardBmi(95, 1), 22);
    EXPECT_EQ(StandardBmi(-1, 1), 22);
}

TEST(ReferenceIntakes, ValuesByAgeBandSexAndPregnancy)
{
    // A woman of 40 who is not pregnant falls into band 30. Fibre 17 and salt 7.5 come from her
    // sex alone.
    ReferenceValues v = ReferenceValuesOf(40, 0, 0);
    EXPECT_EQ(v.Protein, 50);
    EXPECT_EQ(v.Calcium, 660);
    EXPECT_EQ(v.Iron, 6.5);
    EXPECT_EQ(v.VitaminA, 700);
    EXPECT_EQ(v.VitaminB1, 1.1);
    EXPECT_EQ(v.VitaminB2, 1.2);
    EXPECT_EQ(v.VitaminC, 100);
    EXPECT_EQ(v.Potassium, 2800);
    EXPECT_EQ(v.Fibre, 17);
    EXPECT_EQ(v.Salt, 7.5);
    EXPECT_EQ(v.EnergyAddition, 0);

    // A man of 25: band 18 gives calcium 778 and potassium 2800, and being male gives fibre 19 and
    // salt 9.
    v = ReferenceValuesOf(25, 1, 0);  // band 18
    EXPECT_EQ(v.Calcium, 778);
    EXPECT_EQ(v.Potassium, 2800);
    EXPECT_EQ(v.Fibre, 19);
    EXPECT_EQ(v.Salt, 9);

    v = ReferenceValuesOf(95, 0, 0);  // band 70
    EXPECT_EQ(v.Calcium, 622);
    EXPECT_EQ(v.VitaminB1, 0.9);

    v = ReferenceValuesOf(2, 0, 0);  // band 1
    EXPECT_EQ(v.Iron, 4.5);

    // Age 0 is below band 1, so every band value is 0.
    v = ReferenceValuesOf(0, 1, 0);
    for (double x : {v.Protein, v.Calcium, v.Iron, v.VitaminA, v.VitaminB1, v.VitaminB2, v.VitaminC, v.Potassium})
        EXPECT_EQ(x, 0);
    EXPECT_EQ(v.Fibre, 19) << "fibre and salt do not depend on the age";

    // Band 30 for a woman plus stage 3 gives 50 + 25 protein, 6.5 + 15 iron and 700 + 80 vitamin
    // A. EnergyAddition carries the 450 kcal.
    v = ReferenceValuesOf(30, 0, 3);
    EXPECT_EQ(v.Protein, 75);
    EXPECT_DOUBLE_EQ(v.Iron, 21.5);
    EXPECT_EQ(v.VitaminA, 780);
    EXPECT_DOUBLE_EQ(v.VitaminB1, 1.3);
    EXPECT_DOUBLE_EQ(v.VitaminB2, 1.5);
    EXPECT_EQ(v.VitaminC, 110);
    EXPECT_EQ(v.Calcium, 660) << "calcium has no addition";
    EXPECT_EQ(v.EnergyAddition, 450);
}

TEST(ReferenceIntakes, MealFractionByTheMealOfTheLatestFood)
{
    // Meal index 0 gives 0.3, index 1 gives 0.7 and index 2 gives 1.0; any other index gives 0.
    EXPECT_FLOAT_EQ(MealFraction(0), 0.3f);
    EXPECT_FLOAT_EQ(MealFraction(1), 0.7f);
    EXPECT_FLOAT_EQ(MealFraction(2), 1.0f);
    EXPECT_EQ(MealFraction(3), 0);
    EXPECT_EQ(MealFraction(-1), 0);
}

TEST(ReferenceIntakes, IntakeTotalsFollowTheIntakeOrder)
{
    catalogue::NutrientSet day;
    // Each nutrient gets a distinct value, 100 + its index, so a row mapped to the wrong index
    // shows a mismatch.
    for (std::size_t i = 0; i < catalogue::kNutrientCount; ++i) day[i] = static_cast<float>(100 + i);
    IntakeTable table;
    // Rows and nutrient indices follow different orders, so each row is matched to its nutrient by
    // name. Only Total is written.
    SetIntakeTotals(table, day);
    EXPECT_EQ(table[kIntakeEnergy].Total, day[catalogue::kEnergy]);
    EXPECT_EQ(table[kIntakeVitaminC].Total, day[catalogue::kVitaminC]);
    EXPECT_EQ(table[kIntakeFibre].Total, day[catalogue::kFibre]);
    EXPECT_EQ(table[kIntakeSalt].Total, day[catalogue::kSalt]);
    EXPECT_EQ(table[kIntakeWeight].Total, day[catalogue::kWeight]);
    EXPECT_EQ(table[kIntakePotassium].Total, day[catalogue::kPotassium]);
    EXPECT_EQ(table[kIntakePurine].Total, day[catalogue::kPurine]);
    EXPECT_EQ(table[kIntakeEnergy].Target, 0) << "targets are not touched";
}
