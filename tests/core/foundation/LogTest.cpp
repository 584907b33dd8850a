/*
 * Tests for Log, which appends timestamped CP932 lines to a file, shows each entry in red on a
 * status line, and reports write failures through dialogs. The fixture builds a log in a temporary
 * folder with a settings file there, a clock fixed at 2024/01/05 07:08:09, and fake dialogs and
 * status line, so the exact bytes of each entry can be checked.
 */
#include "foundation/Log.h"

#include <gtest/gtest.h>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/Cp932.h"

using namespace foundation;

namespace {

struct LogFixture {
    testsupport::TempFolder tmp;
    Settings settings{tmp / "Nemlo.ini"};
    ManualClock clock{DateFromCivil({2024, 1, 5, 7, 8, 9})};
    testsupport::FakeDialogs dialogs;
    testsupport::FakeStatusLine status;
    Log log{tmp / "log.txt", settings, clock, dialogs, &status};

    // A missing log file reads as no lines.
    std::vector<std::string> lines() { return ReadTextLines(tmp / "log.txt").value_or(std::vector<std::string>{}); }
};

}  // namespace

// Only a repeat of the entry just before is skipped, so A, A, B, A writes three lines.
TEST(Log, NeverWritesTheSameTextTwiceInARowEvenAcrossRuns)
{
    LogFixture f;
    f.log.WriteLog("A");
    f.log.WriteLog("A");
    EXPECT_EQ(f.lines(), (std::vector<std::string>{"2024/01/05 07:08:09 A"}));
    f.log.WriteLog("B");
    f.log.WriteLog("A");
    EXPECT_EQ(f.lines().size(), 3u);
    // A new run remembers the last entry through the setting "Log".
    Log again(f.tmp / "log.txt", f.settings, f.clock, f.dialogs);
    // The fresh Log reads the last text from the Sys setting Log, so this A is skipped as well.
    again.WriteLog("A");
    EXPECT_EQ(f.lines().size(), 3u);
    EXPECT_EQ(f.settings.GetSysText("Log"), "A");
}

TEST(Log, EntriesAreCp932AndShownInRed)
{
    LogFixture f;
    f.log.WriteLog("InsertDA：起床時刻が記録されていません");
    EXPECT_EQ(*ReadFileBytes(f.tmp / "log.txt"),
              Utf8ToCp932("2024/01/05 07:08:09 InsertDA：起床時刻が記録されていません") + "\r\n");
    // The status line gets the entry without its timestamp.
    EXPECT_EQ(f.status.text, "InsertDA：起床時刻が記録されていません");
    EXPECT_EQ(f.status.colour, kRgbRed);
}

TEST(Log, ALogThatCannotBeWrittenSaysSo)
{
    LogFixture f;
    Log broken(f.tmp / "missing" / "log.txt", f.settings, f.clock, f.dialogs);
    broken.WriteLog("LoadDiet");
    // A missing parent folder gives one dialog saying the file cannot be created.
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_NE(f.dialogs.messages[0].find("が作成できせん。"), std::string::npos);
    // Nothing was logged, so the same text is tried again next time.
    EXPECT_EQ(f.settings.GetSysText("Log"), "");

    // A folder named log.txt takes the append-failure path, whose message starts with the entry
    // text.
    std::filesystem::create_directory(f.tmp / "log.txt");  // exists but cannot be appended to
    f.log.WriteLog("LoadDiet");
    ASSERT_EQ(f.dialogs.messages.size(), 2u);
    EXPECT_EQ(f.dialogs.messages[1].rfind("LoadDietを", 0), 0u);
    EXPECT_NE(f.dialogs.messages[1].find("にアペンドできません。"), std::string::npos);
}
