/*
 * Checks how one food's composition line and an amount text become a portion factor, grams and
 * scaled nutrients. ParseCompositionLine reads the line for a group, PortionRule chooses the
 * factor and grams from the group and the form of the amount, and ComputePortion applies that
 * factor to the values in a food slot. The second half writes composition files into a temporary
 * folder through FoodGroups. It then checks the readers that apply the same rules to files:
 * ComputePortion by name, ShowPortion for the preview, IconEnergy and CutterGrams.
 */
#include "nutrition/Portion.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "foundation/Cp932.h"

using namespace nutrition;
using namespace catalogue;

namespace {

// First lines of composition files: 20 fields, each followed by ",".
//                     name,U,group,kcal,prot,fat,carb,Ca,Fe,A,B1,B2,C,W,fibre,salt,K,chol,water,purine
constexpr char kRice[] = "ご飯,100,9,168,2.5,0.3,37.1,3,0.1,,0.02,0.01,,100,0.3,,29,,60,,";
// Cabbage's purine field is empty, so it takes the group 6 default: 47 per 100 g, going by the
// 23.5 expected at a factor of 0.5.
constexpr char kCabbage[] = "キャベツ,100,6,23,1.3,0.2,5.2,43,0.3,4,0.04,0.03,41,100,1.8,,200,,92.7,,";
// The 200 in the second field is the serving size U that drinks count in. Purine comes from the
// group 12 default, 5.4 / 2 = 2.7 at a factor of 1.
constexpr char kMilk[] = "牛乳,200,12,67,3.3,3.8,4.8,110,,38,0.04,0.15,1,100,,0.1,150,12,87.4,,";
// One portion U of 300 g comes from a recipe weighing W = 600 g, so one portion is half of every
// value.
constexpr char kCurry[] = "カレー,300,13,1200,30,40,160,100,4,400,0.5,0.4,20,600,8,6,1600,80,640,170,";
// Energy is empty, and purine is written as 0, which stays 0 instead of taking a group default.
constexpr char kWater[] = "水,100,10,,,,,,,,,,,100,,,,,100,0,";
constexpr char kSalmon[] = "鮭,100,3,133,22.3,4.1,0.1,14,0.5,11,0.15,0.21,1,100,,0.2,350,59,72.3,,";
// There is no W field, so a dish portion is U alone and the factor is 1.
constexpr char kBowl[] = "丼,400,14,800,20,20,120,40,2,50,0.2,0.2,5,,2,3,400,50,200,60,";
// There is no U and no W, so grams of a standard food refer to 100 g.
constexpr char kNoWeight[] = "謎,,9,80,,,,,,,,,,,,,,,,5,";

// One row holds the composition line and group, the amount text, and the expected factor and
// grams. It also holds the scaled energy, weight and purine.
struct PortionCase {
    const char* name;
    const char* line;
    int group;
    const char* amount;
    double factor;
    double grams;
    double energy;
    double weight;
    double purine;
};

// One row per rule, in the order the rules are tried.
const PortionCase kCases[] = {
    // 80 kcal units: rice of 168 kcal per 100 g.
    {"rice_one_unit_is_80_kcal", kRice, 9, "1", 80.0 / 168, 100 * 80.0 / 168, 80, 47.619, 36 * 80.0 / 168},
    {"rice_half_unit", kRice, 9, "0.5", 40.0 / 168, 100 * 40.0 / 168, 40, 23.81, 36 * 40.0 / 168},
    // Grams and spoons, for any group.
    {"grams_of_a_standard_food", kRice, 9, "150g", 1.5, 150, 252, 150, 54},
    {"grams_read_from_a_file_keep_their_blank", kRice, 9, " 150g", 1.5, 150, 252, 150, 54},
    {"tablespoon", kRice, 9, "-15", 0.15, 15, 25.2, 15, 5.4},
    {"teaspoon", kRice, 9, "-5", 0.05, 5, 8.4, 5, 1.8},
    {"negative_grams_are_grams", kRice, 9, "-15g", 0.15, 15, 25.2, 15, 5.4},
    {"grams_of_a_vegetable", kCabbage, 6, "50g", 0.5, 50, 11.5, 50, 23.5},
    {"grams_of_a_dish_refer_to_its_recipe_weight", kCurry, 13, "150g", 0.25, 150, 300, 150, 42.5},
    // Vegetables in 100 g units.
    {"vegetable_half_unit", kCabbage, 6, "0.5", 0.5, 50, 11.5, 50, 23.5},
    // Drinks in servings of U grams.
    {"drink_serving_of_200_g", kMilk, 12, "1", 2, 200, 134, 200, 5.4},
    {"drink_two_servings", kMilk, 12, "2", 4, 400, 268, 400, 10.8},
    // Dishes in portions of U grams of a recipe of W grams.
    {"dish_portion_is_half_the_recipe", kCurry, 13, "1", 0.5, 300, 600, 300, 85},
    {"dish_without_weight_takes_its_portion", kBowl, 14, "1", 1, 400, 800, 400, 60},
    // A standard food without energy counts in 100 g units.
    {"standard_food_without_energy", kWater, 10, "1", 1, 100, 0, 100, 0},
    // Purine: an empty field takes the group default, a written 0 stays.
    {"seafood_gets_the_default_purine", kSalmon, 3, "100g", 1, 100, 133, 100, 138},
    {"standard_food_without_weight_refers_to_100_g", kNoWeight, 9, "100g", 1, 100, 80, 100, 5},
    {"amount_that_is_no_number", kRice, 9, "ひとつ", 0, 0, 0, 0, 0},
};

class PortionRuleTable : public testing::TestWithParam<PortionCase> {};

TEST_P(PortionRuleTable, GivesFactorGramsAndNutrients)
{
    const PortionCase& c = GetParam();
    // For rice with amount 1: factor = 80 / 168 = 0.476 and grams = 100 × 0.476 = 47.62. Purine is
    // the group 9 default, 36 × 0.476.
    CompositionLine line = ParseCompositionLine(c.line, c.group);
    PortionFactor f = PortionRule(line, c.group, c.amount);
    EXPECT_NEAR(f.factor, c.factor, 1e-9);
    EXPECT_NEAR(f.grams, c.grams, 1e-6);
    // The slot must keep the name, group and amount text exactly as passed, whatever the factor.
    Portion p = ComputePortion(line, "食品", c.group, c.amount);
    EXPECT_NEAR(p.slot.Nutrients[kEnergy], c.energy, 1e-3);
    EXPECT_NEAR(p.slot.Nutrients[kWeight], c.weight, 1e-3);
    EXPECT_NEAR(p.slot.Nutrients[kPurine], c.purine, 1e-3);
    EXPECT_NEAR(p.grams, c.grams, 1e-6);
    EXPECT_EQ(p.slot.FoodName, "食品");
    EXPECT_EQ(p.slot.Group, c.group);
    EXPECT_EQ(p.slot.Amount, c.amount);
}

// The row name becomes the test name, so each name must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PortionRuleTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PortionCase>& info) { return std::string(info.param.name); });

}  // namespace

TEST(Portion, EveryValueIsScaledByTheFactor)
{
    CompositionLine line = ParseCompositionLine(kCabbage, 6);
    Portion p = ComputePortion(line, "キャベツ", 6, "0.5");
    for (size_t i = 0; i < kNutrientCount; ++i)
        if (i != kWeight) {
            // Weight is left out here; the table checks it against the portion's grams instead.
            EXPECT_FLOAT_EQ(p.slot.Nutrients[i], line.values[i] * 0.5f) << i;
        }
}

TEST(Portion, AMissingCompositionGivesZeros)
{
    // An empty line gives all-zero nutrients and 0 grams, yet the slot still carries the name. A
    // line of one blank also parses to factor 0.
    Portion p = ComputePortion(CompositionLine{}, "幻", 3, "1");
    EXPECT_EQ(p.slot.Nutrients, NutrientSet{});
    EXPECT_EQ(p.grams, 0);
    EXPECT_EQ(p.slot.FoodName, "幻");
    EXPECT_EQ(PortionRule(ParseCompositionLine(" ", 3), 3, "1").factor, 0);
}

TEST(Portion, ProductsTooLargeForASingleAreZero)
{
    // The tiny energy makes the 80 kcal factor huge, so the protein product exceeds what a float
    // holds and is stored as 0.
    CompositionLine line = ParseCompositionLine("巨,100,9,1e-300,1e38,,,,,,,,,100,,,,,,,", 9);
    Portion p = ComputePortion(line, "巨", 9, "1");
    EXPECT_EQ(p.slot.Nutrients[kProtein], 0);
}

TEST(Portion, AmountTextIsTheShortestNumber)
{
    // Amounts print without trailing zeros, and negative spoon amounts keep their sign.
    EXPECT_EQ(AmountText(1), "1");
    EXPECT_EQ(AmountText(0.25), "0.25");
    EXPECT_EQ(AmountText(-15), "-15");
}

// ---- With a catalogue on disk ----------------------------------------------------

namespace {

class CatalogueTest : public testing::Test {
protected:
    // Each test gets its own temporary folder. groups is declared after tmp, so it is built from
    // tmp's Ico subfolder.
    testsupport::TempFolder tmp;
    FoodGroups groups{tmp / "Ico"};

    void putFood(int group, const std::string& name, const std::string& firstLine)
    {
        // The group folder must exist before the file is written, and a failed write stops the
        // test.
        std::filesystem::create_directories(groups.Folder(group));
        ASSERT_TRUE(foundation::WriteTextLines(groups.CompositionPath({group, name}), {firstLine}));
    }
};

}  // namespace

TEST_F(CatalogueTest, ComputePortionReadsTheCompositionFile)
{
    putFood(9, "ご飯", kRice);
    // Read from its file, rice matches the in-memory rule; a name without a file gives zeros.
    Portion p = ComputePortion(groups, "ご飯", 9, "1");
    EXPECT_FLOAT_EQ(p.slot.Nutrients[kEnergy], 80);
    EXPECT_NEAR(p.slot.Nutrients[kWeight], 47.6, 0.05);
    EXPECT_EQ(ComputePortion(groups, "パン", 9, "1").slot.Nutrients, NutrientSet{});
}

TEST_F(CatalogueTest, ShowPortionFillsThePreviewAndLabels)
{
    putFood(9, "ご飯", kRice);
    // The labels are 80/168 of each value: carbohydrate 37.1 gives 17.7, iron 0.1 gives 0.0 and B2
    // gives 0.00. The empty fields A, C and salt give empty labels. The last label is the weight
    // in grams, 47.6 rounded to 48.
    PortionDisplay d = ShowPortion(groups, "ご飯", 9, "1");
    ASSERT_TRUE(d.shown);
    EXPECT_EQ(d.icon, groups.IconPath({9, "ご飯"}));
    EXPECT_EQ(d.tooltip, "ご飯");
    // 80/168 of: 168, 2.5, 0.3, 37.1, 3, 0.1, -, 0.02, 0.01, -, fibre 0.3, salt -, 100 g
    const std::array<std::string, kValueLabelCount> expected = {
        "80", "1.2", "0.1", "17.7", "1", "0.0", "", "0.01", "0.00", "", "0.1", "", "48"};
    EXPECT_EQ(d.labels, expected);
    EXPECT_FLOAT_EQ(d.portion.slot.Nutrients[kEnergy], 80);
}

TEST_F(CatalogueTest, ShowPortionClearsForAnEmptyNameOrAMissingFile)
{
    putFood(9, "ご飯", kRice);
    // An empty name or a missing file gives shown false, with empty labels and icon, yet the
    // portion keeps the name that was asked for.
    PortionDisplay empty = ShowPortion(groups, "", 9, "1");
    EXPECT_FALSE(empty.shown);
    EXPECT_EQ(empty.labels, (std::array<std::string, kValueLabelCount>{}));
    PortionDisplay missing = ShowPortion(groups, "パン", 9, "1");
    EXPECT_FALSE(missing.shown);
    EXPECT_TRUE(missing.icon.empty());
    EXPECT_EQ(missing.portion.slot.FoodName, "パン");
}

TEST_F(CatalogueTest, IconEnergy)
{
    putFood(12, "牛乳", kMilk);
    putFood(13, "カレー", kCurry);
    putFood(14, "半端", "半端,100,14,67.5,,,,,,,,,,,,,,,,,");
    putFood(15, "空", " ");
    // Groups 0 and 11 give 80 with no file at all. Other groups read the energy field rounded to
    // even, and a blank line or a missing file gives 0.
    EXPECT_EQ(IconEnergy(groups, 0, "何でも"), 80);
    EXPECT_EQ(IconEnergy(groups, 11, "何でも"), 80);
    EXPECT_EQ(IconEnergy(groups, 12, "牛乳"), 67);
    EXPECT_EQ(IconEnergy(groups, 13, "カレー"), 1200);
    EXPECT_EQ(IconEnergy(groups, 14, "半端"), 68);  // halves to even
    EXPECT_EQ(IconEnergy(groups, 15, "空"), 0);
    EXPECT_EQ(IconEnergy(groups, 16, "無い"), 0);
}

TEST_F(CatalogueTest, CutterGramsOfTheLabelsFractions)
{
    struct Case {
        const char* name;
        int group;
        const char* line;  // nullptr: no composition file
        double fraction;
        double grams;
    };
    // Half a vegetable is half of 100 g. For 160 kcal rice, half of 80 kcal is 40 kcal, and 100 ×
    // 40 / 160 = 25 g. The dish gives W × 0.25 = 112.5, expected as 112.
    const Case cases[] = {
        {"vegetable_half_is_50_g", 6, "菜,100,6,23,,,,,,,,,,100,,,,,,,", 0.5, 50},
        {"half_of_80_kcal_at_160_kcal_per_100_g", 9, "飯,100,9,160,,,,,,,,,,100,,,,,,,", 0.5, 25},
        {"dish_by_its_recipe_weight", 14, "皿,300,14,600,,,,,,,,,,450,,,,,,,", 0.25, 112},
        {"dish_without_weight_by_its_portion", 15, "皿,300,15,600,,,,,,,,,,,,,,,,,", 0.5, 150},
        {"no_energy_gives_0", 3, "魚,100,3,,,,,,,,,,,100,,,,,,,", 1, 0},
        {"short_line_gives_0", 4, "肉,100,4,120,1,2,3,4,5,6,7", 1, 0},
        {"no_file_gives_0", 5, nullptr, 1, 0},
    };
    for (const Case& c : cases) {
        // Each case has its own group and a name built from it, so a file from one case is never
        // read by another.
        const std::string name = std::string("食品") + std::to_string(c.group);
        if (c.line) putFood(c.group, name, c.line);
        EXPECT_EQ(CutterGrams(groups, {c.group, name}, c.fraction), c.grams) << c.name;
    }
}
