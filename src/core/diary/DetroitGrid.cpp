/*
 * Builds and edits the rows of the diary grid, one day per row, from each day's record file.
 * ReadDetroitRow checks that the file exists and reads in full. DetroitRowOf validates it with
 * CheckDayFileBytes. It then takes energy, exercise, daily activity and weight from the head line,
 * and the mark and diary from the [System] and [Detroit] sections. The balance subtracts the
 * plan's basal rate. WriteDiaryRow checks the edit and the file, then replaces the file atomically
 * with RewrittenDayFile. ComputeSummary averages the rows after the first. The column helpers give
 * a fixed layout from pixel counts.
 */
#include "diary/DetroitGrid.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "foundation/Numbers.h"
#include "meals/DayRecordFile.h"

namespace diary {
namespace {

using foundation::OleDate;

constexpr size_t kHeadFields = meals::kHeadFieldCount;  // 27
// A head line must reach field 21, the mark, to be rewritten.
constexpr size_t kLeastHeadFields = meals::kHeadDiaryMark + 1;

// Any other bracketed line makes CheckDayFileBytes report BadLayout.
bool isKnownSection(std::string_view line)
{
    static constexpr std::array<std::string_view, 6> kSections = {"[Detroit]", "[Analyzer]", "[Meal]",
                                                                  "[Wt]",      "[Data]",     "[System]"};
    return std::find(kSections.begin(), kSections.end(), line) != kSections.end();
}

// Every line starting with "[" counts as a section, so a diary text may not start with "[".
bool isSection(std::string_view line) { return !line.empty() && line[0] == '['; }

std::vector<std::string> headFieldsOf(std::string_view head)
{
    std::vector<std::string> fields;
    for (std::string_view f : foundation::SplitFields(head)) fields.emplace_back(f);
    // Short heads are padded so that indexing by the meals::kHead constants stays in range. Longer
    // heads keep their extra fields, and joined writes them back.
    if (fields.size() < kHeadFields) fields.resize(kHeadFields);
    return fields;
}

double numberOf(const std::vector<std::string>& fields, int index)
{
    return foundation::LeadingNumber(fields[static_cast<size_t>(index)]);
}

// 0 is Sunday.
int weekdayOf(OleDate day)
{
    const auto d = static_cast<long long>(std::floor(day));
    // Example: d = 1 gives 0, d = 7 gives 6. The second modulo keeps negative serials in 0 to 6: d
    // = -8 gives (-2 + 7) % 7 = 5.
    return static_cast<int>(((d + 6) % 7 + 7) % 7);
}

std::string joined(const std::vector<std::string>& fields)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += fields[i];
    }
    return line;
}

WriteResult refused(WriteOutcome outcome, std::string message) { return {outcome, std::move(message), {}}; }

}  // namespace

int ColumnLeft(int column)
{
    if (column <= 0) return 0;
    // Column 1 starts at 112 and each later column at 56 more: column 3 gives 224. Columns past
    // the last one are clamped to the last column's left edge.
    return 112 + 56 * (std::min(column, kColumnCount - 1) - 1);
}

int ColumnWidth(int column, int width)
{
    if (column == kDate) return 112;
    // The diary column takes the rest of the width and never goes below 0.
    if (column == kDiary) return std::max(0, width - 448);
    return (column > 0 && column < kColumnCount) ? 56 : 0;
}

int GridRowCountOf(double gridHeight, double rowHeight)
{
    // "!(rowHeight > 0)" also catches NaN. Example: 300 / 24 = 12.5 rounds to even, 12; the result
    // is never below 3.
    if (!(rowHeight > 0)) return 3;
    return std::max(3, static_cast<int>(foundation::RoundEven(gridHeight / rowHeight)));
}

OleDate FirstShownDay(OleDate today, int scrollValue, int gridRowCount)
{
    // The first shown day moves with the scroll value: with 13 rows, a scroll of 10 shows today
    // first.
    return foundation::DayOf(today) + (scrollValue - gridRowCount + 3);
}

std::string DateCellText(OleDate day)
{
    static constexpr std::array<std::string_view, 7> kWeekdays = {"日", "月", "火", "水", "木", "金", "土"};
    // weekdayOf always gives 0 to 6, so the index stays in range.
    return foundation::FormatDate(day, "yyyy/mm/dd") + " " + std::string(kWeekdays[static_cast<size_t>(weekdayOf(day))]);
}

foundation::Rgb DateCellColour(OleDate day)
{
    switch (weekdayOf(day)) {
    case 0: return foundation::RgbOf(255, 0, 0);
    case 6: return foundation::RgbOf(0, 0, 255);
    default: return foundation::kRgbBlack;
    }
}

std::optional<OleDate> DayOfDateCell(std::string_view cell)
{
    // Only the text before the first blank is parsed; a cell with no blank is parsed whole.
    const size_t blank = cell.find(' ');
    const std::string_view date = cell.substr(0, blank);
    if (date.empty()) return std::nullopt;
    auto day = foundation::ParseDate(date);
    if (!day) return std::nullopt;
    return foundation::DayOf(*day);
}

std::string_view FileStateText(FileState state)
{
    switch (state) {
    case FileState::Read: return {};
    case FileState::Missing: return {};
    case FileState::ReadError: return "（読み取れないファイル）";
    case FileState::BadBytes: return "（文字化けのあるファイル）";
    case FileState::BadLayout: return "（形式が不明なファイル）";
    }
    return {};
}

std::string DetroitRow::IntakeText() const
{
    // Rows that are not Read show empty cells instead of zeros.
    return State == FileState::Read ? foundation::FormatNumber(Intake, "0;-0; ") : std::string();
}
std::string DetroitRow::ExerciseText() const
{
    return State == FileState::Read ? foundation::FormatNumber(Exercise, "0;-0; ") : std::string();
}
std::string DetroitRow::DailyText() const
{
    return State == FileState::Read ? foundation::FormatNumber(Daily, "0") : std::string();
}
std::string DetroitRow::BalanceText() const
{
    return State == FileState::Read ? foundation::FormatNumber(Balance, "0") : std::string();
}
std::string DetroitRow::WeightText() const
{
    return State == FileState::Read ? foundation::FormatNumber(Weight, "0.0;-0.0; ") : std::string();
}

FileState CheckDayFileBytes(std::string_view bytes)
{
    const std::string text = foundation::Cp932ToUtf8(bytes);
    // Bytes that do not survive CP932 to UTF-8 and back are treated as damaged.
    if (foundation::Utf8ToCp932(text) != bytes) return FileState::BadBytes;
    const std::vector<std::string> lines = foundation::SplitLines(text);
    // The first line must be a head line: not empty, not a section, and reaching the mark field.
    if (lines.empty() || lines[0].empty() || isSection(lines[0])) return FileState::BadLayout;
    if (foundation::SplitFields(lines[0]).size() < kLeastHeadFields) return FileState::BadLayout;
    for (const std::string& line : lines)
        if (isSection(line) && !isKnownSection(line)) return FileState::BadLayout;
    return FileState::Read;
}

DetroitRow DetroitRowOf(OleDate day, std::string_view bytes, const DetroitPlan& plan)
{
    DetroitRow row;
    row.Day = foundation::DayOf(day);
    row.State = CheckDayFileBytes(bytes);
    if (row.State != FileState::Read) return row;

    const std::vector<std::string> lines = foundation::SplitLines(foundation::Cp932ToUtf8(bytes));
    // lines[0] exists because CheckDayFileBytes has passed.
    const std::vector<std::string> f = headFieldsOf(lines[0]);
    row.Intake = numberOf(f, meals::kHeadEnergy);
    row.Exercise = foundation::RoundEven(numberOf(f, meals::kHeadExercise));
    row.Daily = foundation::RoundEven(numberOf(f, meals::kHeadDailyActivity));
    // A head with no daily activity falls back to the plan's value.
    if (row.Daily == 0) row.Daily = plan.DailyActivityKcal;
    row.Weight = numberOf(f, meals::kHeadWeight);
    // A zero weight uses the profile's body weight for the basal rate.
    const float weighed = row.Weight != 0 ? foundation::ToSingle(row.Weight) : plan.ProfileBodyWeight;
    const double basal = plan::DailyBmr(weighed, plan.Body);
    // Example: intake 1800, basal 1300, exercise 200 and daily 400 give a balance of -100.
    row.Balance = foundation::RoundEven(row.Intake - basal - row.Exercise - row.Daily);

    enum class Section { Other, System, Detroit };
    Section section = Section::Other;
    bool diaryRead = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Nothing from [Analyzer] on is read.
        if (line == "[Analyzer]") break;
        if (isSection(line)) {
            section = line == "[System]" ? Section::System : line == "[Detroit]" ? Section::Detroit : Section::Other;
            continue;
        }
        // Any line of the [System] section that contains "○" sets the mark.
        if (section == Section::System && line.find("○") != std::string::npos) row.Mark = "○";
        // Only the first line after [Detroit] is the diary; later lines of that section are
        // ignored.
        if (section == Section::Detroit && !diaryRead) {
            row.Diary = line;
            diaryRead = true;
        }
    }
    return row;
}

DetroitRow ReadDetroitRow(const std::filesystem::path& dataFolder, OleDate day, const DetroitPlan& plan)
{
    const std::filesystem::path path = meals::DayFilePath(dataFolder, day);
    std::error_code ec;
    // An error in the check counts as a missing file.
    if (!std::filesystem::is_regular_file(path, ec)) {
        DetroitRow row;
        row.Day = foundation::DayOf(day);
        row.State = FileState::Missing;
        return row;
    }
    const auto bytes = foundation::ReadFileBytes(path);
    const auto size = std::filesystem::file_size(path, ec);
    // A size that differs from the bytes read, such as a file changing during the read, gives
    // ReadError.
    if (!bytes || ec || bytes->size() != size) {
        DetroitRow row;
        row.Day = foundation::DayOf(day);
        row.State = FileState::ReadError;
        return row;
    }
    return DetroitRowOf(day, *bytes, plan);
}

SummaryRow ComputeSummary(const std::vector<SummaryInput>& rows)
{
    struct Mean {
        double sum = 0;
        int count = 0;
        void add(double v)
        {
            // Zero values are left out of the mean, so empty days do not pull it down.
            if (v != 0) {
                sum += v;
                ++count;
            }
        }
        std::string text(std::string_view pattern) const
        {
            return count > 0 ? foundation::FormatNumber(sum / count, pattern) : std::string();
        }
    };
    Mean intake, daily, balance, weight, mark;
    double exercise = 0;
    int days = 0;
    // The loop starts at index 1, so rows[0] is counted in no mean.
    for (size_t i = 1; i < rows.size(); ++i) {
        const SummaryInput& r = rows[i];
        intake.add(r.Intake);
        daily.add(r.Daily);
        balance.add(r.Balance);
        weight.add(r.Weight);
        mark.add(r.Mark);
        exercise += r.Exercise;
        ++days;
    }
    SummaryRow s;
    s.Intake = intake.text("0;-0;");
    s.Daily = daily.text("0;-0;");
    s.Balance = balance.text("0;-0;");
    s.Weight = weight.text("0.0;-0.0;");
    s.Mark = mark.text("0.0;-0.0;");
    // Exercise is averaged over every counted row, zeros included, and floored: 100, 0 and 0 give
    // 33.
    if (days > 0) s.Exercise = foundation::FormatNumber(std::floor(exercise / days), "0;-0;");
    return s;
}

std::string RewrittenDayFile(std::string_view bytes, const RowEdit& edit, bool markInHead)
{
    std::vector<std::string> lines = foundation::SplitLines(foundation::Cp932ToUtf8(bytes));
    // An empty file gets one empty head, which headFieldsOf pads to the full field count.
    if (lines.empty()) lines.emplace_back();
    std::vector<std::string> head = headFieldsOf(lines[0]);
    head[meals::kHeadWeight] = foundation::FormatNumber(foundation::LeadingNumber(edit.Weight), "0.0");
    // When the mark does not come from the edit, the old mark field is rewritten as a number.
    if (markInHead) {
        std::string mark = edit.Mark;
        std::erase(mark, ',');  // a comma would shift every later field
        head[meals::kHeadDiaryMark] = mark;
    } else {
        head[meals::kHeadDiaryMark] =
            foundation::FormatNumber(foundation::LeadingNumber(head[meals::kHeadDiaryMark]), "0.0");
    }

    std::vector<std::string> out;
    out.push_back(joined(head));
    const std::vector<std::string> diary = {"[Detroit]", edit.Diary};
    bool inOldDiary = false;
    bool diaryPlaced = false;
    size_t mealAt = std::string::npos;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (isSection(line)) {
            // The old [Detroit] header and its lines are dropped; the edited diary replaces them.
            inOldDiary = line == "[Detroit]";
            if (inOldDiary) continue;
            // The diary goes just before [Analyzer] when the file has one.
            if (line == "[Analyzer]" && !diaryPlaced) {
                out.insert(out.end(), diary.begin(), diary.end());
                diaryPlaced = true;
            }
            // Only the first [Meal] is remembered, as the place for the diary when there is no
            // [Analyzer].
            if (line == "[Meal]" && mealAt == std::string::npos) mealAt = out.size();
        } else if (inOldDiary) {
            continue;
        }
        out.push_back(line);
    }
    if (!diaryPlaced) {
        if (mealAt != std::string::npos) out.insert(out.begin() + static_cast<std::ptrdiff_t>(mealAt), diary.begin(), diary.end());
        else out.insert(out.end(), diary.begin(), diary.end());
    }
    // One empty line ends the file; earlier rewrites' empty lines do not pile up.
    while (out.size() > 1 && out.back().empty() && !(out.size() >= 2 && out[out.size() - 2] == "[Detroit]")) out.pop_back();
    out.emplace_back();
    return foundation::Utf8ToCp932(foundation::JoinLinesCrLf(out));
}

WriteResult WriteDiaryRow(const std::filesystem::path& dataFolder, OleDate today, const RowEdit& edit, bool markInHead)
{
    // All checks on the edit come before any file is touched.
    const std::optional<OleDate> day = DayOfDateCell(edit.DateCell);
    if (!day) return refused(WriteOutcome::NoDate, "日付が空白の欄は記事の記入ができません。");
    // The comparison is by whole day, so any time of today is allowed.
    if (*day > foundation::DayOf(today)) return refused(WriteOutcome::FutureDay, "明日以降は記事の記入ができません。");
    // A diary starting with "[" would read back as a section header.
    if (!edit.Diary.empty() && edit.Diary[0] == '[')
        return refused(WriteOutcome::BadText, "日記を「[」で始めることはできません。");
    if (!foundation::IsCp932Representable(edit.Diary) || !foundation::IsCp932Representable(edit.Mark))
        return refused(WriteOutcome::BadText, "日記に記録できない文字が含まれています。");

    const std::filesystem::path path = meals::DayFilePath(dataFolder, *day);
    std::error_code ec;
    // Only an existing day file is rewritten; a diary never creates one.
    if (!std::filesystem::exists(path, ec))
        return refused(WriteOutcome::NoFile, "食事記録がない日は記事の記入ができません。");
    const auto bytes = foundation::ReadFileBytes(path);
    if (!bytes) return refused(WriteOutcome::CannotOpen, path.string() + "がオープンできません。");
    const auto size = std::filesystem::file_size(path, ec);
    // The same checks as for reading, so a file the grid cannot read is never rewritten.
    if (ec || bytes->size() != size || CheckDayFileBytes(*bytes) != FileState::Read)
        return refused(WriteOutcome::Damaged, path.string() + " は正しく読めないため、書き換えませんでした。");

    if (!foundation::WriteFileAtomically(path, RewrittenDayFile(*bytes, edit, markInHead)))
        return refused(WriteOutcome::CannotWrite, path.string() + "が書けません。");
    const std::string date = foundation::FormatDate(*day, "yyyy/mm/dd") + " ";
    WriteResult result;
    // An empty diary removes the entry, and the prompt says so.
    result.Prompt = edit.Diary.empty() ? date + "削除しました。" : date + edit.Diary + " を記入しました。";
    return result;
}

}  // namespace diary
