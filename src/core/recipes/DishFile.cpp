/*
 * Converts recipes to and from dish files and builds a printable nutrient table. ParseDishFile
 * splits CP932 bytes into a first line, up to 18 ingredient lines and the "[Recipi]" text.
 * LoadRecipe finds the file through the food groups, feeds those lines to LoadIngredient and
 * computes the totals from the slots. SaveRecipe checks the name, recomputes the totals and writes
 * DishFileBytes atomically, so the saved first line carries totals of the slots being saved.
 * DataFileLines and MakeDataFile lay out the same totals and each slot's scaled values in
 * right-aligned columns.
 */
#include "recipes/DishFile.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "catalogue/CompositionFile.h"
#include "catalogue/FoodName.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "foundation/Helpers.h"
#include "foundation/Numbers.h"

namespace recipes {
namespace {

constexpr std::string_view kRecipeSection = "[Recipi]";
constexpr std::string_view kRemarksSection = "[Remarks]";
constexpr std::string_view kDataFileHeader =
    "食材           分量 群 熱量  蛋白 脂質 炭水 ｶﾙｼｳ  鉄   Ａ   B1   B2    C  重量 繊維 塩分 ｶﾘｳ ｺﾚｽﾃ 水分 ﾌﾟﾘﾝ体";
// Each rule line of the printable table is this many "-" characters.
constexpr int kRuleWidth = 109;

bool isSectionLine(std::string_view line)
{
    return line == kRecipeSection || line == kRemarksSection;
}

int groupNumber(std::string_view field)
{
    // The field's leading number is rounded half to even; NaN or a value outside the 16-bit range
    // gives 0, e.g. " 13 " gives 13 and "99999" gives 0.
    double v = foundation::RoundEven(foundation::LeadingNumber(field));
    if (!(v >= -32768 && v <= 32767)) return 0;
    return static_cast<int>(v);
}

// " g ": a group number as the dish file writes it.
std::string groupField(int group)
{
    // For example, 13 is written as " 13 ".
    return " " + std::to_string(group) + " ";
}

std::string withoutCommas(std::string_view text)
{
    // A quantity such as "1,5" is stored as "15", so it cannot add a field to its line.
    std::string out;
    for (char c : text)
        if (c != ',') out += c;
    return out;
}

// Line breaks of any kind as CR LF.
std::string crLfText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 16);
    // CR LF stays a single break and a lone CR or LF each become CR LF, e.g. "a\rb\nc\r\n" becomes
    // "a\r\nb\r\nc\r\n".
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string rightAligned(std::string text, size_t width)
{
    // Only pads: a text longer than the width is kept whole and pushes the later columns to the
    // right.
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string systemError(int error)
{
    // An error code of 0 gives "unknown error" instead of the C library's text for 0.
    return error != 0 ? std::strerror(error) : "unknown error";
}

}  // namespace

DishFileContent ParseDishFile(std::string_view bytes)
{
    DishFileContent content;
    std::vector<std::string> lines = foundation::SplitLines(foundation::Cp932ToUtf8(bytes));
    size_t next = 0;
    // The first line, the dish's summary, is kept as it is and is not split into fields here.
    if (next < lines.size()) content.FirstLine = lines[next++];
    // Slot k takes the k-th line after the first, up to kIngredientCount of them; an empty or
    // comma-led line such as ",,," or ",0,0" uses up its slot but leaves it free.
    for (int k = 0; k < kIngredientCount && next < lines.size(); ++k) {
        const std::string& line = lines[next];
        // A file with fewer slot lines goes on with its sections.
        if (isSectionLine(line)) break;
        ++next;
        if (line.empty() || line[0] == ',') continue;
        RecipeLine& slot = content.Lines[static_cast<size_t>(k)];
        slot.FoodName = std::string(foundation::FieldAt(line, 0));
        slot.Quantity = std::string(foundation::FieldAt(line, 1));
        slot.Group = groupNumber(foundation::FieldAt(line, 2));
    }
    // Lines before any section header and every "[Remarks]" line are dropped; each recipe line
    // gets CR LF, so text saved without a final break reads back with one.
    enum class Section { None, Recipe, Remarks } section = Section::None;
    for (; next < lines.size(); ++next) {
        const std::string& line = lines[next];
        // A later "[Recipi]" header resumes collecting and appends to the text already read.
        if (line == kRecipeSection) {
            section = Section::Recipe;
        } else if (line == kRemarksSection) {
            section = Section::Remarks;
        } else if (section == Section::Recipe) {
            content.Text += line;
            content.Text += "\r\n";
        }
    }
    return content;
}

std::string DishFileBytes(const Recipe& recipe)
{
    const catalogue::NutrientSet& t = recipe.Totals;
    std::string first = recipe.DishName + ",";
    // Weight, then group, then each nutrient formatted by its own column's rule, so a zero total
    // becomes an empty field.
    first += foundation::CellText(t[catalogue::kWeight], catalogue::kFieldWeight) + ",";
    first += groupField(recipe.DishGroup) + ",";
    for (size_t i = 0; i < catalogue::kNutrientCount; ++i)
        first += foundation::CellText(t[i], static_cast<int>(i) + catalogue::kFirstNutrientField) + ",";
    std::vector<std::string> lines{first};
    for (const IngredientSlot& slot : recipe.Slots) {
        // Slots that are not kept still write ",,," so every slot line keeps its position when
        // read back.
        if (KeepsIngredient(slot))
            lines.push_back(slot.FoodName + "," + withoutCommas(slot.Quantity) + "," + groupField(slot.Group));
        else
            lines.emplace_back(",,,");
    }
    // The header is written only for non-empty text, and the text is converted to CR LF on its own
    // after the joined lines.
    if (!recipe.Text.empty()) lines.emplace_back(kRecipeSection);
    std::string bytes = foundation::Utf8ToCp932(foundation::JoinLinesCrLf(lines));
    bytes += foundation::Utf8ToCp932(crLfText(recipe.Text));
    return bytes;
}

LoadedRecipe LoadRecipe(const catalogue::FoodGroups& groups, std::string_view dishName, int dishGroup)
{
    LoadedRecipe loaded;
    Recipe& recipe = loaded.recipe;
    recipe.DishName = std::string(dishName);
    recipe.DishGroup = dishGroup;
    // An empty name gives an empty recipe with fileExists false and readable true.
    if (dishName.empty()) return loaded;
    std::filesystem::path file = groups.CompositionPath(catalogue::FoodRef{dishGroup, recipe.DishName});
    // A name and group with no composition path count as unreadable, so the caller must not save
    // over it.
    if (file.empty()) {
        loaded.readable = false;
        return loaded;
    }
    std::error_code ec;
    loaded.fileExists = std::filesystem::exists(file, ec);
    if (!loaded.fileExists) {
        // An error other than "no such file" is no proof that there is none.
        loaded.readable = !ec;
        return loaded;
    }
    // A directory or other non-regular entry at the path counts as unreadable, as does a failed
    // read.
    auto bytes = std::filesystem::is_regular_file(file, ec) ? foundation::ReadFileBytes(file) : std::nullopt;
    if (!bytes) {
        loaded.readable = false;
        return loaded;
    }
    DishFileContent content = ParseDishFile(*bytes);
    // File slot k fills recipe slot k, and free lines leave the recipe slot at its defaults.
    for (size_t k = 0; k < content.Lines.size(); ++k) {
        const RecipeLine& line = content.Lines[k];
        if (line.FoodName.empty()) continue;
        IngredientSlot& slot = recipe.Slots[k];
        slot.Quantity = line.Quantity;
        LoadIngredient(groups, slot, line.FoodName, line.Group);
        // A food whose one-icon weight is 0 is taken as 100 g per icon.
        if (slot.OneIcon[catalogue::kWeight] == 0) slot.OneIcon[catalogue::kWeight] = 100;
        std::filesystem::path icon = groups.IconPath(catalogue::FoodRef{line.Group, line.FoodName});
        // A missing icon does not stop loading; the slot stays filled and only a log line is
        // added, and an error from the check counts as missing.
        if (icon.empty() || !std::filesystem::is_regular_file(icon, ec))
            loaded.missingIcons.push_back(recipe.DishName + " 内で " + line.FoodName + " が見つかりません");
    }
    recipe.Text = content.Text;
    // The totals are recomputed from the loaded slots; the file's first line is not used for them.
    ComputeTotals(recipe);
    return loaded;
}

bool SaveRecipe(const catalogue::FoodGroups& groups, Recipe& recipe, foundation::Dialogs& dialogs)
{
    if (recipe.DishName.empty()) {
        dialogs.Message("献立名がありません。");
        return false;
    }
    // The name checker runs before any path lookup, so a refused name never reaches the file
    // system.
    if (auto error = catalogue::FoodNameError(recipe.DishName)) {
        dialogs.Message(*error);
        return false;
    }
    std::filesystem::path file = groups.CompositionPath(catalogue::FoodRef{recipe.DishGroup, recipe.DishName});
    if (file.empty()) {
        dialogs.Message("SaveRecipi_Open:" + recipe.DishName);
        return false;
    }
    // The totals are recomputed here so the written first line matches the slots being saved.
    ComputeTotals(recipe);
    const foundation::FileWrite written = foundation::WriteFileAtomically(file, DishFileBytes(recipe));
    if (!written) {
        dialogs.Message("SaveRecipi_Open:" + systemError(written.error));
        return false;
    }
    return true;
}

std::vector<std::string> DataFileLines(const Recipe& recipe)
{
    const catalogue::NutrientSet& t = recipe.Totals;
    // The loop covers the nutrient indexes below kPurine, and purine is written after it in a
    // 5-wide column without a trailing comma.
    constexpr int last = static_cast<int>(catalogue::kPurine);
    auto column = [](size_t i) { return static_cast<int>(i) + catalogue::kFirstNutrientField; };
    std::vector<std::string> lines{std::string(kDataFileHeader), std::string(kRuleWidth, '-')};

    std::string dish = foundation::SizeText(recipe.DishName, 7) + ",";
    dish += rightAligned(foundation::CellText(t[catalogue::kWeight], catalogue::kFieldWeight), 4) + ",";
    dish += rightAligned(std::to_string(recipe.DishGroup), 2) + ",";
    for (size_t i = 0; i < static_cast<size_t>(last); ++i) {
        // The total as a number: the shown text read back, so an empty cell is 0.
        double shown = foundation::LeadingNumber(foundation::CellText(t[i], column(i)));
        dish += rightAligned(foundation::NumberText(shown), 4) + ",";
    }
    dish += rightAligned(foundation::CellText(t[catalogue::kPurine], column(catalogue::kPurine)), 5);
    lines.push_back(dish);
    lines.emplace_back(kRuleWidth, '-');

    for (const IngredientSlot& slot : recipe.Slots) {
        // Ingredient lines leave the weight column as four blanks.
        std::string line = foundation::SizeText(slot.FoodName, 7) + ",    ,";
        line += rightAligned(std::to_string(slot.Group), 2) + ",";
        // Each shown value is the one-icon value times this factor, formatted by the column's
        // rule.
        float f = QuantityFactor(slot.Quantity, slot.OneIcon[catalogue::kWeight]);
        for (size_t j = 0; j < static_cast<size_t>(last); ++j)
            line += rightAligned(foundation::CellText(slot.OneIcon[j] * f, column(j)), 4) + ",";
        line += rightAligned(foundation::CellText(slot.OneIcon[catalogue::kPurine] * f, column(catalogue::kPurine)), 5);
        lines.push_back(line);
    }
    return lines;
}

bool MakeDataFile(const std::filesystem::path& path, const Recipe& recipe, foundation::Dialogs& dialogs)
{
    // errno is cleared first so a failure that sets no error code reports "unknown error", not an
    // earlier code.
    errno = 0;
    if (!foundation::WriteTextLines(path, DataFileLines(recipe))) {
        dialogs.Message("MakeDataFile:" + path.string() + " " + systemError(errno));
        return false;
    }
    return true;
}

}  // namespace recipes
