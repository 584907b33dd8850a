/*
 * Checks the basal metabolism helpers: the per-age standard table kept as text rows, its lookup by
 * age and sex, body surface area, hourly and daily basal metabolism, and BMI. Each check compares
 * against hand-traced numbers, and inputs with nothing to measure must give 0.
 */
#include "plan/BasalMetabolism.h"

#include <cmath>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

using namespace plan;

namespace {

// The default profile: 160 cm, 40 years, female (55 kg).
constexpr Body kDefaultBody{160, 40, 0};

}  // namespace

// Each row is age key, male value, female value; ages 20 and over are keyed by decade with a
// trailing ～, and the stored text must match character for character.
TEST(BasalMetabolism, StandardRowsAreStoredExactly)
{
    const std::vector<std::string_view> expected = {
        "0,51.1,49.5",    "1,58.0,55.0",    "2,59.0,55.8",    "3,57.8,55.1",    "4,56.4,53.4",    "5,54.9,51.7",
        "6,53.4,49.9",    "7,51.9,48.5",    "8,50.5,47.2",    "9,49.1,45.9",    "10,47.7,45.0",   "11,46.5,44.2",
        "12,45.3,43.2",   "13,44.3,42.0",   "14,43.4,40.4",   "15,42.1,38.5",   "16,40.8,37.3",   "17,39.5,36.6",
        "18,38.8,35.9",   "19,38.2,35.3",   "20～,37.0,34.0", "30～,36.7,33.0", "40～,35.9,32.4", "50～,34.7,32.0",
        "60～,33.9,31.6", "70～,32.6,31.3", "80～,31,30",     "90～,30,29",     "100～,29,28",    "110～,28,27",
    };
    auto rows = BmrStandardRows();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;
}

TEST(BasalMetabolism, StandardValueByAgeKey)
{
    struct Case {
        int age;
        double male, female;
    };
    // Ages 0 to 19 have rows of their own; 29 falls into the 20～ row, 115 and 119 into the 110～
    // row, and 120 or -1 find no row and give 0.
    const Case cases[] = {
        {0, 51.1, 49.5},  {2, 59.0, 55.8},  {19, 38.2, 35.3}, {20, 37.0, 34.0}, {29, 37.0, 34.0},
        {35, 36.7, 33.0}, {40, 35.9, 32.4}, {79, 32.6, 31.3}, {80, 31, 30},     {99, 30, 29},
        {105, 29, 28},    {115, 28, 27},    {119, 28, 27},    {120, 0, 0},      {-1, 0, 0},
    };
    // Sex 1 and sex 2 both read the male column, sex 0 the female one.
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(BmrStandardValue(c.age, 1), c.male) << "age " << c.age;
        EXPECT_DOUBLE_EQ(BmrStandardValue(c.age, 0), c.female) << "age " << c.age;
        EXPECT_DOUBLE_EQ(BmrStandardValue(c.age, 2), c.male) << "age " << c.age << ", sex 2 is male";
    }
}

TEST(BasalMetabolism, DefaultProfile)
{
    // Traced: an area of 1.534 times the female 40～ value 32.4 gives 49.70 kcal an hour, and 49.70
    // x 23.2 gives 1153 a day.
    EXPECT_NEAR(BodySurfaceArea(55, kDefaultBody), 1.534, 0.0005);
    EXPECT_NEAR(HourlyBmrOf(55, kDefaultBody), 49.70, 0.005);
    EXPECT_EQ(DailyBmr(55, kDefaultBody), 1153);
}

TEST(BasalMetabolism, MenUseTheirSurfaceFactorAndColumn)
{
    Body man{170, 35, 1};
    double area = BodySurfaceArea(65, man);
    // A man's area uses the constant 72.46, and at 35 the hourly rate takes the male 30～ value
    // 36.7.
    EXPECT_NEAR(area, std::pow(170.0, 0.725) * std::pow(65.0, 0.425) * 72.46 / 10000, 1e-12);
    EXPECT_FLOAT_EQ(HourlyBmrOf(65, man), static_cast<float>(area * 36.7));
    double h = HourlyBmrOf(65, man);
    // A day is 16 hours at the full hourly rate plus 8 hours at 0.9 of it, rounded once at the
    // end.
    EXPECT_EQ(DailyBmr(65, man), std::round(h * 16 + h * 0.9 * 8));
}

TEST(BasalMetabolism, NothingToMeasureGivesZero)
{
    EXPECT_EQ(HourlyBmrOf(0, kDefaultBody), 0);
    EXPECT_EQ(HourlyBmrOf(-3, kDefaultBody), 0);
    EXPECT_EQ(DailyBmr(0, kDefaultBody), 0);
    EXPECT_EQ(HourlyBmrOf(55, Body{0, 40, 0}), 0);
    EXPECT_EQ(HourlyBmrOf(55, Body{-160, 40, 0}), 0) << "no NaN from a negative height";
    EXPECT_EQ(HourlyBmrOf(55, Body{160, 120, 0}), 0);
    EXPECT_GT(HourlyBmrOf(55, Body{160, 115, 0}), 0);
}

TEST(BasalMetabolism, Bmi)
{
    EXPECT_FLOAT_EQ(Bmi(55, 160), 55 / (1.6 * 1.6));
    EXPECT_FLOAT_EQ(Bmi(0, 160), 0);
    EXPECT_EQ(Bmi(55, 0), 0) << "no division by a height of 0";
}
