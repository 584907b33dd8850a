#include "catalogue/CompositionFile.h"

#include <optional>
#include <system_error>
#include <vector>

#include "catalogue/FoodName.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "foundation/Helpers.h"
#include "foundation/Numbers.h"

namespace catalogue {
namespace {

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The end of the first line in raw bytes, and where the second line starts.
struct FirstLineBounds {
    size_t end;
    size_t rest;
};

FirstLineBounds firstLineBounds(std::string_view bytes)
{
    size_t end = bytes.find_first_of("\r\n");
    if (end == std::string_view::npos)
        return {bytes.size(), bytes.size()};
    size_t rest = end + 1;
    if (bytes[end] == '\r' && rest < bytes.size() && bytes[rest] == '\n')
        ++rest;
    return {end, rest};
}

std::string folderText(const std::filesystem::path& folder)
{
    return (folder / "").string();
}

// A dish's first line scaled from the dish's 重量 to 100 g for a standard
// group; nullopt (copy unchanged) when the 重量 is 0 or empty.
std::optional<std::string> dishToStandard(const CompositionLine& dish, std::string_view name, int target)
{
    double weight = dish.Number(kFieldWeight);
    if (weight == 0)
        return std::nullopt;
    double f = 100 / weight;
    std::string line(name);
    if (target == kDrinkGroup) {
        // A drink keeps the dish's 分量 as its serving weight.
        line += "," + dish.fields[kFieldPortion] + "," + std::to_string(target) + ",";
    } else {
        line += ", 100, " + std::to_string(target) + ", ";
    }
    for (int field = 3; field <= 12; ++field)
        line += foundation::CellText(dish.Number(field) * f, field) + ",";
    line += "100,";
    if (target != kDrinkGroup) {
        // Fibre and salt travel too; the fields after them are dropped, so the
        // purine reads as the new group's default.
        for (int field = 14; field <= 15; ++field)
            line += foundation::FormatSingle(foundation::ToSingle(dish.Number(field) * f), "0.0") + ",";
    }
    return line;
}

// A standard food's first line turned into a dish line of 献立 whose weight is
// the sum of the recipe quantities (field 1 of lines 2 to 18); empty when
// there are no quantities.
std::string standardToSetMenu(const CompositionLine& food, const std::vector<std::string>& lines, std::string_view name,
                              int source, foundation::Dialogs& dialogs)
{
    double total = 0;
    for (size_t i = 1; i < lines.size() && i <= 17; ++i) {
        auto pieces = foundation::SplitFields(lines[i]);
        if (pieces.size() > 1)
            total += foundation::LeadingNumber(pieces[1]);
    }
    if (total == 0) {
        dialogs.Message("レシピがありません。このファイルは" + std::string(GroupCaption(kSetMenuGroup)) +
                        "へ移動できません。");
        return {};
    }
    // A drink's values are per 100 g. For the other standard groups the values
    // refer to the food's 重量 (100 g when it is empty, as in the portion rule),
    // so they are scaled by total / 重量 and the 重量 becomes the total weight;
    // for ordinary per-100 g data both ways give the same line.
    double weight = food.Number(kFieldWeight);
    if (source != kDrinkGroup && weight == 0)
        weight = 100;
    double factor = source == kDrinkGroup ? total / 100 : total / weight;
    std::string line(name);
    line += "," + foundation::FormatNumber(total, "0") + "," + std::to_string(kSetMenuGroup) + ",";
    for (int field = 3; field <= 19; ++field) {
        double value = food.values[field - kFirstNutrientField] * factor;
        if (field == kFieldWeight && source != kDrinkGroup)
            value = total;
        line += foundation::CellText(value, field) + ",";
    }
    return line;
}

} // namespace

float DefaultPurine(int group)
{
    switch (group) {
    case 2:
        return 5.7f; // 乳製品
    case 3:
        return 138; // 魚介
    case 4:
        return 117; // 肉類
    case 5:
        return 45; // 豆製品
    case 6:
        return 47; // 野菜
    case 9:
        return 36; // 穀類
    case 12:
        return 2.7f; // 飲料
    default:
        return 0;
    }
}

double CompositionLine::Number(int field) const
{
    if (field < 0 || field >= kCompositionFieldCount)
        return 0;
    return foundation::LeadingNumber(fields[field]);
}

CompositionLine ParseCompositionLine(std::string_view line, int group)
{
    CompositionLine result;
    // A lone blank is what some writers leave for an unregistered food.
    if (isBlank(line))
        return result;
    auto pieces = foundation::SplitFields(line);
    result.present = true;
    result.fieldCount = static_cast<int>(pieces.size());
    for (size_t i = 0; i < pieces.size() && i < result.fields.size(); ++i)
        result.fields[i] = pieces[i];
    for (int field = kFirstNutrientField; field < kCompositionFieldCount; ++field)
        result.values[field - kFirstNutrientField] = foundation::ToSingle(result.Number(field));
    if (isBlank(result.fields[kFieldPurine])) {
        result.values[kPurine] = DefaultPurine(group);
        result.purineDefaulted = true;
    }
    return result;
}

CompositionLine ReadCompositionFile(const std::filesystem::path& file, int group)
{
    if (file.empty())
        return {};
    auto bytes = foundation::ReadFileBytes(file);
    if (!bytes)
        return {};
    std::string_view raw(*bytes);
    return ParseCompositionLine(foundation::Cp932ToUtf8(raw.substr(0, firstLineBounds(raw).end)), group);
}

CompositionLine ReadComposition(const FoodGroups& groups, const FoodRef& food)
{
    return ReadCompositionFile(groups.CompositionPath(food), food.group);
}

std::string CompositionLineText(const CompositionFields& fields)
{
    std::string line;
    for (int field = 0; field < kCompositionFieldCount; ++field) {
        line += foundation::CellText(fields[field], field);
        line += ',';
    }
    return line;
}

std::string CompositionLineText(std::string_view name, double portion, int group, const NutrientSet& values)
{
    std::string line(name);
    line += ',' + foundation::CellText(portion, kFieldPortion) + ',' + foundation::CellText(group, kFieldGroup) + ',';
    for (int field = kFirstNutrientField; field < kCompositionFieldCount; ++field)
        line += foundation::CellText(values[field - kFirstNutrientField], field) + ',';
    return line;
}

bool WriteCompositionLine(const std::filesystem::path& file, std::string_view line)
{
    if (file.empty() || line.find_first_of("\r\n") != std::string_view::npos)
        return false;
    std::string rest;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        // An existing file that cannot be read is left alone: its recipe lines
        // would be lost.
        auto bytes = foundation::ReadFileBytes(file);
        if (!bytes)
            return false;
        rest = bytes->substr(firstLineBounds(*bytes).rest);
    } else if (ec) {
        return false;
    }
    return foundation::WriteFileAtomically(file, foundation::Utf8ToCp932(line) + "\r\n" + rest);
}

bool WriteCompositionLine(const FoodGroups& groups, const FoodRef& food, std::string_view line)
{
    // A written name must make a usable field and file name, as a new one.
    return WriteCompositionLine(FoodFilePath(groups.Folder(food.group), food.name, ".txt"), line);
}

bool FoodExists(const std::filesystem::path& groupFolder, std::string_view name)
{
    std::error_code ec;
    for (std::string_view extension : {".ico", ".txt"}) {
        std::filesystem::path file = FoodFilePath(groupFolder, name, extension);
        if (!file.empty() && std::filesystem::exists(file, ec))
            return true;
    }
    return false;
}

float FoodEnergyOf(const FoodGroups& groups, std::string_view name, int group)
{
    CompositionLine line = ReadComposition(groups, FoodRef{group, std::string(name)});
    return line.fieldCount < 4 ? 0.0f : line.values[kEnergy];
}

float FoodEnergyOf(const foundation::ProgramFolder& folder, std::string_view name, int group)
{
    return FoodEnergyOf(FoodGroups(folder), name, group);
}

bool ConvertFoodFile(const FoodGroups& groups, std::string_view name, int source, int target,
                     foundation::Dialogs& dialogs)
{
    if (!IsValidGroup(source) || !IsValidGroup(target) || source == target)
        return false;
    if (auto error = FoodNameError(name)) {
        dialogs.Message(*error);
        return false;
    }
    std::filesystem::path sourceFolder = groups.Folder(source);
    std::filesystem::path targetFolder = groups.Folder(target);
    std::filesystem::path targetFile = FoodFilePath(targetFolder, name, ".txt");

    auto bytes = foundation::ReadFileBytes(FoodFilePath(sourceFolder, name, ".txt"));
    if (!bytes) {
        dialogs.Message(folderText(sourceFolder) + std::string(name) + ".txt が見つかりません。");
        return false;
    }

    // Every later line (the recipe and its text) is carried over byte for byte,
    // however many there are.
    std::string_view raw(*bytes);
    FirstLineBounds bounds = firstLineBounds(raw);
    CompositionLine first = ParseCompositionLine(foundation::Cp932ToUtf8(raw.substr(0, bounds.end)), source);

    std::optional<std::string> converted; // nullopt: the file is copied unchanged
    if (IsDishGroup(source) && IsStandardGroup(target)) {
        converted = dishToStandard(first, name, target);
    } else if (IsStandardGroup(source) && target == kSetMenuGroup) {
        converted =
            standardToSetMenu(first, foundation::SplitLines(foundation::Cp932ToUtf8(raw)), name, source, dialogs);
    }
    if (converted && converted->empty()) {
        dialogs.Message("データ変換でエラーがありました。");
        return false;
    }

    std::string content =
        converted ? foundation::Utf8ToCp932(*converted) + "\r\n" + std::string(raw.substr(bounds.rest)) : *bytes;
    if (!foundation::WriteFileAtomically(targetFile, content)) {
        dialogs.Message(folderText(targetFolder) + std::string(name) + ".dat が書けません。");
        return false;
    }
    return true;
}

} // namespace catalogue
