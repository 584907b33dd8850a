/*
 * Reads the shipped composition table into memory and keeps it between calls.
 * ParseCompositionTable decodes the CP932 bytes to UTF-8, splits the text into lines, checks each
 * food line field by field, and builds one TableFood for each accepted line; each skipped or
 * damaged line goes into problems. LoadCompositionTable feeds it a file's bytes.
 * CompositionTableCache::Get reloads through LoadCompositionTable only when the path, size or
 * modification time differs from the kept copy. CompositionLineOf turns a loaded food back into a
 * composition line for saving under a new name and group.
 */
#include "catalogue/CompositionTable.h"

#include <algorithm>
#include <unordered_set>

#include "catalogue/FoodGroup.h"
#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "foundation/KanaFold.h"

namespace catalogue {
namespace {

// The UTF-8 bytes of U+FFFD, which decoding leaves where a byte was not CP932; finding them in a
// decoded line is how damage is reported.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
constexpr int kLastTableGroup = kFirstUserGroup - 1; // スープ: user groups hold no table food

bool allDigits(std::string_view text)
{
    // An empty string is not all digits, so a blank field fails every check built on this.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view trimBlanks(std::string_view text)
{
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // Keeps the text from the first to the last non-blank; only the ASCII space counts as blank,
    // not tabs or the full-width space. An empty or all-blank text gives an empty view.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The group of field 2: a whole number from 0 to 17 (blanks around it allowed).
std::optional<int> groupOf(std::string_view field)
{
    std::string_view digits = trimBlanks(field);
    // At most two digits keeps std::stoi far from overflow; "07" reads as 7 and " 17 " as 17,
    // while 18 and above are refused below.
    if (!allDigits(digits) || digits.size() > 2)
        return std::nullopt;
    int group = std::stoi(std::string(digits));
    if (group > kLastTableGroup)
        return std::nullopt;
    return group;
}

} // namespace

std::string CompositionLineOf(const TableFood& food, std::string_view name, int group)
{
    std::string line(name);
    // Example: name "ごはん" and group 15 give "ごはん,<field 1>,15," followed by each later composition
    // field with its comma; the table's own field 2 is not copied.
    line += ',' + food.composition.fields[kFieldPortion] + ',' + std::to_string(group) + ',';
    for (int field = kFirstNutrientField; field < kCompositionFieldCount; ++field)
        line += food.composition.fields[field] + ',';
    return line;
}

const TableFood* CompositionTable::FindNumber(std::string_view number) const
{
    // A linear search; food numbers are unique after parsing, so the first match is the only one.
    auto it = std::find_if(foods.begin(), foods.end(), [&](const TableFood& f) { return f.number == number; });
    return it == foods.end() ? nullptr : &*it;
}

CompositionTable ParseCompositionTable(std::string_view cp932, std::string_view fileLabel)
{
    CompositionTable table;
    // Line ends are single bytes that no double-byte character contains, so
    // decoding first and splitting after cannot join or split a character.
    std::vector<std::string> lines = foundation::SplitLines(foundation::Cp932ToUtf8(cp932));
    table.foods.reserve(lines.size());
    std::unordered_set<std::string> numbers;
    numbers.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Lines are counted from 1 over every line, comments and blank ones included, so the
        // number in a problem matches the file; only a ';' in the very first byte makes a comment.
        if (trimBlanks(line).empty() || line.front() == ';')
            continue;
        auto problem = [&](std::string_view what) {
            table.problems.push_back(std::string(fileLabel) + ":" + std::to_string(i + 1) + ": " + std::string(what));
        };
        std::vector<std::string_view> fields = foundation::SplitFields(line);
        if (fields.size() < static_cast<size_t>(kTableFieldCount)) {
            problem("項目が22個ありません");
            continue;
        }
        if (trimBlanks(fields[kFieldName]).empty()) {
            problem("食品名がありません");
            continue;
        }
        std::optional<int> group = groupOf(fields[kFieldGroup]);
        if (!group) {
            problem("群番が0から17の整数ではありません");
            continue;
        }
        std::string number(trimBlanks(fields[kTableFieldNumber]));
        if (number.size() != 5 || !allDigits(number)) {
            problem("食品番号が5桁の数字ではありません");
            continue;
        }
        // A number is recorded only after the earlier checks pass, so a line skipped for another
        // reason does not shut out a later line with the same number.
        if (!numbers.insert(number).second) {
            problem("食品番号 " + number + " は前の行にもあります");
            continue;
        }
        // Damage is reported but the food is still read; the checks above run first, so a skipped
        // line reports only its first failure.
        if (line.find(kReplacementCharacter) != std::string::npos)
            problem("CP932として読めないバイトがあります(読み込みました)");

        TableFood food;
        food.number = std::move(number);
        food.tableName = std::string(trimBlanks(fields[kTableFieldTableName]));
        food.group = *group;
        // Fields 0 to 19 with the comma after field 19 make the composition line.
        size_t end = 0;
        // Example: fields "a", "100", "0" add 2 + 4 + 2 = 8, the length of "a,100,0,"; after the
        // last composition field, end stops just past its comma and fields 20 and 21 are left out.
        for (int f = 0; f < kCompositionFieldCount; ++f)
            end += fields[f].size() + 1;
        // The group read from field 2 is passed in so that an empty purine field takes that
        // group's default.
        food.composition = ParseCompositionLine(std::string_view(line).substr(0, end), food.group);
        // Folding once per food here lets a search compare kept strings instead of folding every
        // name on each search.
        food.foldedName = foundation::FoldForSearch(food.Name());
        food.foldedTableName = foundation::FoldForSearch(food.tableName);
        table.foods.push_back(std::move(food));
    }
    return table;
}

std::optional<CompositionTable> LoadCompositionTable(const std::filesystem::path& file)
{
    auto bytes = foundation::ReadFileBytes(file);
    if (!bytes)
        return std::nullopt;
    // The path's string names the file in every problem line.
    return ParseCompositionTable(*bytes, file.string());
}

std::filesystem::path CompositionTablePath(const foundation::ProgramFolder& folder)
{
    return folder.File(kCompositionTableFileName);
}

const CompositionTable* CompositionTableCache::Get(const std::filesystem::path& file)
{
    std::error_code ec;
    // Any error from the size or time check drops the kept table, so a file that has vanished is
    // never served from memory.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The time is read only when the size was read, so ec holds the first failure of the two.
    const std::filesystem::file_time_type time = ec ? std::filesystem::file_time_type{}
                                                    : std::filesystem::last_write_time(file, ec);
    if (ec) {
        m_table.reset();
        return nullptr;
    }
    // A failed load leaves m_table empty, so the next call reads again even when nothing changed.
    // A reload replaces the table that an earlier returned pointer pointed into.
    if (!m_table || file != m_file || size != m_size || time != m_time) {
        m_table = LoadCompositionTable(file);
        m_file = file;
        m_size = size;
        m_time = time;
    }
    return m_table ? &*m_table : nullptr;
}

} // namespace catalogue
