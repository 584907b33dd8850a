/*
 * Checks the day grid of the diary window: column geometry and the day the top row shows for a
 * scroll position, date cells and their colours, and the values one day file gives a row. It also
 * checks how damaged day files are told apart and the averages of the summary row. Day files are
 * built as CP932 text with CR LF from a head line and section lines. planOf supplies the body, the
 * profile weight and the planned daily activity a row falls back on.
 */
#include "diary/DetroitGrid.h"

#include <gtest/gtest.h>

#include "foundation/Cp932.h"
#include "foundation/Numbers.h"

using namespace diary;
using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

const plan::Body kBody{160, 40, 0};

DetroitPlan planOf(float profileWeight = 55, std::int16_t daily = 250)
{
    return {kBody, profileWeight, daily};
}

// A day file's bytes (CP932, CR LF) from UTF-8 lines.
std::string file(const std::vector<std::string>& lines) { return foundation::Utf8ToCp932(foundation::JoinLinesCrLf(lines)); }

// Puts weight in field 1, intake in field 2, exercise in field 12 and daily activity in field 26,
// with every other field held at a fixed value.
std::string head(const std::string& weight, const std::string& intake, const std::string& exercise,
                 const std::string& daily)
{
    return "0," + weight + "," + intake + ",60,50,250,,,,,,," + exercise + ",07:00,,,,,,0.0,0.0,-,,-,-,-," + daily;
}

}  // namespace

TEST(DetroitGrid, GeometryAndTheFirstShownDay)
{
    // Column 7 starts at 448, so an 800-wide grid gives it the remaining 352 and a 300-wide grid
    // gives it 0, not a negative width.
    EXPECT_EQ(ColumnLeft(0), 0);
    EXPECT_EQ(ColumnLeft(1), 112);
    EXPECT_EQ(ColumnLeft(7), 448);
    EXPECT_EQ(ColumnWidth(7, 800), 352);
    EXPECT_EQ(ColumnWidth(7, 300), 0);
    EXPECT_EQ(ColumnWidth(3, 800), 56);
    // Rows are the height divided by the row height, rounded down, so 410 / 20 still gives 20; a
    // 10-high grid still gets 3.
    EXPECT_EQ(GridRowCountOf(400, 20), 20);
    EXPECT_EQ(GridRowCountOf(410, 20), 20);
    EXPECT_EQ(GridRowCountOf(10, 20), 3);

    // 20 rows: 18 day rows ending with today at scroll 0.
    const OleDate today = DateFromYmd(2024, 5, 20);
    // The time of day is dropped: today + 0.4 starts at the same day as today.
    EXPECT_EQ(FirstShownDay(today + 0.4, 0, 20), today - 17);
    EXPECT_EQ(FirstShownDay(today, 0, 20) + 17, today);
    // Scrolling reaches from 365 days before today to 30 days after it.
    EXPECT_EQ(FirstShownDay(today, kScrollMinimum, 20) + 17, today - 365);
    EXPECT_EQ(FirstShownDay(today, kScrollMaximum, 20) + 17, today + 30);
}

TEST(DetroitGrid, DateCellsInTheirWeekdayColours)
{
    // Sundays and Saturdays each get their own colour; weekdays get colour 0.
    EXPECT_EQ(DateCellText(DateFromYmd(2024, 5, 5)), "2024/05/05 日");
    EXPECT_EQ(DateCellColour(DateFromYmd(2024, 5, 5)), 0xFF0000);
    EXPECT_EQ(DateCellText(DateFromYmd(2024, 5, 4)), "2024/05/04 土");
    EXPECT_EQ(DateCellColour(DateFromYmd(2024, 5, 4)), 0x0000FF);
    EXPECT_EQ(DateCellColour(DateFromYmd(2024, 5, 6)), 0);
    EXPECT_EQ(DateCellText(DateFromYmd(1899, 12, 29)), "1899/12/29 金");
    EXPECT_EQ(DayOfDateCell("2024/05/05 日"), DateFromYmd(2024, 5, 5));
    // Text that is not a date cell gives no day.
    EXPECT_FALSE(DayOfDateCell(""));
    EXPECT_FALSE(DayOfDateCell("（空き）"));
}

TEST(DetroitGrid, RowValuesAndTheBalance)
{
    const OleDate day = DateFromYmd(2024, 5, 6);
    const double basal = plan::DailyBmr(62.5f, kBody);
    DetroitRow row = DetroitRowOf(day, file({head("62.5", "1800", "200", "300"), "[Meal]"}), planOf());
    ASSERT_EQ(row.State, FileState::Read);
    EXPECT_EQ(row.IntakeText(), "1800");
    EXPECT_EQ(row.ExerciseText(), "200");
    EXPECT_EQ(row.DailyText(), "300");
    EXPECT_EQ(row.WeightText(), "62.5");
    // The balance is intake minus the basal metabolism for the day's weight, minus exercise and
    // daily activity, shown without decimals.
    EXPECT_EQ(row.BalanceText(), foundation::FormatNumber(1800 - basal - 200 - 300, "0"));

    // A day weighed 0 takes the profile's weight; zero intake is blank, zero
    // daily activity takes the plan's, zero plan shows "0".
    row = DetroitRowOf(day, file({head("0.0", "", "0", ""), "[Meal]"}), planOf(55, 250));
    EXPECT_EQ(row.IntakeText(), " ");
    EXPECT_EQ(row.ExerciseText(), " ");
    EXPECT_EQ(row.DailyText(), "250");
    EXPECT_EQ(row.WeightText(), " ");
    // Although the weight cell is blank, the profile's 55 is still used for the basal metabolism.
    EXPECT_EQ(row.Balance, foundation::RoundEven(-plan::DailyBmr(55, kBody) - 250));
    row = DetroitRowOf(day, file({head("60", "1500", "12.5", "0"), "[Meal]"}), planOf(55, 0));
    EXPECT_EQ(row.DailyText(), "0");
    EXPECT_EQ(row.ExerciseText(), "12");  // to the even neighbour
}

TEST(DetroitGrid, MarkAndDiaryComeFromTheirSections)
{
    const OleDate day = DateFromYmd(2024, 5, 6);
    DetroitRow row = DetroitRowOf(day,
                                  file({head("60", "1500", "0", "0"), "[System]", "x○y", "[Detroit]", "散歩した",
                                        "二行目", "[Analyzer]", ";Ver.100", "[Meal]"}),
                                  planOf());
    // The mark is the ○ found inside the [System] line x○y, and the diary is only the first line
    // after [Detroit].
    EXPECT_EQ(row.Mark, "○");
    EXPECT_EQ(row.Diary, "散歩した");
    // Nothing is read past "[Analyzer]".
    row = DetroitRowOf(day, file({head("60", "1500", "0", "0"), "[Analyzer]", "[System]", "○", "[Detroit]", "late"}),
                       planOf());
    EXPECT_EQ(row.Mark, "");
    EXPECT_EQ(row.Diary, "");
}

TEST(DetroitGrid, DamagedFilesAreMarkedAndShowNoValues)
{
    const OleDate day = DateFromYmd(2024, 5, 6);
    struct Case {
        std::string bytes;
        FileState state;
    };
    // Sections [Wt], [Data], [System] and [Detroit] are known and may be empty. Half a character
    // or an invalid byte pair gives BadBytes. A missing, blank or cut head line, an unknown
    // section, or no bytes at all gives BadLayout.
    const Case cases[] = {
        {file({head("60", "1500", "0", "0"), "[Meal]"}), FileState::Read},
        {file({head("60", "1500", "0", "0"), "[Wt]", "[Data]", "[System]", "[Detroit]", "", "[Meal]"}), FileState::Read},
        {file({head("60", "1500", "0", "0"), "[Detroit]", "a"}) + "\x82", FileState::BadBytes},  // half a character
        {file({head("60", "1500", "0", "0")}) + std::string("\x85\x40\r\n", 4), FileState::BadBytes},
        {file({"[Meal]", ",,,,"}), FileState::BadLayout},
        {file({"", head("60", "1500", "0", "0")}), FileState::BadLayout},
        {file({"0,60,1500,1,2,3"}), FileState::BadLayout},  // a cut head line
        {file({head("60", "1500", "0", "0"), "[Notes]", "x"}), FileState::BadLayout},
        {std::string(), FileState::BadLayout},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // CheckDayFileBytes and the row must agree. A row of a damaged file shows no values but
        // does have a state text.
        EXPECT_EQ(CheckDayFileBytes(cases[i].bytes), cases[i].state) << i;
        const DetroitRow row = DetroitRowOf(day, cases[i].bytes, planOf());
        EXPECT_EQ(row.State, cases[i].state) << i;
        if (row.State != FileState::Read) {
            EXPECT_EQ(row.IntakeText(), "") << i;
            EXPECT_FALSE(FileStateText(row.State).empty()) << i;
        }
    }
}

TEST(DetroitGrid, SummaryAveragesTheNonZeroDaysAfterTheFirstRow)
{
    std::vector<SummaryInput> rows(5);
    rows[0] = {9999, 9999, 9999, 9999, 99, 9};  // row 0 does not take part
    rows[1] = {1800, 200, 300, -100, 60.4, 0};
    rows[2] = {0, 0, 0, 0, 0, 0};  // a day without record
    rows[3] = {1600, 0, 300, -300, 60.1, 0};
    rows[4] = {2000, 101, 0, 100, 0, 1};
    // Each column averages its non-zero values from row 1 on: intake (1800 + 1600 + 2000) / 3 =
    // 1800, daily (300 + 300) / 2 = 300, balance (-100 - 300 + 100) / 3 = -100, weight (60.4 +
    // 60.1) / 2 and mark 1 / 1. Exercise instead divides 301 by all four rows.
    const SummaryRow s = ComputeSummary(rows);
    EXPECT_EQ(s.Intake, "1800");
    EXPECT_EQ(s.Daily, "300");
    EXPECT_EQ(s.Balance, "-100");
    EXPECT_EQ(s.Weight, "60.3");  // 60.25 away from zero
    EXPECT_EQ(s.Mark, "1.0");
    EXPECT_EQ(s.Exercise, "75");  // 301 / 4 rounded down

    // Nothing to average: empty texts.
    const SummaryRow none = ComputeSummary(std::vector<SummaryInput>(3));
    EXPECT_EQ(none.Intake, "");
    EXPECT_EQ(none.Weight, "");
    EXPECT_EQ(none.Exercise, "");
}
