/*
 * Supports the composition registration window: header labels, loading the cells from the food's
 * composition file, the prompt line, evaluating a typed expression, the left limit of the cursor,
 * and saving. Saving checks the trimmed name. It may set the weight cell, then joins the trimmed,
 * comma-free cells into one comma-terminated line for WriteCompositionLine.
 */
#include "catalogue/Registration.h"

#include <algorithm>

#include "catalogue/CompositionFile.h"
#include "catalogue/FoodGroup.h"
#include "catalogue/FoodName.h"
#include "foundation/Fields.h"
#include "foundation/Helpers.h"
#include "foundation/Numbers.h"
#include "services/Expression.h"

namespace catalogue {
namespace {

// Field i labels cell i; field 0 is replaced by "食品名" in RegistrationHeader. The leading blanks of
// some labels stay in the label.
constexpr std::string_view kHeaderList =
    "食品,分量,群番,ｶﾛﾘｰ,蛋白,脂質,炭水,ｶﾙｼｳ, 鉄, A, B1, B2, C,重量,繊維,塩分,ｶﾘｳﾑ,ｺﾚｽﾃ,水分, ﾌﾟﾘﾝ,";

// Trims only ASCII spaces; a text of only spaces gives an empty string.
std::string trimmed(std::string_view text)
{
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

std::string_view RegistrationHeader(int cell)
{
    if (cell == 0) return "食品名";
    // A negative cell is clamped to 0 and so gets field 0 of the list.
    return foundation::FieldAt(kHeaderList, static_cast<size_t>(std::max(cell, 0)));
}

RegistrationCells LoadRegistrationCells(const std::filesystem::path& file, std::string_view foodName)
{
    RegistrationCells cells;
    CompositionLine line = ReadCompositionFile(file, 0);
    if (!line.present) {
        cells[0] = std::string(foodName);
        return cells;
    }
    // The line with one "," appended fills cells 0 to (pieces - 3).
    int filled = std::min(line.fieldCount - 1, kRegistrationCellCount);
    // Each field goes through CellText with its index, so the formatting can depend on the column.
    for (int i = 0; i < filled; ++i)
        cells[static_cast<size_t>(i)] = foundation::CellText(line.fields[static_cast<size_t>(i)], i);
    return cells;
}

std::string RegistrationPrompt(std::string_view foodName, int group)
{
    std::string name(foodName);
    if (group == kVegetableGroup) return name + "(野菜)  可食部100gあたりの成分を記入してください。";
    if (group == kDrinkGroup)
        return name + "(飲料)  可食部100gあたりの成分を記入し、分量欄にアイコン１個あたりの重量を記入してください。";
    return name + "(" + std::string(GroupCaption(group)) +
           ")  可食部100gあたりの成分を記入してください。25*0.8 のように数式で入力することも可能です。";
}

std::string EvaluateCellText(std::string_view text)
{
    return foundation::SingleText(services::EvaluateExpression(text));
}

int LeftmostCell(int group)
{
    // A drink's portion cell is editable, so the cursor can reach it; other groups stop at the
    // first value cell.
    return group == kDrinkGroup ? kFieldPortion : kFirstValueCell;
}

RegistrationSaveResult SaveRegistration(const std::filesystem::path& groupFolder, RegistrationCells& cells,
                                        foundation::Dialogs& dialogs)
{
    RegistrationSaveResult result;
    // The name is trimmed before the checks, so a name of only spaces is NoName.
    std::string name = trimmed(cells[0]);
    if (name.empty()) {
        dialogs.Message("食品名が入力されていません。");
        result.outcome = RegistrationSave::NoName;
        return result;
    }
    if (auto error = FoodNameError(name)) {
        dialogs.Message(*error);
        result.outcome = RegistrationSave::BadName;
        return result;
    }
    result.file = FoodFilePath(groupFolder, name, ".txt");
    // Example: cell 2 "5" and cell 13 empty or "0" give "100". The change is made in `cells`, so
    // the caller sees it.
    if (foundation::LeadingNumber(cells[kFieldWeight]) == 0 && foundation::LeadingNumber(cells[kFieldGroup]) < 13)
        cells[kFieldWeight] = "100";
    std::string line;
    // Commas are dropped so each cell stays one field: "1,5" is written as "15,".
    for (const std::string& cell : cells) {
        for (char c : trimmed(cell))
            if (c != ',') line += c;
        line += ',';
    }
    // result.file is set before the write, so a failure still reports the path.
    result.outcome = WriteCompositionLine(result.file, line) ? RegistrationSave::Written : RegistrationSave::Failed;
    return result;
}

}  // namespace catalogue
