#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/OleDate.h"
#include "diary/DetroitGrid.h"

namespace exports {

// The days of a period as a CSV table for spreadsheet programs: UTF-8 with a
// byte-order mark, CR LF line ends, fields quoted when they hold a comma, a
// quote or a line break. One row per recorded day:
//
//   日付 (yyyy-mm-dd), 体重 (kg), 体脂肪率 (%), 摂取, 運動, 日常, 収支 (kcal),
//   the 17 nutrient totals of the meal lines in composition order,
//   日記 (the diary line)
//
// and, when foods are asked for, the columns 区分 (1日, or the meal), 食品 and
// 分量 after the date, with one row per food eaten after its day's row (its
// nutrients in the nutrient columns, the other day values left empty).
// Weight, intake, exercise, daily activity, balance and diary are those the
// diary grid shows for the day (diary::DetroitRowOf); a weight or body fat of 0
// (not recorded) is an empty cell. Days without a record file and damaged
// files get no row: they are listed in the result.

struct ExportOptions {
    foundation::OleDate From = 0;  // first day (its time of day is ignored)
    foundation::OleDate To = 0;    // last day, inclusive; From and To may come in either order
    bool Foods = false;            // a row per food eaten as well
};

// A day file that was not exported, and why (Japanese, for the user).
struct DamagedDay {
    foundation::OleDate Day = 0;
    std::filesystem::path File;
    std::string Reason;
};

struct DayCsv {
    std::string Bytes;                           // the whole file, byte-order mark first
    int DayRows = 0;                             // days written
    int FoodRows = 0;                            // foods written
    std::vector<foundation::OleDate> Unrecorded; // days without a record file, in order
    std::vector<DamagedDay> Damaged;             // in day order
};

// Longest period one export covers (days).
constexpr int kMaxExportDays = 36600;

// Why the bytes of a day file cannot be trusted, or nullopt when they are
// whole: bytes that are not Shift_JIS text, or control characters; no head
// line; a head line of fewer than 22 fields or with a number field holding
// something else; no "[Meal]" section or fewer than 48 meal lines; a food
// line whose group or nutrients are not numbers; a file cut off in the middle
// of its last line; a section the diary grid does not know.
std::optional<std::string> DayFileDamage(std::string_view bytes);

// The header row's fields.
std::vector<std::string> CsvHeader(bool foods);

// Reads the record files of the period from the data folder and builds the
// table. Never fails: unreadable files are listed as damaged. A period longer
// than kMaxExportDays is cut to its first kMaxExportDays days.
DayCsv BuildDayCsv(const std::filesystem::path& dataFolder, const ExportOptions& options,
                   const diary::DetroitPlan& plan);

// One CSV field: quoted (quotes doubled) when it holds a comma, a quote, CR or
// LF; a text that is not a number and starts with "=", "+", "-" or "@" gets a
// leading "'" so that a spreadsheet shows it instead of running it as a formula.
std::string CsvField(std::string_view text);

// Writes the bytes atomically; false when the file could not be written (the
// old file, if any, is then untouched).
[[nodiscard]] bool WriteCsvFile(const std::filesystem::path& file, std::string_view bytes);

// The message shown after an export: what was written, and the days left out
// with the names of the damaged files (at most `listed` of them, then a count).
std::string ExportReport(const DayCsv& csv, const std::filesystem::path& file, std::size_t listed = 10);

}  // namespace exports
