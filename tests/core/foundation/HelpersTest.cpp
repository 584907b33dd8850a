/*
 * Unit tests for the small helpers in foundation: cell and report number text, fitting text into a
 * CP932 byte width, comparing calendar days, reading names, minutes and folders from text,
 * creating folders, and timing. Each test calls a helper with fixed inputs and expected outputs.
 * Folder creation runs in a temporary folder, and the stopwatch runs on a manual clock so the
 * elapsed time is exact.
 */
#include "foundation/Helpers.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"

using namespace foundation;

TEST(CellText, FormatsEachColumnWithItsPatternAndZeroAsEmpty)
{
    struct Case {
        const char* text;
        int column;
        const char* cell;
    } cases[] = {
        {"12.345", 1, "12"},   {"12.345", 10, "12.35"}, {"12.345", 14, "12.3"}, {"12.345", 4, "12.3"},
        {"0.004", 4, "0.0"},   {"", 4, ""},             {"0", 3, ""},           {"word", 0, "word"},
        {"word", 3, ""},       {" 12.5 ", 3, "13"},     {"0.05", 15, "0.1"},    {"0.125", 11, "0.13"},
        {"-2.5", 3, "-3"},
    };
    for (const auto& c : cases) EXPECT_EQ(CellText(c.text, c.column), c.cell) << c.text << " col " << c.column;
}

// Unlike CellText, ReportText shows a zero: empty text gives 0.00 in column 10 and 0.0 in column
// 4.
TEST(ReportText, KeepsZeros)
{
    EXPECT_EQ(ReportText("0", 3), "0");
    EXPECT_EQ(ReportText("", 10), "0.00");
    EXPECT_EQ(ReportText("", 4), "0.0");
    EXPECT_EQ(ReportText("100", 13), "100");
}

// Width counts CP932 bytes: kanji and full-width kana take two, ASCII and half-width kana one. A
// double-byte character that would overrun is dropped and the gap is padded, so たまごやき丼 at width 7
// gives three kana (6 bytes) and one space. A width of zero or below gives empty text.
TEST(SizeText, FitsTextIntoCp932Bytes)
{
    EXPECT_EQ(SizeText("合計", 7), "合計   ");
    EXPECT_EQ(SizeText("たまごやき丼", 7), "たまご ");
    EXPECT_EQ(SizeText("abc", 3), "abc");
    EXPECT_EQ(SizeText("abcdef", 4), "abcd");
    EXPECT_EQ(SizeText("ｶﾛﾘｰ", 2), "ｶﾛ");
    EXPECT_EQ(SizeText("abc", 0), "");
    EXPECT_EQ(SizeText("abc", -1), "");
}

// Only the calendar day counts: today+0.99 is still 0, and today+1 against today+0.5 is 1.
TEST(DayClass, ComparesCalendarDays)
{
    OleDate today = DateFromYmd(2024, 1, 5);
    EXPECT_EQ(DayClass(today - 1, today), -1);
    EXPECT_EQ(DayClass(today + 0.99, today), 0);
    EXPECT_EQ(DayClass(today + 1, today + 0.5), 1);
}

TEST(SmallHelpers, NamesMinutesAndFolders)
{
    EXPECT_EQ(FoodNameOf("納豆.ico"), "納豆");
    EXPECT_EQ(FoodNameOf("a.b.c"), "a");
    EXPECT_EQ(FoodNameOf("noext"), "noext");
    // 1.5 is read as hours and 45 as minutes; 1+20 and 1:20 both give 60+20=80.
    EXPECT_FLOAT_EQ(MinutesOf("1.5"), 90);
    EXPECT_FLOAT_EQ(MinutesOf("45"), 45);
    EXPECT_FLOAT_EQ(MinutesOf("1+20"), 80);
    EXPECT_FLOAT_EQ(MinutesOf("1:20"), 80);
    EXPECT_FLOAT_EQ(MinutesOf(""), 0);
    // The surrounding quotes and the last path part are removed; a command with no separator gives
    // empty text.
    EXPECT_EQ(FolderOfCommand("\"C:\\Program Files\\Nemlo\\Nemlo.exe\""), "C:\\Program Files\\Nemlo");
    EXPECT_EQ(FolderOfCommand("/opt/nemlo/nemlo"), "/opt/nemlo");
    EXPECT_EQ(FolderOfCommand("plain"), "");
}

TEST(MakeFolderPath, CreatesMissingParents)
{
    testsupport::TempFolder tmp;
    // The results are 0 when the folder and its parents are created, 1 when it already exists, and
    // 2 when a file stands where a folder is needed.
    EXPECT_EQ(MakeFolderPath(tmp / "a/b/c"), 0);
    EXPECT_EQ(MakeFolderPath(tmp / "a/b/c"), 1);
    std::ofstream(tmp / "file") << "x";
    EXPECT_EQ(MakeFolderPath(tmp / "file/sub"), 2);
}

TEST(Stopwatch, GivesElapsedMillisecondsOnTheSecondCall)
{
    // The first Toggle starts timing and returns empty text; the second stops it and returns the
    // elapsed milliseconds.
    ManualClock clock;
    Stopwatch sw(clock);
    EXPECT_EQ(sw.Toggle(), "");
    clock.Advance(1234);
    EXPECT_EQ(sw.Toggle(), "1234ms");
    EXPECT_FALSE(sw.running());
}
