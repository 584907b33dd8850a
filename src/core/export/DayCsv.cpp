/*
 * Builds a CSV export of day records. BuildDayCsv walks each day from the earlier to the later
 * option date, capped at kMaxExportDays, and sorts each day into unrecorded (no file), damaged
 * (unreadable or rejected by DayFileDamage, with a Japanese reason) or exported. An exported file
 * is parsed twice from the same bytes: by the diary row reader for weight, energy and diary, and
 * by the day record parser for body fat, nutrient totals and food slots. Each exported day gives
 * one day row and, when foods are asked for, one row per used slot. The text starts with a UTF-8
 * byte order mark and ends rows in CR LF.
 */
#include "export/DayCsv.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "catalogue/NutrientSet.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "foundation/Numbers.h"
#include "meals/DayRecord.h"
#include "meals/DayRecordFile.h"

namespace exports {
namespace {

using foundation::OleDate;

// Marks the text as UTF-8 for spreadsheet programs that would otherwise guess the encoding.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// The nutrient columns: title with unit, and the format of the values.
struct NutrientColumn {
    std::string_view Title;
    std::string_view Pattern;
};
// appendNutrients pairs value i of a NutrientSet with entry i, so this order must follow the
// catalogue's nutrient indices.
constexpr std::array<NutrientColumn, catalogue::kNutrientCount> kNutrientColumns = {{
    {"エネルギー(kcal)", "0"},
    {"たんぱく質(g)", "0.0"},
    {"脂質(g)", "0.0"},
    {"炭水化物(g)", "0.0"},
    {"カルシウム(mg)", "0"},
    {"鉄(mg)", "0.0"},
    {"ビタミンA(µg)", "0"},
    {"ビタミンB1(mg)", "0.00"},
    {"ビタミンB2(mg)", "0.00"},
    {"ビタミンC(mg)", "0"},
    {"重量(g)", "0"},
    {"食物繊維(g)", "0.0"},
    {"食塩(g)", "0.0"},
    {"カリウム(mg)", "0"},
    {"コレステロール(mg)", "0"},
    {"水分(g)", "0"},
    {"プリン体(mg)", "0.0"},
}};

constexpr std::array<std::string_view, meals::kMealCount> kMealNames = {"朝食", "昼食", "夕食"};

// Head line fields that hold numbers (blank for 0); the others hold the
// wake-up time, marks or nothing.
constexpr std::array<int, 21> kNumericHeadFields = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                    11, 12, 14, 15, 16, 17, 18, 19, 20, 22};
constexpr std::size_t kMinHeadFields = 22;
// A slot line has three leading fields, then one per nutrient.
constexpr std::size_t kSlotFields = 3 + catalogue::kNutrientCount;
// The weight value may carry a trailing "g", which slotLineDamage strips before the number check.
constexpr std::size_t kSlotWeightField = 3 + catalogue::kWeight;

// Only blanks are trimmed; a tab makes the text fail isNumberText.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A decimal number as the program writes them ("12", "-0.5", "1.2E-03"),
// blanks around it allowed. An empty text is 0 written as a blank.
bool isNumberText(std::string_view text, bool allowEmpty)
{
    text = trimmed(text);
    if (text.empty()) return allowEmpty;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
        else if (c == '.' && !point) point = true;
        else break;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i == start) return false;
    }
    return i == text.size();
}

// CR, LF and TAB are allowed; other C0 controls and DEL count as damage, while bytes of 0x80 and
// above (UTF-8) pass.
bool hasControlCharacters(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\r' && c != '\n' && c != '\t') || u == 0x7F;
    });
}

std::optional<std::string> slotLineDamage(std::string_view line)
{
    const std::vector<std::string_view> fields = foundation::SplitFields(line);
    if (fields[0].empty()) return std::nullopt;  // a free place; its other fields are not read
    if (fields.size() < kSlotFields) return "項目が足りません";
    if (!isNumberText(fields[1], false)) return "食品群が数値ではありません";
    for (std::size_t i = 3; i < kSlotFields; ++i) {
        std::string_view value = trimmed(fields[i]);
        // E.g. "150g" is checked as "150".
        if (i == kSlotWeightField && !value.empty() && value.back() == 'g') value.remove_suffix(1);
        if (!isNumberText(value, true)) return "栄養価が数値ではありません";
    }
    return std::nullopt;
}

std::string number(double value, std::string_view pattern) { return foundation::FormatNumber(value, pattern); }
std::string single(float value, std::string_view pattern) { return foundation::FormatSingle(value, pattern); }
// A weight or body fat of 0 becomes an empty cell, so unrecorded values stay blank in the sheet.
std::string recordedOrEmpty(float value) { return value == 0 ? std::string() : single(value, "0.0"); }

// Writes no column count check; callers build rows whose order matches CsvHeader.
void appendRow(std::string& out, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += CsvField(fields[i]);
    }
    out += kLineEnd;
}

void appendNutrients(std::vector<std::string>& row, const catalogue::NutrientSet& values)
{
    for (std::size_t i = 0; i < catalogue::kNutrientCount; ++i) row.push_back(single(values[i], kNutrientColumns[i].Pattern));
}

void appendDay(DayCsv& csv, OleDate day, const std::string& bytes, const ExportOptions& options,
               const diary::DetroitPlan& plan)
{
    // Only bytes that passed DayFileDamage reach here.
    const diary::DetroitRow values = diary::DetroitRowOf(day, bytes, plan);
    const meals::DayRecord record = meals::ParseDayRecord(bytes, day);

    std::vector<std::string> row{foundation::FormatDate(day, "yyyy-mm-dd")};
    // Fills the 区分, 食品 and 分量 columns so the day row lines up with the foods header.
    if (options.Foods) row.insert(row.end(), {"1日", "", ""});
    // The weight goes through single precision first, matching how body fat and the nutrients are
    // formatted.
    row.insert(row.end(), {recordedOrEmpty(foundation::ToSingle(values.Weight)), recordedOrEmpty(record.DayBodyFat),
                           number(values.Intake, "0"), number(values.Exercise, "0"), number(values.Daily, "0"),
                           number(values.Balance, "0")});
    appendNutrients(row, meals::SlotTotals(record));
    row.push_back(values.Diary);
    appendRow(csv.Bytes, row);
    ++csv.DayRows;

    if (!options.Foods) return;
    for (int slot = 0; slot < meals::kSlotCount; ++slot) {
        const meals::FoodSlot& food = record.Slots[static_cast<std::size_t>(slot)];
        if (food.IsFree()) continue;
        // Date, meal name, food and trimmed amount, then six blanks under weight through balance;
        // the empty string after the nutrients fills the diary column.
        std::vector<std::string> foodRow{row[0], std::string(kMealNames[static_cast<std::size_t>(meals::MealOfSlot(slot))]),
                                         food.FoodName, std::string(trimmed(food.Amount)), "", "", "", "", "", ""};
        appendNutrients(foodRow, food.Nutrients);
        foodRow.emplace_back();
        appendRow(csv.Bytes, foodRow);
        ++csv.FoodRows;
    }
}

}  // namespace

std::optional<std::string> DayFileDamage(std::string_view bytes)
{
    // The checks run in order and the first reason found is returned.
    if (bytes.empty()) return "空のファイルです";
    const diary::FileState state = diary::CheckDayFileBytes(bytes);
    // The decoded text, not the raw bytes, is split into lines and checked for control characters.
    const std::string text = foundation::Cp932ToUtf8(bytes);
    if (state == diary::FileState::BadBytes || hasControlCharacters(text)) return "文字として読めないバイトがあります";
    const std::vector<std::string> lines = foundation::SplitLines(text);
    // A first line that opens a section means the head line is missing.
    if (lines.empty() || lines[0].empty() || lines[0][0] == '[') return "先頭行がありません";
    const std::vector<std::string_view> head = foundation::SplitFields(lines[0]);
    if (head.size() < kMinHeadFields) return "先頭行の項目が足りません";
    // Fields past the end of the head are skipped; with 22 fields, field 22 is not checked.
    for (int field : kNumericHeadFields) {
        const auto index = static_cast<std::size_t>(field);
        if (index < head.size() && !isNumberText(head[index], true))
            return "先頭行の" + std::to_string(field + 1) + "番目の項目が数値ではありません";
    }
    // The daily activity field lies beyond the fixed list, so it is checked only when present.
    if (head.size() > meals::kHeadDailyActivity && !isNumberText(head[meals::kHeadDailyActivity], true))
        return "先頭行の" + std::to_string(meals::kHeadDailyActivity + 1) + "番目の項目が数値ではありません";

    const auto meal = std::find(lines.begin() + 1, lines.end(), "[Meal]");
    if (meal == lines.end()) return "食事の欄がありません";
    int mealLines = 0;
    // Counts slot lines up to kSlotCount, stopping early at the next section header.
    for (auto line = meal + 1; line != lines.end() && mealLines < meals::kSlotCount; ++line) {
        if (!line->empty() && (*line)[0] == '[') break;
        if (auto damage = slotLineDamage(*line)) return "食事の" + std::to_string(mealLines + 1) + "行目の" + *damage;
        ++mealLines;
    }
    if (mealLines < meals::kSlotCount) return "食事の行が48行に足りません";
    // A last byte other than LF means the final line was cut short.
    if (bytes.back() != '\n') return "最後の行が途中で切れています";
    // Once the checks above pass, any state other than Read is reported as an unknown section.
    if (state != diary::FileState::Read) return "知らない欄があります";
    return std::nullopt;
}

// The order must match the fields appendDay writes for day rows and food rows.
std::vector<std::string> CsvHeader(bool foods)
{
    std::vector<std::string> header{"日付"};
    if (foods) header.insert(header.end(), {"区分", "食品", "分量"});
    header.insert(header.end(), {"体重(kg)", "体脂肪率(%)", "摂取(kcal)", "運動(kcal)", "日常(kcal)", "収支(kcal)"});
    for (const NutrientColumn& column : kNutrientColumns) header.emplace_back(column.Title);
    header.emplace_back("日記");
    return header;
}

DayCsv BuildDayCsv(const std::filesystem::path& dataFolder, const ExportOptions& options,
                   const diary::DetroitPlan& plan)
{
    DayCsv csv;
    csv.Bytes = kByteOrderMark;
    appendRow(csv.Bytes, CsvHeader(options.Foods));
    // From and To may come in either order: From 5/10 and To 5/1 start at 5/1 and give 10 days.
    const OleDate first = foundation::DayOf(std::min(options.From, options.To));
    const int days = std::min(foundation::DaysBetween(first, std::max(options.From, options.To)) + 1, kMaxExportDays);
    for (int i = 0; i < days; ++i) {
        const OleDate day = first + i;
        const std::filesystem::path file = meals::DayFilePath(dataFolder, day);
        std::error_code ec;
        // A status error counts the day as unrecorded.
        if (!std::filesystem::exists(file, ec)) {
            csv.Unrecorded.push_back(day);
            continue;
        }
        const std::optional<std::string> bytes = foundation::ReadFileBytes(file);
        // A read failure is listed as damaged with the reason "読み込めません".
        std::optional<std::string> damage = bytes ? DayFileDamage(*bytes) : std::optional<std::string>("読み込めません");
        if (damage) {
            csv.Damaged.push_back({day, file, std::move(*damage)});
            continue;
        }
        appendDay(csv, day, *bytes, options, plan);
    }
    return csv;
}

std::string CsvField(std::string_view text)
{
    std::string field(text);
    // A text starting with =, +, - or @ that is not a plain number gets a leading apostrophe, so
    // "-12" stays as it is while "=SUM(A1)" becomes "'=SUM(A1)" and is not taken as a formula.
    if (!field.empty() && std::string_view("=+-@").find(field[0]) != std::string_view::npos && !isNumberText(field, false))
        field.insert(0, 1, '\'');
    // Quotes are doubled inside the quoted field: a"b becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

bool WriteCsvFile(const std::filesystem::path& file, std::string_view bytes)
{
    return foundation::WriteFileAtomically(file, bytes);
}

// `listed` caps the damaged files named: with 12 damaged and listed 10, ten lines follow, then
// "ほか2件". An empty `file` leaves the path out; with no day rows, the unrecorded and damaged counts
// are still added.
std::string ExportReport(const DayCsv& csv, const std::filesystem::path& file, std::size_t listed)
{
    std::string text;
    if (csv.DayRows == 0) {
        text = "この期間には書き出せる記録がありません。";
    } else {
        text = std::to_string(csv.DayRows) + "日分";
        if (csv.FoodRows > 0) text += "（食品" + std::to_string(csv.FoodRows) + "行）";
        text += "を書き出しました。";
        if (!file.empty()) text += "\n" + file.string();
    }
    if (!csv.Unrecorded.empty()) text += "\n\n記録のない日: " + std::to_string(csv.Unrecorded.size()) + "日";
    if (!csv.Damaged.empty()) {
        text += "\n\n壊れているため書き出さなかった記録: " + std::to_string(csv.Damaged.size()) + "件";
        for (std::size_t i = 0; i < csv.Damaged.size() && i < listed; ++i)
            text += "\n" + csv.Damaged[i].File.filename().string() + ": " + csv.Damaged[i].Reason;
        if (csv.Damaged.size() > listed) text += "\nほか" + std::to_string(csv.Damaged.size() - listed) + "件";
    }
    return text;
}

}  // namespace exports
