#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/FoodGroup.h"
#include "foundation/UserInterface.h"
#include "recipes/Recipe.h"

namespace recipes {

// The dish file: the dish's composition file (its group folder, the dish name,
// ".txt"), CP932 text with CR LF line ends, written as
//
//   line 1       dish name, total weight, " g " (the dish's group with one blank
//                either side), the 17 totals; each of these 20 fields followed
//                by "," and written by the cell formatting rule (a zero total
//                is an empty field; 重量 repeats the total weight)
//   lines 2-19   one per ingredient slot 0 to 17: name "," quantity as typed ","
//                " g " for a kept ingredient, ",,," for any other slot
//   "[Recipi]"   only when the recipe text is not empty, then the text exactly
//                as typed (no line break is added after its end)
//
// Readers also take: any line beginning with "," as a free slot (the dish
// wizard writes ",0,0"); a "[Remarks]" section, whose lines are skipped up to a
// later "[Recipi]"; and a section line among the slot lines, which ends them.

// One ingredient line as read.
struct RecipeLine {
    std::string FoodName;  // empty for a free slot
    std::string Quantity;
    int Group = 0;

    bool operator==(const RecipeLine&) const = default;
};

// A dish file as read.
struct DishFileContent {
    std::string FirstLine;  // UTF-8, without line end; empty when missing
    std::array<RecipeLine, kIngredientCount> Lines;
    // The recipe text: every line of the "[Recipi]" section followed by CR LF.
    std::string Text;

    bool operator==(const DishFileContent&) const = default;
};

// Reads a dish file's bytes. Never fails: missing lines leave slots free,
// a missing group reads as 0 (a number outside -32768 to 32767 too), and
// bytes that are no CP932 read as U+FFFD.
DishFileContent ParseDishFile(std::string_view bytes);

// The bytes SaveRecipe writes for the recipe (its Totals as they stand).
// Line breaks of the text of any kind are written as CR LF; a comma in a
// quantity, which would shift the line's fields, is left out.
std::string DishFileBytes(const Recipe& recipe);

// A recipe loaded for the editor.
struct LoadedRecipe {
    Recipe recipe;  // slots filled (LoadIngredient) and totals computed
    // False when the dish file does not exist: the recipe is empty and a save
    // creates the file.
    bool fileExists = false;
    // False when the dish file exists but could not be read as a whole, or the
    // dish name is refused: the recipe is empty and must not be saved over
    // the stored one.
    bool readable = true;
    // Ingredients whose icon was not found, as log lines
    // "<dish> 内で <food> が見つかりません".
    std::vector<std::string> missingIcons;
};

// Reads the dish `dishName` of group `dishGroup` (13 to 21): its ingredient
// lines into the 18 slots (LoadIngredient; a slot whose grams of one icon are
// 0 takes 100), its recipe text, and the totals.
LoadedRecipe LoadRecipe(const catalogue::FoodGroups& groups, std::string_view dishName, int dishGroup);

// Computes the totals and writes the dish file atomically; a failed save
// leaves the stored file as it was. Messages through `dialogs`:
// "献立名がありません。" for an empty dish name, the name checker's message for a
// refused name, and "SaveRecipi_Open:" with the system's error text when the
// file cannot be written. Returns true when the file was written.
[[nodiscard]] bool SaveRecipe(const catalogue::FoodGroups& groups, Recipe& recipe, foundation::Dialogs& dialogs);

// The printable table of the recipe (UTF-8 lines): the header, a rule of 109
// "-", the dish's line, a rule, and one line per slot 0 to 17 (free ones too),
// with the values of each slot's quantity. Totals as they stand.
std::vector<std::string> DataFileLines(const Recipe& recipe);

// Writes DataFileLines to `path` (CP932, CR LF). On failure the message
// "MakeDataFile:" path, a blank and the system's error text; returns false.
[[nodiscard]] bool MakeDataFile(const std::filesystem::path& path, const Recipe& recipe,
                                foundation::Dialogs& dialogs);

}  // namespace recipes
