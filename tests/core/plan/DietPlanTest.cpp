/*
 * Checks the text logic of the diet plan window: the prompt for the first of the height, weight,
 * age and target weight boxes that is out of its limits, the message for a missing box on closing,
 * the profile and minute texts stored from the boxes, and the BMI and activity labels.
 */
#include "plan/DietPlan.h"

#include <gtest/gtest.h>

#include <vector>

using namespace plan;

TEST(DietPlanPrompt, FirstBoxOutOfItsLimits)
{
    // Only the leading number of a box counts, so 170cm reads as 170 and 55,5 as 55; full-width
    // digits, the leading 1 of 1,70 and 1e999 are refused, and the first failing box in order is
    // the one named.
    struct {
        PlanBoxes boxes;
        const char* prompt;  // nullptr: valid
    } cases[] = {
        {{"160", "55", "40", "50"}, nullptr},
        {{"170cm", "55,5", "40", "50"}, nullptr},  // leading numbers 170 and 55
        {{"59", "55", "40", "50"}, "身長を入力してください。"},
        {{"", "55", "40", "50"}, "身長を入力してください。"},
        {{"abc", "55", "40", "50"}, "身長を入力してください。"},
        {{"１７０", "55", "40", "50"}, "身長を入力してください。"},
        {{"1,70", "55", "40", "50"}, "身長を入力してください。"},
        {{"1e999", "55", "40", "50"}, "身長を入力してください。"},
        {{"160", "7.9", "40", "50"}, "体重を入力してください。"},
        {{"160", " ", "40", "50"}, "体重を入力してください。"},
        {{"160", "-55", "40", "50"}, "体重を入力してください。"},
        {{"160", "55", "0", "50"}, "年齢を入力してください。"},
        {{"160", "55", "120", "50"}, "年齢を入力してください。"},
        {{"160", "55", "119", "50"}, nullptr},
        {{"160", "55", "40", ""}, "目標体重を入力してください。"},
        {{"160", "55", "40", "600"}, "目標体重を入力してください。"},
        {{"", "", "", ""}, "身長を入力してください。"},
    };
    for (const auto& c : cases) {
        const auto prompt = PlanPrompt(c.boxes);
        if (c.prompt)
            EXPECT_EQ(prompt.value_or("(valid)"), c.prompt) << c.boxes.Height << "/" << c.boxes.Weight;
        else
            EXPECT_FALSE(prompt.has_value()) << *prompt;
    }
}

TEST(DietPlanPrompt, MissingItemsOnClosing)
{
    // The first box in order that is empty or reads as 0 is named.
    EXPECT_FALSE(MissingPlanItem({"160", "55", "40", "50"}).has_value());
    EXPECT_EQ(MissingPlanItem({"", "55", "40", ""}).value(), "身長が入力されていません。");
    EXPECT_EQ(MissingPlanItem({"160", "0", "40", ""}).value(), "体重が入力されていません。");
    EXPECT_EQ(MissingPlanItem({"160", "55", "", ""}).value(), "年齢が入力されていません。");
    EXPECT_EQ(MissingPlanItem({"160", "55", "40", ""}).value(), "目標体重が入力されていません。");
}

TEST(DietPlanProfile, StoredTextOfTheBoxesAndLists)
{
    // Fields are height, weight, age, sex (1 for a man), target weight, an empty field, then the
    // three list values, each ended by a comma; BodyOf rounds an age of 39.5 to 40.
    EXPECT_EQ(PlanProfileText({"160", "55", "40", "50"}, {false, 3, 0, 2}), "160,55,40,0,50,,3,0,2,");
    EXPECT_EQ(PlanProfileText({"172.5", "64,2", "39", "60"}, {true, 1, 3, 0}), "172.5,64,39,1,60,,1,0,0,")
        << "a comma typed into a box never splits a field; a man is never pregnant";
    EXPECT_EQ(PlanProfileText({"158", "52", "30", "50"}, {false, 0, 2, 3}), "158,52,30,0,50,,0,2,3,");
    EXPECT_EQ(BoxText(0), "");
    EXPECT_EQ(BoxText(55.5), "55.5");
    const Body b = BodyOf({"160", "55", "39.5", "50"}, false);
    EXPECT_FLOAT_EQ(b.Height, 160);
    EXPECT_EQ(b.Age, 40);
    EXPECT_EQ(b.Sex, 0);
}

// Work1 holds boxes 0 to 23 and Work2 boxes 24 to 39, each keeping only its leading number, so box
// 33 is Work2 field 9 and 1,5 becomes 1.
TEST(DietPlanWork, TwentyFourAndSixteenFieldsEachEndedByAComma)
{
    std::vector<std::string> minutes(kActivityCount);
    minutes[0] = "15分";
    minutes[4] = "480";
    minutes[33] = "30";
    minutes[39] = "1,5";
    const WorkTexts w = WorkTextsOf(minutes);
    EXPECT_EQ(w.Work1, "15,,,,480,,,,,,,,,,,,,,,,,,,,");
    EXPECT_EQ(w.Work2, ",,,,,,,,,30,,,,,,1,");
    EXPECT_EQ(std::count(w.Work1.begin(), w.Work1.end(), ','), 24);
    EXPECT_EQ(std::count(w.Work2.begin(), w.Work2.end(), ','), 16);

    std::vector<std::string> boxes(kActivityCount, "keep");
    // Pieces are written back in order; the Work2 pieces reach boxes 24 to 39 even where they are
    // empty.
    FillMinutes("10,20,", w.Work2, boxes);
    EXPECT_EQ(boxes[0], "10");
    EXPECT_EQ(boxes[1], "20");
    EXPECT_EQ(boxes[2], "keep") << "fewer than 24 pieces fill only the first boxes";
    EXPECT_EQ(boxes[24], "");
    EXPECT_EQ(boxes[33], "30");
    EXPECT_EQ(boxes[39], "1");

    // A box that reads as no number gives 0 minutes.
    const auto values = MinutesValues(boxes);
    EXPECT_DOUBLE_EQ(values[0], 10);
    EXPECT_DOUBLE_EQ(values[2], 0);
    EXPECT_DOUBLE_EQ(values[33], 30);
}

TEST(DietPlanLabels, BmiAndActivityTooltips)
{
    // BMI is shown to one decimal, 55 / 1.6 squared = 21.48; the tooltip gives kcal when minutes
    // are typed (7 x 50 x 0.5 = 175) and otherwise the factor to one decimal, also for 0 minutes.
    EXPECT_EQ(BmiText(55, 160), "BMI 21.5");
    EXPECT_EQ(BmiText(0, 160), "");
    EXPECT_EQ(ActivityTooltip(33, 50, "30"), " 175Kcal");  // ジョギング, factor 7
    EXPECT_EQ(ActivityTooltip(33, 50, ""), "7.0");
    EXPECT_EQ(ActivityTooltip(0, 50, "0"), "0.4");
}
