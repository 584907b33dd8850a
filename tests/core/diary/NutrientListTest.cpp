/*
 * Tests NutrientListLines and WriteNutrientList. NutrientListLines lists, for each day file from a
 * start day on, the date, the weight, the kcal and one chosen head-line field under a two-line
 * header. WriteNutrientList saves that list as "<name>.txt" in the program folder and returns the
 * path. When a save fails, it logs the failure and returns nothing, without opening a dialog. The
 * fault tests inject a failure into each write step and check that the earlier list survives byte
 * for byte.
 */
#include "diary/NutrientList.h"

#include <gtest/gtest.h>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "foundation/FileIo.h"
#include "foundation/Settings.h"

using namespace diary;
using foundation::DateFromYmd;

namespace {

void put(const std::filesystem::path& file, const std::string& head)
{
    // Each day file is written in CP932 with CR LF: the head line, then an empty [Meal] section.
    ASSERT_TRUE(foundation::WriteTextLines(file, {head, "[Meal]"}));
}

std::string head(const std::string& weight, const std::string& kcal, const std::string& potassium)
{
    // The fields are: weight at 1, kcal at 2, 2.5 at 15 (the value the 食塩 list shows), potassium
    // at 16, 210 at 17 and 88 at 22.
    return "0," + weight + "," + kcal + ",,,,,,,,,,0,07:00,,2.5," + potassium + ",210,,0.0,0.0,-,88,-,-,-,0";
}

}  // namespace

TEST(NutrientList, OneLinePerDayFileFromTheDayOn)
{
    testsupport::TempFolder program;
    const auto data = program / "data";
    std::filesystem::create_directories(data);
    // This day comes before the start day, so it is not listed.
    put(data / "20240430.txt", head("66.0", "1700", "2000"));
    put(data / "20240501.txt", head("65.3", "1850", "2400"));
    // An upper-case extension is still listed, and a weight of 0 is shown as "0.0".
    put(data / "20240502.TXT", head("0", "12345", "900"));
    // A head line with one field still gives a line: the weight as 0.0, then blank columns.
    put(data / "20240503.txt", "0");  // a short head line
    // A folder with a day file's name gives a line with only the date.
    std::filesystem::create_directories(data / "20240504.txt");  // cannot be read as a file
    // Neither this name nor the impossible date below gives a line.
    put(data / "notes.txt", head("1", "1", "1"));
    put(data / "20240599.txt", head("1", "1", "1"));

    // Field 16 is shown under the header label passed in; the list starts on 2024/05/01.
    const auto lines = NutrientListLines(data, "カリウム", 16, DateFromYmd(2024, 5, 1));
    const std::vector<std::string> expected = {
        "日付       体重 Kcal カリウム",
        "-----------------------------",
        "2024/05/01 65.3 1850 2400",
        "2024/05/02 0.0 12345  900",
        "2024/05/03 0.0" + std::string(10, ' '),
        "2024/05/04 ",
    };
    EXPECT_EQ(lines, expected);
    // The nutrient column is right-aligned: 900 was padded with one extra space, and 88 from field
    // 22 gets two.
    EXPECT_EQ(NutrientListLines(data, "プリン体", 22, DateFromYmd(2024, 5, 2)).at(2), "2024/05/02 0.0 12345   88");
}

TEST(NutrientList, WritesTheFileInTheProgramFolderOrLogs)
{
    testsupport::TempFolder program;
    const auto data = program / "data";
    std::filesystem::create_directories(data);
    put(data / "20240501.txt", head("65.3", "1850", "2400"));
    foundation::Settings settings(program / "Nemlo.ini");
    foundation::ManualClock clock(DateFromYmd(2024, 5, 20));
    testsupport::FakeDialogs dialogs;
    foundation::Log log(program / "log.txt", settings, clock, dialogs);

    // On success the returned path is the program folder joined with the nutrient name and ".txt".
    const auto written = WriteNutrientList(program.path(), data, "食塩", DateFromYmd(2024, 5, 1), log);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, program / "食塩.txt");
    EXPECT_EQ(foundation::ReadFileBytes(*written).value(),
              foundation::Utf8ToCp932("日付       体重 Kcal 食塩\r\n-----------------------------\r\n"
                                      "2024/05/01 65.3 1850  2.5\r\n"));
    EXPECT_FALSE(WriteNutrientList(program.path(), data, "鉄", DateFromYmd(2024, 5, 1), log));

    // A folder in the way of the file: logged, nothing returned.
    std::filesystem::create_directories(program / "コレステロール.txt" / "x");
    // A folder in place of the target file makes the write fail and return nothing.
    EXPECT_FALSE(WriteNutrientList(program.path(), data, "コレステロール", DateFromYmd(2024, 5, 1), log));
    const auto logged = foundation::ReadTextLines(program / "log.txt");
    ASSERT_TRUE(logged);
    ASSERT_FALSE(logged->empty());
    // The failure is logged as the last log line, naming the file.
    EXPECT_NE(logged->back().find("コレステロール.txt" "が書けません。"), std::string::npos);
}

TEST(NutrientList, AFailedWriteKeepsTheOldListAndIsLogged)
{
    using foundation::FileCall;
    testsupport::TempFolder program;
    const auto data = program / "data";
    std::filesystem::create_directories(data);
    put(data / "20240501.txt", head("65.3", "1850", "2400"));
    foundation::Settings settings(program / "Nemlo.ini");
    foundation::ManualClock clock(DateFromYmd(2024, 5, 20));
    testsupport::FakeDialogs dialogs;
    foundation::Log firstLog(program / "log.txt", settings, clock, dialogs);
    ASSERT_TRUE(WriteNutrientList(program.path(), data, "カリウム", DateFromYmd(2024, 5, 1), firstLog));
    const std::string before = foundation::ReadFileBytes(program / "カリウム.txt").value();
    put(data / "20240502.txt", head("65.0", "1700", "2100"));

    // Each step of the save fails in turn with ENOSPC.
    for (FileCall call : {FileCall::Open, FileCall::Write, FileCall::Sync, FileCall::Rename}) {
        // A log of its own each time: the log never repeats its last line.
        std::filesystem::remove(program / "log.txt");
        settings.PutSys("Log", "");
        foundation::Log log(program / "log.txt", settings, clock, dialogs);
        {
            // The fault applies only inside this block, so the checks below read the file
            // normally.
            foundation::FileFaults faults({{call, "カリウム.txt", ENOSPC}});
            EXPECT_EQ(WriteNutrientList(program.path(), data, "カリウム", DateFromYmd(2024, 5, 1), log), std::nullopt)
                << static_cast<int>(call);
        }
        // The list still holds only 2024/05/01, although a second day file was added after it was
        // first written.
        EXPECT_EQ(foundation::ReadFileBytes(program / "カリウム.txt"), before) << static_cast<int>(call);
        const auto logged = foundation::ReadTextLines(program / "log.txt");
        ASSERT_TRUE(logged && !logged->empty()) << static_cast<int>(call);
        EXPECT_NE(logged->back().find("カリウム.txt" "が書けません。"), std::string::npos) << logged->back();
        // The failures go to the log alone, never to a dialog.
        EXPECT_TRUE(dialogs.messages.empty());
    }
}
