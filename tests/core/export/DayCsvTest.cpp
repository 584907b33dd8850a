#include "export/DayCsv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "foundation/OleDate.h"

using namespace exports;
using foundation::DateFromYmd;
namespace fs = std::filesystem;

namespace {

const fs::path kPeriod = fs::path(NEMLO_TEST_DATA) / "period";

// A woman of 40 years, 160 cm: 1241 kcal of basal metabolism a day at 65.4 kg
// and 1179 kcal at the profile's 58 kg.
diary::DetroitPlan testPlan() { return {{160, 40, 0}, 58.0f, 450}; }

std::vector<std::string> csvLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(at) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

#ifdef NEMLO_SSCONVERT
// The rows of a CSV text as a spreadsheet splits them: quoted fields may hold
// commas, doubled quotes and line breaks.
std::vector<std::vector<std::string>> csvCells(const std::string& text)
{
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& cell = rows.back().back();
        if (quoted) {
            if (c != '"') cell += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') cell += text[++i];
            else quoted = false;
        } else if (c == '"') quoted = true;
        else if (c == ',') rows.back().emplace_back();
        else if (c == '\r') continue;
        else if (c == '\n') rows.emplace_back(1);
        else cell += c;
    }
    if (rows.back() == std::vector<std::string>(1)) rows.pop_back();
    return rows;
}

std::optional<double> number(const std::string& cell)
{
    if (cell.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(cell.c_str(), &end);
    if (end != cell.c_str() + cell.size()) return std::nullopt;
    return value;
}
#endif

}  // namespace

TEST(DayCsv, WritesOneRowPerRecordedDayAndListsTheRest)
{
    const DayCsv csv = BuildDayCsv(kPeriod, {DateFromYmd(2024, 5, 1), DateFromYmd(2024, 5, 8), false}, testPlan());
    ASSERT_EQ(csv.Bytes.substr(0, 3), "\xEF\xBB\xBF");
    const std::vector<std::string> lines = csvLines(csv.Bytes.substr(3));
    const std::vector<std::string> expected = {
        "日付,体重(kg),体脂肪率(%),摂取(kcal),運動(kcal),日常(kcal),収支(kcal),エネルギー(kcal),たんぱく質(g),"
        "脂質(g),炭水化物(g),カルシウム(mg),鉄(mg),ビタミンA(µg),ビタミンB1(mg),ビタミンB2(mg),ビタミンC(mg),"
        "重量(g),食物繊維(g),食塩(g),カリウム(mg),コレステロール(mg),水分(g),プリン体(mg),日記",
        // 319 - 1241 - 120 - 523; the nutrients are the sums of the three foods.
        "2024-05-01,65.4,22.3,319,120,523,-1565,319,6.4,1.8,67.9,37,0.9,11,0.09,0.07,3,350,2.2,1.5,304,0,272,50.8,"
        "\"散歩した、気分は\"\"上々\"\",明日も\"",
        // Not weighed: the profile's weight; no daily activity of its own: the plan's.
        "2024-05-04,,,252,0,450,-1377,252,3.8,0.5,55.7,5,0.2,0,0.03,0.02,0,150,0.5,0.0,44,0,90,38.3,'=1+1 は計算式",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(csv.DayRows, 2);
    EXPECT_EQ(csv.FoodRows, 0);
    EXPECT_EQ(csv.Unrecorded, (std::vector<foundation::OleDate>{DateFromYmd(2024, 5, 2), DateFromYmd(2024, 5, 8)}));

    std::vector<std::pair<std::string, std::string>> damaged;
    for (const DamagedDay& d : csv.Damaged) damaged.emplace_back(d.File.filename().string(), d.Reason);
    const std::vector<std::pair<std::string, std::string>> expectedDamage = {
        {"20240503.txt", "食事の行が48行に足りません"},
        {"20240505.txt", "文字として読めないバイトがあります"},
        {"20240506.txt", "先頭行の2番目の項目が数値ではありません"},
        {"20240507.txt", "空のファイルです"},
    };
    EXPECT_EQ(damaged, expectedDamage);
}

TEST(DayCsv, FoodRowsFollowTheirDayInMealOrder)
{
    // The period given backwards is the same period.
    const DayCsv csv = BuildDayCsv(kPeriod, {DateFromYmd(2024, 5, 4), DateFromYmd(2024, 5, 1), true}, testPlan());
    const std::vector<std::string> lines = csvLines(csv.Bytes.substr(3));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_TRUE(lines[0].starts_with("日付,区分,食品,分量,体重(kg),")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("2024-05-01,1日,,,65.4,22.3,319,120,523,-1565,319,")) << lines[1];
    EXPECT_EQ(lines[2], "2024-05-01,朝食,ごはん,1,,,,,,,252,3.8,0.5,55.7,5,0.2,0,0.03,0.02,0,150,0.5,0.0,44,0,90,38.3,");
    EXPECT_EQ(lines[3], "2024-05-01,昼食,りんご,0.5,,,,,,,27,0.1,0.1,7.7,2,0.1,1,0.01,0.01,2,50,0.7,0.0,60,0,42,0.5,");
    EXPECT_EQ(lines[4], "2024-05-01,夕食,味噌汁,150g,,,,,,,40,2.5,1.2,4.5,30,0.6,10,0.05,0.04,1,150,1.0,1.5,200,0,140,12.0,");
    EXPECT_TRUE(lines[5].starts_with("2024-05-04,1日,,,,,252,0,450,-1377,")) << lines[5];
    EXPECT_EQ(lines[6], "2024-05-04,朝食,ごはん,1,,,,,,,252,3.8,0.5,55.7,5,0.2,0,0.03,0.02,0,150,0.5,0.0,44,0,90,38.3,");
    EXPECT_EQ(csv.DayRows, 2);
    EXPECT_EQ(csv.FoodRows, 4);
    // Every row has as many fields as the header (no field holds a comma here but the diary).
    for (std::size_t i = 2; i < lines.size(); ++i)
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), std::count(lines[0].begin(), lines[0].end(), ','))
            << lines[i];
}

#ifdef NEMLO_SSCONVERT
// A spreadsheet program (Gnumeric's converter) opens the export and writes the
// cells back out: the Japanese, the diary's quotes and commas come back as they
// were, numbers as the same numbers, dates as dates, and a diary line that
// starts with "=" is still that text, not a computed result.
TEST(DayCsv, OpensInASpreadsheetWithTheJapaneseIntact)
{
    testsupport::TempFolder tmp;
    const DayCsv csv = BuildDayCsv(kPeriod, {DateFromYmd(2024, 5, 1), DateFromYmd(2024, 5, 4), true}, testPlan());
    ASSERT_TRUE(WriteCsvFile(tmp / "diet.csv", csv.Bytes));
    const std::string command = std::string(NEMLO_SSCONVERT) + " -T Gnumeric_stf:stf_csv '" + (tmp / "diet.csv").string() +
                                "' '" + (tmp / "cells.csv").string() + "' >'" + (tmp / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << foundation::ReadFileBytes(tmp / "log.txt").value_or("");
    const std::optional<std::string> back = foundation::ReadFileBytes(tmp / "cells.csv");
    ASSERT_TRUE(back);

    const auto ours = csvCells(csv.Bytes.substr(3));
    const auto theirs = csvCells(*back);
    ASSERT_EQ(theirs.size(), ours.size()) << *back;
    for (std::size_t r = 0; r < ours.size(); ++r) {
        ASSERT_EQ(theirs[r].size(), ours[r].size()) << "row " << r;
        for (std::size_t c = 0; c < ours[r].size(); ++c) {
            std::string expected = ours[r][c];
            // Read as a date: Gnumeric writes it back in its own date format.
            if (r > 0 && c == 0) std::replace(expected.begin(), expected.end(), '-', '/');
            // The apostrophe that keeps a text from being read as a formula is
            // not part of the cell; the text stays text, never a result.
            if (expected.size() > 1 && expected[0] == '\'' && std::string("=+-@").find(expected[1]) != std::string::npos)
                expected.erase(0, 1);
            const std::string& got = theirs[r][c];
            if (number(expected) && number(got)) EXPECT_DOUBLE_EQ(*number(got), *number(expected)) << r << "," << c;
            else EXPECT_EQ(got, expected) << "row " << r << ", column " << c;
        }
    }
    EXPECT_EQ(theirs[0][2], "食品");
    EXPECT_EQ(theirs[1].back(), "散歩した、気分は\"上々\",明日も");
    EXPECT_EQ(theirs[5].back(), "=1+1 は計算式");
}
#endif

TEST(DayCsv, DamageIsFoundWhereverTheFileBreaks)
{
    const std::string whole = *foundation::ReadFileBytes(kPeriod / "20240501.txt");
    EXPECT_EQ(DayFileDamage(whole), std::nullopt);
    const std::string head = whole.substr(0, whole.find("\r\n"));
    const std::string rest = whole.substr(whole.find("\r\n"));
    const std::string gohan = "\x82\xb2\x82\xcd\x82\xf1";  // ごはん in Shift_JIS
    const std::size_t firstFood = whole.find(gohan);
    ASSERT_NE(firstFood, std::string::npos);

    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"no head line", rest.substr(2), "先頭行がありません"},
        {"a short head line", "1,2,3" + rest, "先頭行の項目が足りません"},
        {"daily activity not a number", head.substr(0, head.rfind(',') + 1) + "x" + rest,
         "先頭行の27番目の項目が数値ではありません"},
        {"no meal section", whole.substr(0, whole.find("[Meal]")), "食事の欄がありません"},
        {"a food's energy cut to a letter", whole.substr(0, firstFood) + gohan + ", 9, 1,2S2" + whole.substr(whole.find(",3.8", firstFood)),
         "食事の1行目の栄養価が数値ではありません"},
        {"a food line cut short", whole.substr(0, firstFood) + gohan + ", 9, 1,252\r\n" +
                                      whole.substr(whole.find("\r\n", firstFood) + 2),
         "食事の1行目の項目が足りません"},
        {"the last line cut in the middle", whole.substr(0, whole.size() - 3), "最後の行が途中で切れています"},
        {"a NUL byte", head + std::string("\0", 1) + rest, "文字として読めないバイトがあります"},
        {"a section nobody writes", whole + "[Foo]\r\nbar\r\n", "知らない欄があります"},
    };
    for (const auto& c : cases) EXPECT_EQ(DayFileDamage(c.bytes).value_or("<whole>"), c.reason) << c.what;
}

TEST(DayCsv, FieldsAreQuotedAndFormulasDisarmed)
{
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"", ""},
        {"ごはん", "ごはん"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"=SUM(A1)", "'=SUM(A1)"},
        {"+81", "+81"},  // a number stays a number
        {"-15", "-15"},
        {"-1565", "-1565"},
        {"@cmd", "'@cmd"},
        {"=a,b", "\"'=a,b\""},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST(DayCsv, ReportNamesWhatWasLeftOut)
{
    const DayCsv csv = BuildDayCsv(kPeriod, {DateFromYmd(2024, 5, 1), DateFromYmd(2024, 5, 7), true}, testPlan());
    EXPECT_EQ(ExportReport(csv, "/home/me/diet.csv", 2),
              "2日分（食品4行）を書き出しました。\n/home/me/diet.csv\n\n記録のない日: 1日\n\n"
              "壊れているため書き出さなかった記録: 4件\n20240503.txt: 食事の行が48行に足りません\n"
              "20240505.txt: 文字として読めないバイトがあります\nほか2件");

    const DayCsv none = BuildDayCsv(kPeriod, {DateFromYmd(2024, 6, 1), DateFromYmd(2024, 6, 3), false}, testPlan());
    EXPECT_EQ(none.DayRows, 0);
    EXPECT_EQ(ExportReport(none, {}), "この期間には書き出せる記録がありません。\n\n記録のない日: 3日");
}

TEST(DayCsv, WritesTheFileAtomically)
{
    testsupport::TempFolder tmp;
    const DayCsv csv = BuildDayCsv(kPeriod, {DateFromYmd(2024, 5, 1), DateFromYmd(2024, 5, 1), false}, testPlan());
    ASSERT_TRUE(WriteCsvFile(tmp / "diet.csv", csv.Bytes));
    EXPECT_EQ(foundation::ReadFileBytes(tmp / "diet.csv"), csv.Bytes);
    // A folder that does not exist: nothing is written and the failure is told.
    EXPECT_FALSE(WriteCsvFile(tmp / "missing" / "diet.csv", csv.Bytes));
    EXPECT_FALSE(fs::exists(tmp / "missing"));
}
