#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/FoodGroup.h"
#include "catalogue/NutrientSet.h"

namespace recipes {

// A dish (a food of the groups 13 to 21) is built from up to 18 ingredients,
// standard foods with quantities, and a free recipe text. Its composition file,
// the dish file, holds them after its first line (see DishFile.h).

constexpr int kIngredientCount = 18;

// One of the 18 ingredient positions of a recipe.
struct IngredientSlot {
    std::string FoodName;  // empty = a free slot; its other fields mean nothing
    int Group = 0;         // the ingredient's food group (0 to 12 for standard foods)
    // What the user typed: grams ("150"), a fraction of one icon ("1/2") or a
    // percentage of one icon ("50%", "50％"). See QuantityFactor.
    std::string Quantity;
    // The quantity that came with a drag from another slot.
    std::string CarriedQuantity;
    // The values of one icon's portion of the food (NutrientSet order); value
    // kWeight is the grams of one icon.
    catalogue::NutrientSet OneIcon;
    // The food's composition file could not be read (the food was renamed or
    // deleted): the slot keeps its line but adds nothing to the totals.
    bool Missing = false;

    bool IsFree() const { return FoodName.empty(); }
};

// A recipe in memory.
struct Recipe {
    std::string DishName;
    int DishGroup = -1;  // 13 to 21
    std::array<IngredientSlot, kIngredientCount> Slots;
    // The recipe text, UTF-8, lines separated by CR LF.
    std::string Text;
    // The 17 totals (NutrientSet order) as ComputeTotals last computed them;
    // value kWeight is the weight of the recipe in grams.
    catalogue::NutrientSet Totals;
};

// Fills a slot with a food: its name and group, and the values of one icon of
// it from its composition file (the portion rule for an amount of 1). An empty
// name frees the slot. A food whose composition file cannot be read gets all
// values 0 and is marked Missing. The quantity texts are left as they are.
void LoadIngredient(const catalogue::FoodGroups& groups, IngredientSlot& slot, std::string_view name, int group);

// The number of icon portions a quantity text stands for:
//   "a/b"          a divided by b ("1/2" is half an icon); each part must be
//                  a number, blanks around it allowed; 0 when either part is
//                  no number or b is 0
//   "50%", "50％"  the leading number divided by 100
//   otherwise      grams: the leading number divided by `gramsOfOneIcon`; a
//                  negative number is a spoon of that many grams (its absolute
//                  value); 0 when `gramsOfOneIcon` is 0 or less
// A text that is no number gives 0. Single precision, as the values are.
float QuantityFactor(std::string_view text, float gramsOfOneIcon);

// True when SaveRecipe keeps the slot: a food name and a quantity whose leading
// number (without its sign) is greater than 0.1.
bool KeepsIngredient(const IngredientSlot& slot);

// The values slot k adds to the totals: one icon's values times the factor of
// its quantity; all 0 for a free slot, an empty quantity or a Missing food.
catalogue::NutrientSet IngredientValues(const IngredientSlot& slot);

// Recomputes recipe.Totals: the sum of IngredientValues over the 18 slots.
// Returns the numbers (0 to 17) of the filled slots left out because their
// food is Missing, in slot order.
std::vector<int> ComputeTotals(Recipe& recipe);

// Energy (kcal) of a slot for its tooltip: one icon's energy times the leading
// number of its quantity divided by the grams of one icon (by 100 when those
// are 0).
float SlotEnergy(const IngredientSlot& slot);

// A quantity as the user may type it, made ready for QuantityFactor:
// full-width letters, digits, signs and blanks become their narrow forms; then
// an arithmetic expression without "/" and "%" ("100+50", "2*75") is replaced by
// its value ("150"). Fractions, percentages, plain numbers and texts that are
// no expression are returned narrowed but otherwise unchanged.
std::string NormalizeQuantity(std::string_view text);

}  // namespace recipes
