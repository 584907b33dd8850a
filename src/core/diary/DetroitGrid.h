#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Canvas.h"
#include "foundation/OleDate.h"
#include "plan/BasalMetabolism.h"

namespace diary {

// The Detroit diary grid: one row per day up to today with the day's energy
// intake, exercise, daily activity, energy balance, weight, mark and one-line
// diary, read from the day record files, under a row of averages. The user
// corrects the weight and mark and writes the diary; a changed row is written
// back into its day file.

constexpr int kColumnCount = 8;
constexpr std::array<std::string_view, kColumnCount> kColumnTitles = {"日付", "摂取", "運動", "日常",
                                                                      "収支", "体重", "ﾍﾞﾀ褒", "日記"};
enum Column : int { kDate = 0, kIntake, kExercise, kDaily, kBalance, kWeight, kMark, kDiary };
constexpr int kFirstTextColumn = kWeight;  // columns 5..7 are edited, 0..4 read only

// Column geometry in pixels of a grid `width` wide: column 0 is 112 wide,
// 1..6 56 each, column 7 the rest (width − 448, at least 0).
int ColumnLeft(int column);
int ColumnWidth(int column, int width);

// Grid rows that fit: the grid's height over the row height, to the nearest
// whole number (at least 3: one day row, the summary row and the spare row).
// Rows 0..count−3 are day rows, count−2 the summary, count−1 stays empty.
int GridRowCountOf(double gridHeight, double rowHeight);

// The scroll bar's range and steps, in days.
constexpr int kScrollMinimum = -365;
constexpr int kScrollMaximum = 30;
constexpr int kScrollLargeStep = 4;

// The day of day row 0: today + (scroll value − row count + 3); with the
// scroll value 0 the last day row is today.
foundation::OleDate FirstShownDay(foundation::OleDate today, int scrollValue, int gridRowCount);

// "yyyy/mm/dd" and the short Japanese weekday name, "2024/05/05 日", and its
// colour: red on Sundays, blue on Saturdays, black otherwise.
std::string DateCellText(foundation::OleDate day);
foundation::Rgb DateCellColour(foundation::OleDate day);
// The day a date cell names (its text before the first blank); nullopt when
// the cell holds no date.
std::optional<foundation::OleDate> DayOfDateCell(std::string_view cell);

// What the rows take from the profile and the diet plan.
struct DetroitPlan {
    plan::Body Body;                     // height, age, sex of the basal metabolism
    float ProfileBodyWeight = 0;         // kg, for days weighed 0
    std::int16_t DailyActivityKcal = 0;  // kcal, for days whose file holds none
};

// Why a day file is not shown or not written.
enum class FileState {
    Read,        // read whole, a head line and only known sections, bytes kept on a rewrite
    Missing,     // no file for the day
    ReadError,   // the file exists but could not be read whole
    BadBytes,    // bytes that do not survive reading and writing back unchanged
    BadLayout,   // no head line, a head line of fewer than 22 fields, or an unknown section
};

// The short text a damaged row shows in place of its values.
std::string_view FileStateText(FileState state);

// One day row as read from the day's file.
struct DetroitRow {
    foundation::OleDate Day = 0;
    FileState State = FileState::Missing;
    double Intake = 0;    // kcal, head field 2
    double Exercise = 0;  // kcal, head field 12 to a whole number
    double Daily = 0;     // kcal, head field 26 to a whole number, or the plan's when 0
    double Balance = 0;   // intake − basal − exercise − daily, whole kcal
    double Weight = 0;    // kg, head field 1
    std::string Mark;     // "○" when a line of "[System]" holds one
    std::string Diary;    // the first line of "[Detroit]"

    // The cells' texts: "0;-0; " (0 blank) for intake and exercise, "0" for
    // daily and balance, "0.0;-0.0; " for the weight. All empty unless Read.
    std::string IntakeText() const;
    std::string ExerciseText() const;
    std::string DailyText() const;
    std::string BalanceText() const;
    std::string WeightText() const;
};

// Reads the row of `day` from its record file in the data folder.
DetroitRow ReadDetroitRow(const std::filesystem::path& dataFolder, foundation::OleDate day, const DetroitPlan& plan);
// The same from the file's bytes (CP932).
DetroitRow DetroitRowOf(foundation::OleDate day, std::string_view bytes, const DetroitPlan& plan);

// Whether the bytes of a day file may be rewritten: read whole and checked by
// the caller; here the bytes and the layout.
FileState CheckDayFileBytes(std::string_view bytes);

// The values of one day row for the summary: the cells as they stand (the
// weight and mark boxes by their leading numbers).
struct SummaryInput {
    double Intake = 0, Exercise = 0, Daily = 0, Balance = 0, Weight = 0, Mark = 0;
};
// The summary row's cells; an empty text means "leave the label as it is"
// for the labels and "empty" for the boxes.
struct SummaryRow {
    std::string Intake, Exercise, Daily, Balance, Weight, Mark;
};
// Intake, daily, balance, weight and mark: the mean of the non-zero values of
// day rows 1 and after (row 0 does not take part), labels "0;-0;", boxes
// "0.0;-0.0;"; exercise: the sum over those rows divided by their number
// (days without exercise count), rounded down, "0;-0;".
SummaryRow ComputeSummary(const std::vector<SummaryInput>& dayRows);

// ---- Writing a row back ---------------------------------------------------------

// What the user typed into a row.
struct RowEdit {
    std::string DateCell;  // the row's date cell as shown
    std::string Weight;    // the weight box
    std::string Mark;      // the mark box
    std::string Diary;     // the diary box
};

enum class WriteOutcome {
    Written,      // the file now holds the edit
    NoDate,       // "日付が空白の欄は記事の記入ができません。"
    FutureDay,    // "明日以降は記事の記入ができません。"
    NoFile,       // "食事記録がない日は記事の記入ができません。"
    CannotOpen,   // path + "がオープンできません。"
    Damaged,      // the file could not be read whole or would not keep its bytes
    BadText,      // the diary starts with "[" or holds characters a day file cannot
    CannotWrite,  // path + "が書けません。"
};

struct WriteResult {
    WriteOutcome Outcome = WriteOutcome::Written;
    std::string Message;  // for a message box; empty when Written
    std::string Prompt;   // "yyyy/mm/dd …を記入しました。" or "yyyy/mm/dd 削除しました。" when Written
};

// The new bytes of a day file for the edit: the head line with field 1 the
// weight ("0.0") and field 21 the mark when `markInHead` (the setting "NHK"
// is "True"), otherwise field 21's own value as a number ("0.0"); every
// other head field and every line of the other sections as they were; the old
// "[Detroit]" section dropped and "[Detroit]" with the diary line put just
// before "[Analyzer]" (before "[Meal]" when the file has no timeline, at the
// end when it has neither); CP932 lines ending in CR LF and one empty line at
// the end. The bytes must have passed CheckDayFileBytes.
std::string RewrittenDayFile(std::string_view bytes, const RowEdit& edit, bool markInHead);

// Writes the row's edit into the day file of its date through the atomic
// save, after these refusals: no date in the date cell; a day after today; no
// day file; a file that cannot be opened; a file not read whole, with bytes
// that would not survive, or of an unknown layout (its bytes are kept); a
// diary starting with "[" or with characters CP932 cannot hold. A failed save
// leaves the old file whole.
WriteResult WriteDiaryRow(const std::filesystem::path& dataFolder, foundation::OleDate today, const RowEdit& edit,
                          bool markInHead);

}  // namespace diary
