/*
 * Tests how a recipe slot's quantity text becomes a number of one-icon portions, and how the slots
 * add up into the recipe's totals. QuantityFactor and NormalizeQuantity are checked on their own.
 * LoadIngredient fills a slot's one-icon nutrients from the RecipeCatalogue fixture. ComputeTotals
 * multiplies each slot's one-icon values by its factor, sums them, and returns the indices of
 * slots whose food is missing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecipeFixture.h"
#include "recipes/Recipe.h"

using namespace recipes;
using catalogue::NutrientSet;

namespace {

// One QuantityFactor case: the quantity text, the grams of one icon, and the expected number of
// icons.
struct FactorCase {
    const char* text;
    float gramsOfOneIcon;
    float factor;
};

TEST(QuantityFactor, ReadsGramsFractionsPercentagesAndSpoons)
{
    // A plain number, with or without "g", is grams divided by the icon's grams (150 of 50 gives
    // 3). "a/b" is icons regardless of grams ("3/2" with 0 g gives 1.5). "p%" or "p％" is p/100
    // icons. "-n" is a spoon of n grams (-15 of 50 gives 0.3). Division by zero, a negative
    // fraction, malformed or full-width digits, empty text, and grams against a zero or negative
    // icon weight all give 0.
    const FactorCase cases[] = {
        {"150", 50, 3},       {"150g", 50, 3},     {"25", 50, 0.5f},  {"1/2", 50, 0.5f},
        {" 1 / 4 ", 50, 0.25f}, {"3/2", 0, 1.5f},  {"1.5/3", 50, 0.5f}, {"50%", 50, 0.5f},
        {"50％", 50, 0.5f},   {"150 % ", 50, 1.5f}, {"-15", 50, 0.3f},  {"-1/2", 50, 0},
        {"1/0", 50, 0},       {"a/2", 50, 0},      {"1/b", 50, 0},    {"/", 50, 0},
        {"1/2/3", 50, 0},     {"abc", 50, 0},      {"", 50, 0},       {"150", 0, 0},
        {"150", -5, 0},       {"１５０", 50, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(QuantityFactor(c.text, c.gramsOfOneIcon), c.factor) << '"' << c.text << "\" of " << c.gramsOfOneIcon;
}

TEST(NormalizeQuantity, NarrowsFullWidthFormsAndWorksOutExpressions)
{
    // Full-width digits, signs and the ideographic space narrow to ASCII, and sums and products
    // are worked out ("２＊７５" gives 150). Fractions, spoons, "10-10" and text that is not a
    // quantity come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"１５０", "150"},   {"５０％", "50%"},  {"１／２", "1/2"}, {"１５０ｇ", "150g"}, {"　２０", " 20"},
        {"100+50", "150"},   {"２＊７５", "150"}, {"(1+2)*10", "30"}, {"1/2", "1/2"},    {"-15", "-15"},
        {"150", "150"},      {"150g", "150g"},   {"塩少々", "塩少々"}, {"10-10", "10-10"}, {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(NormalizeQuantity(text), expected) << text;
}

TEST(LoadIngredient, OneIconPortionByTheGroupsPortionRule)
{
    recipetest::RecipeCatalogue cat;
    IngredientSlot egg, spinach, tea;
    LoadIngredient(cat.groups, egg, "卵", 0);
    LoadIngredient(cat.groups, spinach, "ほうれん草", 6);
    LoadIngredient(cat.groups, tea, "麦茶", 12);

    // The egg's one icon is 80 kcal out of its 160 per 100 g, so it weighs 50 g and carries half
    // of each per-100 g value: protein 12 becomes 6.
    EXPECT_FLOAT_EQ(egg.OneIcon[catalogue::kEnergy], 80);
    EXPECT_FLOAT_EQ(egg.OneIcon[catalogue::kProtein], 6);
    EXPECT_FLOAT_EQ(egg.OneIcon[catalogue::kWeight], 50);
    EXPECT_FLOAT_EQ(spinach.OneIcon[catalogue::kPurine], 51);
    EXPECT_FLOAT_EQ(spinach.OneIcon[catalogue::kWeight], 100);
    // Tea's portion is one 200 g serving, so its energy is twice the 1 kcal per 100 g.
    EXPECT_FLOAT_EQ(tea.OneIcon[catalogue::kEnergy], 2);
    EXPECT_FLOAT_EQ(tea.OneIcon[catalogue::kWeight], 200);
    // An empty purine field of a drink reads as the group's 2.7 mg per 100 g.
    EXPECT_FLOAT_EQ(tea.OneIcon[catalogue::kPurine], 5.4f);
    EXPECT_FALSE(egg.Missing || spinach.Missing || tea.Missing);
}

TEST(LoadIngredient, FoodWithoutCompositionIsMissingWithNoValues)
{
    recipetest::RecipeCatalogue cat;
    IngredientSlot slot;
    slot.Quantity = "100";
    slot.CarriedQuantity = "100";
    LoadIngredient(cat.groups, slot, "消えた食品", 0);
    EXPECT_EQ(slot.FoodName, "消えた食品");
    EXPECT_TRUE(slot.Missing);
    // A missing food keeps its name and typed Quantity but gets no values, and its CarriedQuantity
    // is cleared.
    EXPECT_EQ(slot.OneIcon, NutrientSet{});
    EXPECT_EQ(slot.Quantity, "100");
    EXPECT_EQ(slot.CarriedQuantity, "");

    // A name that would leave the group folder reads nothing.
    LoadIngredient(cat.groups, slot, "../卵", 0);
    EXPECT_TRUE(slot.Missing);
}

struct IngredientCase {
    const char* food;
    int group;
    const char* quantity;
    float energy, grams, purine;
};

// What one slot adds to the totals, computed by hand from the fixture.
TEST(ComputeTotals, EachQuantityAgainstHandComputedValues)
{
    recipetest::RecipeCatalogue cat;
    // The expected values follow from the fixture: one egg icon is 50 g and 80 kcal; one spinach
    // icon is 100 g, 20 kcal and 51 purine; one tea icon is 200 g, 2 kcal and 5.4 purine. For
    // example, 300 g of tea is 1.5 icons, which gives 3 kcal and 8.1 purine.
    const IngredientCase cases[] = {
        {"卵", 0, "150", 240, 150, 0},         // grams: 3 icons of 50 g
        {"卵", 0, "1/2", 40, 25, 0},           // half an icon
        {"卵", 0, "50%", 40, 25, 0},
        {"卵", 0, "50％", 40, 25, 0},
        {"卵", 0, "-15", 24, 15, 0},           // a spoon of 15 g
        {"卵", 0, "100+50", 240, 150, 0},      // an expression, as the quantity box leaves it
        {"卵", 0, "1/0", 0, 0, 0},
        {"卵", 0, "たくさん", 0, 0, 0},
        {"卵", 0, "", 0, 0, 0},
        {"ほうれん草", 6, "50", 10, 50, 25.5f},
        {"麦茶", 12, "1/2", 1, 100, 2.7f},      // half a serving
        {"麦茶", 12, "300", 3, 300, 8.1f},
        {"消えた食品", 0, "100", 0, 0, 0},
    };
    for (const auto& c : cases) {
        Recipe recipe;
        // Only slot 5 is filled, so the totals equal this slot's share alone.
        IngredientSlot& slot = recipe.Slots[5];
        // Normalizing first is why "100+50" counts as 150 g.
        slot.Quantity = NormalizeQuantity(c.quantity);
        LoadIngredient(cat.groups, slot, c.food, c.group);
        ComputeTotals(recipe);
        SCOPED_TRACE(std::string(c.food) + " " + c.quantity);
        EXPECT_NEAR(recipe.Totals[catalogue::kEnergy], c.energy, 1e-4);
        EXPECT_NEAR(recipe.Totals[catalogue::kWeight], c.grams, 1e-4);
        EXPECT_NEAR(recipe.Totals[catalogue::kPurine], c.purine, 1e-4);
    }
}

TEST(ComputeTotals, SumsTheSlotsAndNamesTheMissingOnes)
{
    recipetest::RecipeCatalogue cat;
    Recipe recipe;
    auto put = [&](int k, const char* food, int group, const char* quantity) {
        recipe.Slots[static_cast<size_t>(k)].Quantity = quantity;
        LoadIngredient(cat.groups, recipe.Slots[static_cast<size_t>(k)], food, group);
    };
    put(0, "卵", 0, "150");
    put(3, "消えた食品", 1, "200");
    put(9, "ほうれん草", 6, "50");
    put(17, "麦茶", 12, "1/2");
    put(12, "卵", 0, "");  // placed but no quantity yet: adds nothing

    // Only slot 3's food has no composition file, so its index is the one returned, and it adds
    // nothing to the totals.
    EXPECT_EQ(ComputeTotals(recipe), std::vector<int>{3});
    const NutrientSet& t = recipe.Totals;
    // Each total is the slots' one-icon values times their icon counts: 3 egg icons, half a
    // spinach icon and half a tea serving, so energy is 3×80 + 0.5×20 + 0.5×2.
    EXPECT_NEAR(t[catalogue::kEnergy], 240 + 10 + 1, 1e-4);
    EXPECT_NEAR(t[catalogue::kProtein], 18 + 1.1, 1e-4);
    EXPECT_NEAR(t[catalogue::kFat], 15 + 0.2, 1e-4);
    EXPECT_NEAR(t[catalogue::kCalcium], 75 + 24.5 + 2, 1e-4);
    EXPECT_NEAR(t[catalogue::kWeight], 150 + 50 + 100, 1e-4);
    EXPECT_NEAR(t[catalogue::kSalt], 0.6, 1e-5);
    EXPECT_NEAR(t[catalogue::kWater], 112.5 + 46 + 99.7, 1e-3);
    EXPECT_NEAR(t[catalogue::kPurine], 25.5 + 2.7, 1e-4);
}

TEST(Recipe, KeptIngredientsAndSlotEnergy)
{
    IngredientSlot slot;
    slot.FoodName = "卵";
    slot.OneIcon[catalogue::kEnergy] = 80;
    slot.OneIcon[catalogue::kWeight] = 50;
    // With a 50 g icon, 0.1 g is dropped and 0.2 g is kept. A zero fraction, an empty quantity and
    // an unreadable one are dropped, and a spoon is kept.
    const std::pair<const char*, bool> kept[] = {{"0.1", false}, {"0.2", true}, {"0/2", false}, {"1/2", true},
                                                 {"50%", true},  {"", false},   {"abc", false}, {"-15", true}};
    for (const auto& [quantity, keep] : kept) {
        slot.Quantity = quantity;
        EXPECT_EQ(KeepsIngredient(slot), keep) << quantity;
    }
    slot.Quantity = "150";
    // 150 g of a 50 g icon is 3 icons of 80 kcal.
    EXPECT_FLOAT_EQ(SlotEnergy(slot), 240);
    slot.OneIcon[catalogue::kWeight] = 0;  // counts per 100 g then
    // With no icon weight, 150 g is read as 1.5 times the icon's values: 1.5 × 80 = 120.
    EXPECT_FLOAT_EQ(SlotEnergy(slot), 120);
    slot.FoodName.clear();
    EXPECT_TRUE(slot.IsFree());
    EXPECT_FALSE(KeepsIngredient(slot));
}

}  // namespace
