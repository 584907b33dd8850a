#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CompositionFile.h"
#include "catalogue/NutrientSet.h"
#include "foundation/ProgramFolder.h"

namespace catalogue {

// The whole food composition table (日本食品標準成分表2020年版（八訂）, 文部科学省),
// shipped in the program folder as "FoodTable.txt": CP932 text with CR LF.
// Blank lines and lines starting with ";" are comments (the first one credits
// the table). Every other line is one food: a composition line, fields 0 to 19
// exactly as in the first line of a composition file, followed by two more
// fields, each field followed by ",":
//   0 food name (one the food-name checker accepts), 1 分量 g (100; for a drink
//   the grams of one serving), 2 群番: the group the food belongs to (0 to 17;
//   prepared dishes are in 献立, 副菜 or スープ as dishes of 100 g), 3 to 18
//   the values per 100 g, 13 重量 100, 19 ﾌﾟﾘﾝ empty (the group's default),
//   20 the table's food number (five digits, "01088"),
//   21 the table's own name ("こめ [水稲めし] 精白米 うるち米").
inline constexpr std::string_view kCompositionTableFileName = "FoodTable.txt";
inline constexpr int kTableFieldNumber = 20;
inline constexpr int kTableFieldTableName = 21;
inline constexpr int kTableFieldCount = 22;

struct TableFood {
    std::string number;          // the table's food number, five digits
    std::string tableName;       // the table's own name (UTF-8)
    int group = 0;               // the group it belongs to, 0 to 17
    CompositionLine composition; // fields 0 to 19, read for `group`
    // The food name and the table's name folded for the search
    // (foundation::FoldForSearch), made once when the table is read.
    std::string foldedName;
    std::string foldedTableName;

    // The food name (field 0, UTF-8).
    const std::string& Name() const { return composition.fields[kFieldName]; }
    // Values per 重量 (100 g), index i = field i + 3; purine is the default of
    // `group`.
    const NutrientSet& Values() const { return composition.values; }
};

// The first line of a composition file for `food` saved as `name` in `group`:
// the table's fields 1 and 3 to 19 byte for byte, with the name and the group
// number put in (so an empty purine field reads as the new group's default).
// No line end. The caller checks the name (FoodNameError) and the group.
std::string CompositionLineOf(const TableFood& food, std::string_view name, int group);

struct CompositionTable {
    std::vector<TableFood> foods; // in file order
    // One entry per line that was skipped or read with damage, in file order:
    // "<file>:<line>: <what>" (Japanese), for the log.
    std::vector<std::string> problems;

    // The food with that food number; nullptr when there is none.
    const TableFood* FindNumber(std::string_view number) const;
};

// Reads the table from the file's bytes; `fileLabel` names the file in the
// problems. Skipped (and listed in problems): a line of fewer than 22 fields,
// an empty name, a group that is not a whole number from 0 to 17, a food
// number that is not five digits or that an earlier line already has. A line
// with bytes that are not CP932 is read (they become U+FFFD) and listed.
// Numbers are read by the reading rule of composition lines (empty or
// non-numeric gives 0). Never throws on bad input.
CompositionTable ParseCompositionTable(std::string_view cp932, std::string_view fileLabel);

// Reads the table file; nullopt when it is missing or cannot be read.
[[nodiscard]] std::optional<CompositionTable> LoadCompositionTable(const std::filesystem::path& file);

// The table file of a program folder (found without regard to case).
std::filesystem::path CompositionTablePath(const foundation::ProgramFolder& folder);

// A table file read once and kept: it is read again only when another file is
// asked for or the file's size or modification time has changed, so that a
// search costs a look at the kept names, not a read of the whole file.
class CompositionTableCache final {
public:
    // The table of `file` as the file now stands; nullptr when it is missing
    // or cannot be read. The pointer is valid until the next call.
    const CompositionTable* Get(const std::filesystem::path& file);

private:
    std::filesystem::path m_file;
    std::optional<CompositionTable> m_table;
    std::uintmax_t m_size = 0;
    std::filesystem::file_time_type m_time{};
};

} // namespace catalogue
