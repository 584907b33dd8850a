/*
 * Checks that a dish file survives a read, an editor-style write and a second read. It parses the
 * bytes, rebuilds the Recipe the editor would hold with recipeOf, writes it, and parses the
 * result. It then compares the slots one by one, then the text, then whether a second write gives
 * the same bytes.
 */
#include "recipes/fuzz/DishFileRoundTrip.h"

#include "catalogue/CompositionFile.h"
#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "recipes/DishFile.h"

namespace recipes {
namespace {

// What a text becomes once written as CP932 and read again.
std::string throughCp932(const std::string& text)
{
    return foundation::Cp932ToUtf8(foundation::Utf8ToCp932(text));
}

// Copies the dish name, group, slot lines and text of a parsed file into a Recipe. The group is
// taken from the parsed composition fields of the first line.
Recipe recipeOf(const DishFileContent& content)
{
    Recipe recipe;
    recipe.DishName = std::string(foundation::FieldAt(content.FirstLine, 0));
    catalogue::CompositionLine first = catalogue::ParseCompositionLine(content.FirstLine, 13);
    double group = first.Number(catalogue::kFieldGroup);
    // A group outside the signed 16-bit range becomes 0: 40000 gives 0, while -5 stays -5.
    recipe.DishGroup = group >= -32768 && group <= 32767 ? static_cast<int>(group) : 0;
    // The editor recomputes the totals from the ingredients; the stored ones
    // are never read back, so they take no part here.
    for (size_t k = 0; k < content.Lines.size(); ++k) {
        recipe.Slots[k].FoodName = content.Lines[k].FoodName;
        recipe.Slots[k].Quantity = content.Lines[k].Quantity;
        recipe.Slots[k].Group = content.Lines[k].Group;
    }
    recipe.Text = content.Text;
    return recipe;
}

}  // namespace

std::string CheckDishFileRoundTrip(std::string_view bytes)
{
    DishFileContent read = ParseDishFile(bytes);
    Recipe recipe = recipeOf(read);
    std::string written = DishFileBytes(recipe);
    DishFileContent again = ParseDishFile(written);

    for (size_t k = 0; k < read.Lines.size(); ++k) {
        RecipeLine expected;
        // A slot the writer drops is expected back as a default RecipeLine. A kept slot is
        // expected as it was read, with its food name and quantity passed through CP932.
        if (KeepsIngredient(recipe.Slots[k])) {
            expected = read.Lines[k];
            expected.FoodName = throughCp932(expected.FoodName);
            expected.Quantity = throughCp932(expected.Quantity);
        }
        const RecipeLine& got = again.Lines[k];
        if (!(got == expected))
            return "slot " + std::to_string(k) + ": \"" + expected.FoodName + "," + expected.Quantity + "," +
                   std::to_string(expected.Group) + "\" came back as \"" + got.FoodName + "," + got.Quantity + "," +
                   std::to_string(got.Group) + "\"";
    }
    if (again.Text != throughCp932(read.Text)) return "the recipe text changed";
    // Writing the second reading must reproduce the first write byte for byte.
    if (DishFileBytes(recipeOf(again)) != written) return "a second write gave other bytes";
    return {};
}

}  // namespace recipes
