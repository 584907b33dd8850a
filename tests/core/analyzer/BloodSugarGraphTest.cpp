/*
 * Tests the blood-sugar estimate for one meal. Net carbohydrate is summed into four glycemic
 * classes, either from each placed food or from each ingredient of a dish file. Each class adds a
 * triangle-shaped rise over time, and the drawing routine plots the summed curve on a canvas that
 * records its calls. The fixture writes food files into a temporary folder, builds a class list
 * with one name per class, and fills the slots of a day record. MealClassSums then reads both the
 * files and the slots.
 */
#include "analyzer/BloodSugarGraph.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "foundation/RecordingCanvas.h"

using namespace analyzer;
using foundation::RecordingCanvas;

namespace {

// A composition first line with the carbohydrate (field 6) and fibre (field 14) given.
std::string compositionLine(const std::string& name, double portion, int group, double carbs, double fibre)
{
    // Fields are comma-separated and counted from 0: name, portion, group, a fixed 100,
    // carbohydrate at 6, the portion again at 13 and fibre at 14, padded to 21 fields in all.
    // std::to_string writes each number with six decimals.
    std::string line = name + "," + std::to_string(portion) + "," + std::to_string(group) + ",100,,," +
                       std::to_string(carbs) + ",,,,,,," + std::to_string(portion) + "," + std::to_string(fibre) +
                       ",,,,,,";
    return line;
}

class BloodSugarGraphTest : public testing::Test {
protected:
    testsupport::TempFolder tmp;
    // Group folders live under Ico in the temporary folder, so every test starts with no food
    // files at all.
    catalogue::FoodGroups groups{tmp / "Ico"};
    // Each line holds one name, so a food whose katakana form lies inside ゴハン is class 0, アメ class
    // 1, ソバ class 2 and 牛乳 class 3. Any other food falls to its group's default class.
    const GlycemicClasses classes{std::vector<std::string>{"ゴハン", "アメ", "ソバ", "牛乳"}};
    meals::DayRecord day;

    void food(int group, const std::string& name, std::vector<std::string> lines)
    {
        std::filesystem::create_directories(groups.Folder(group));
        ASSERT_TRUE(foundation::WriteTextLines(groups.Folder(group) / (name + ".txt"), lines));
    }
    void place(int slot, int group, const std::string& name, const std::string& amount, float carbs = 0,
               float fibre = 0)
    {
        // Meal m owns slots 16m to 16m + 15: slots 16–18 are lunch (meal 1) and slot 32 is the
        // first slot of meal 2.
        meals::FoodSlot& s = day.Slots[static_cast<std::size_t>(slot)];
        s.FoodName = name;
        s.Group = static_cast<std::int16_t>(group);
        s.Amount = amount;
        s.Nutrients[catalogue::kCarbohydrate] = carbs;
        s.Nutrients[catalogue::kFibre] = fibre;
    }
};

}  // namespace

TEST(BloodSugarGraph, RiseIsATriangle)
{
    // Rise climbs linearly to the peak and falls back to 0 at twice the peak time. At 20 of 40
    // minutes it is half of 306, at 60 minutes half again, and from 80 minutes on it stays 0. A
    // peak time of 0 gives 0.
    EXPECT_EQ(Rise(306, 40, 0), 0);
    EXPECT_EQ(Rise(306, 40, 20), 153);
    EXPECT_EQ(Rise(306, 40, 40), 306);
    EXPECT_EQ(Rise(306, 40, 60), 153);
    EXPECT_EQ(Rise(306, 40, 80), 0);
    EXPECT_EQ(Rise(306, 40, 120), 0);  // never below 0
    EXPECT_EQ(Rise(306, 0, 10), 0);
}

TEST(BloodSugarGraph, RiceAlonePeaksAt306After40Minutes)
{
    const ClassSums rice{60, 0, 0, 0};
    // 60 g in class 0 (gain 3, peak at 40 minutes) reaches 1.7 × 3 × 60 = 306 at 40 minutes and is
    // gone by 80.
    EXPECT_DOUBLE_EQ(BloodSugarValue(rice, 40), 306);
    EXPECT_DOUBLE_EQ(BloodSugarValue(rice, 80), 0);
    // Every class adds its own triangle: 10 g of each at 40 minutes.
    const ClassSums mixed{10, 10, 10, 10};
    // Class 1 (peak at 20) is already back to 0 at 40 minutes. Class 2 is halfway up its 80-minute
    // climb (15 × 40 / 80), and class 3 a third of the way up its 120 (10 × 40 / 120).
    EXPECT_DOUBLE_EQ(BloodSugarValue(mixed, 40), 1.7 * (30 + 0 + 15 * 40 / 80.0 + 10 * 40 / 120.0));
}

TEST(BloodSugarGraph, TheTotalIsRoundedAtEveryStep)
{
    // The second case shows rounding half to even at each step: 0.5 → 0, then 0.5 → 0, then 1.5 →
    // 2, and adding 0 stays 2. Rounding halves away from zero would give 4.
    EXPECT_EQ(MealNetCarbs({1.5, 1.5, 0, 0}), 4);  // 2, then 3.5 → 4
    EXPECT_EQ(MealNetCarbs({0.5, 0.5, 1.5, 0}), 2);
    EXPECT_EQ(MealNetCarbs({}), 0);
}

TEST_F(BloodSugarGraphTest, StandardFoodsGoToTheirClasses)
{
    // ごはん is class 0 because names are compared as katakana; 60 − 0.5 fibre gives 59.5.
    place(16, 9, "ごはん", "1", 60, 0.5f);
    place(17, 6, "ほうれん草", "1", 3, 4);     // more fibre than carbohydrate: 0
    // かぼちゃ's 17 − 3.5 = 13.5 goes to group 6's default class 3. sums[3] being exactly 13.5 shows
    // that the spinach's 3 − 4 added nothing negative.
    place(18, 6, "かぼちゃ", "1", 17, 3.5f);   // in no list: 野菜 is slow
    place(0, 9, "ごはん", "1", 60);            // breakfast: not lunch
    const ClassSums sums = MealClassSums(day, 1, classes, groups);
    EXPECT_DOUBLE_EQ(sums[0], 59.5);
    EXPECT_DOUBLE_EQ(sums[3], 13.5);
    EXPECT_EQ(sums[1] + sums[2], 0);
    // Meal 3 has no food placed, so all four sums are zero.
    EXPECT_EQ(MealClassSums(day, 3, classes, groups), ClassSums{});
}

TEST_F(BloodSugarGraphTest, DishesAreTakenApartByTheirRecipes)
{
    food(9, "ごはん", {compositionLine("ごはん", 100, 9, 37.1, 1.5)});
    food(4, "牛肉", {compositionLine("牛肉", 100, 4, 0.3, 0)});
    food(13, "カレールー", {compositionLine("カレールー", 200, 13, 40, 0)});
    // The first recipe line is the dish's own composition, with a 400 g portion. Ingredient lines
    // hold name, grams and group, and spaces around the group number are accepted. なし has no food
    // file and contributes nothing.
    std::vector<std::string> recipe = {compositionLine("牛丼", 400, 14, 0, 0), "ごはん,250, 9 ", "牛肉,100, 4 ",
                                       "カレールー,100,13", "なし,50,9"};
    // Padding to 19 lines puts [Recipi] after the 18 ingredient lines. If the ごはん line after it
    // were counted, sums[0] would grow by 1000 × 35.6 / 100 = 356 per recipe.
    recipe.resize(19, ",,,");
    recipe.push_back("[Recipi]");
    recipe.push_back("ごはん,1000,9");  // past the 18 recipe lines
    food(14, "牛丼", recipe);

    const struct {
        const char* amount;
        double recipes;
    } amounts[] = {{"200g", 0.5}, {"1", 1}, {"-200", 0.5}, {"2", 2}};
    for (const auto& a : amounts) {
        place(32, 14, "牛丼", a.amount);
        const ClassSums sums = MealClassSums(day, 2, classes, groups);
        // One recipe holds ごはん (37.1 − 1.5) × 250 / 100 = 89 plus カレールー 40 × 100 / 200 = 20, both
        // in class 0 (group 13 defaults to 0). 牛肉's 0.3 g lands in class 2, the default of group
        // 4.
        EXPECT_NEAR(sums[0], (35.6 * 250 / 100 + 40 * 100 / 200.0) * a.recipes, 1e-9) << a.amount;
        EXPECT_NEAR(sums[2], 0.3 * 100 / 100 * a.recipes, 1e-9) << a.amount;
    }
    // A dish without a file gives all-zero sums.
    place(32, 14, "ない料理", "1");
    EXPECT_EQ(MealClassSums(day, 2, classes, groups), ClassSums{});
}

TEST(BloodSugarGraph, DrawsTheGridTheTotalAndTheCurve)
{
    RecordingCanvas canvas(240, 142);
    const BloodSugarScale s = ComputeBloodSugarScale(canvas);
    // X0 leaves room for a four-character label at 4.5 px per character.
    EXPECT_EQ(s.X0, 18);  // "0000" is 4 × 4.5 px on the recording canvas
    EXPECT_EQ(s.Y0, 118);
    EXPECT_EQ(s.Unit, 4);
    EXPECT_EQ(s.MinuteWidth, 0.875);

    DrawBloodSugarGraph(canvas, ClassSums{60, 0, 0, 0});
    ASSERT_NE(canvas.FindText("血糖グラフ"), nullptr);
    // Labels 100 and 200 appear but 150 does not.
    for (const char* label : {"100", "200", "0", "4"}) EXPECT_NE(canvas.FindText(label), nullptr) << label;
    EXPECT_EQ(canvas.FindText("150"), nullptr);
    const foundation::CanvasCall* total = canvas.FindText("60");
    ASSERT_NE(total, nullptr);
    // The total is right-aligned: its two characters take 9 px and end at 240 − 32 + 13.5.
    EXPECT_EQ(total->x1, 240 - 32 + 13.5 - 9);
    EXPECT_EQ(total->y1, 3);

    const auto curves = canvas.Of(RecordingCanvas::Kind::PolyBezier);
    ASSERT_EQ(curves.size(), 1u);
    // The 13 points form four cubic Bézier segments (1 + 3 × 4). Points 0, 2, 4 and 12 sit at
    // minutes 0, 40, 80 and 240, with x = 18 + 0.875 × minutes.
    ASSERT_EQ(curves[0].points.size(), 13u);
    EXPECT_EQ(curves[0].width, 2);
    EXPECT_EQ(curves[0].colour, foundation::RgbOf(255, 0, 0));
    EXPECT_EQ(curves[0].points[0], (foundation::CanvasPoint{18, 118}));
    EXPECT_EQ(curves[0].points[2], (foundation::CanvasPoint{53, 57}));  // 306 drawn at 153: 118 − 61.2
    EXPECT_EQ(curves[0].points[4], (foundation::CanvasPoint{88, 118}));
    EXPECT_EQ(curves[0].points[12], (foundation::CanvasPoint{228, 118}));

    canvas.Forget();
    DrawBloodSugarGraph(canvas, ClassSums{});
    // All-zero sums draw no curve, yet a 0 label is still written.
    EXPECT_TRUE(canvas.Of(RecordingCanvas::Kind::PolyBezier).empty());
    EXPECT_NE(canvas.FindText("0"), nullptr);
}
