/*
 * Tests the system check report built from a SystemCheckInput. The fixture prepares a program
 * folder with two icon groups, each holding ten icons and ten composition files. It also writes
 * profile and weight settings and two day records, so the report shows known counts. Input fixes
 * the day, current time, sync path, executable, platform build and version, and leaves only the
 * wake time to choose. The wake time decides whether the report shows elapsed time or ends by
 * asking for the wake time. Other tests check the listing of missing composition files and the
 * encoding of the written report.
 */
#include "services/SystemCheck.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"

using namespace services;

namespace {

namespace fs = std::filesystem;

struct SystemCheckTest : ::testing::Test {
    SystemCheckTest()
    {
        folder.Prepare();
        for (const char* group : {"野菜", "果物"}) {
            fs::create_directories(folder.iconRoot / group);
            for (int i = 0; i < 10; ++i) {
                const std::string name = std::string(group) + std::to_string(i);
                EXPECT_TRUE(foundation::WriteFileAtomically(folder.iconRoot / group / (name + ".ico"), "i"));
                EXPECT_TRUE(foundation::WriteFileAtomically(folder.iconRoot / group / (name + ".txt"), "t"));
            }
        }
        // The profile and weight are printed back verbatim in the report lines.
        settings.PutSys("Profile", "160,55,40,0,50,,3,0,2,");
        settings.PutSys("Wtnow", "55.5");
        EXPECT_TRUE(foundation::WriteTextLines(folder.data / "20240430.txt", {"a"}));
        EXPECT_TRUE(foundation::WriteTextLines(folder.data / "20240501.txt", {"b"}));
    }
    SystemCheckInput Input(foundation::OleDate wake) const
    {
        // The current time is 09:45 on 2024/05/01, so a wake time of 06:15 gives the 3.5 hours in
        // the expected report.
        return {folder, settings, foundation::DateFromYmd(2024, 5, 1), wake,
                foundation::DateFromCivil({2024, 5, 1, 9, 45, 0}), "/home/u/OneDrive/BU/Nemlo/data",
                folder.program / "nemlo", "Linux.6.1.0.x86_64", "100"};
    }

    testsupport::TempFolder tmp;
    foundation::ProgramFolder folder{tmp.path()};
    foundation::Settings settings{folder.settingsFile};
};

TEST_F(SystemCheckTest, ReportOfAHealthyInstallationAfterWakingUp)
{
    // Appending an empty component adds a trailing separator, the form the report prints for
    // folder paths.
    const std::string program = (folder.program / "").string();
    const std::vector<std::string> expected = {
        "システム診断",
        "",
        "HDDWrite: 正常",
        "アイコン数：20",
        "成分ファイル：20",
        "成分ファイル数は正常です。 ",
        "Profile: 160,55,40,0,50,,3,0,2,",
        "現在体重: 55.5",
        "カレンダ: 2024/05/01 ",
        "起床時刻: 06:15",
        "現在時刻: 09:45",
        "経過時間: 起床から3.5時間経過しました。",
        "日付変更：03時",
        "食事記録: 2",
        "ファイル名: " + (folder.data / "20240501.txt").string(),
        "タイトル: Nemlo",
        "基準パス: " + program,
        "データパス: " + (folder.data / "").string(),
        "実行ファイル: " + (folder.program / "nemlo").string(),
        "IniFile: " + folder.settingsFile.string(),
        "Dropbox: /home/u/OneDrive/BU/Nemlo/data",
        "OSBuild: Linux.6.1.0.x86_64",
        "Version: 100",
        "",
        "システム設定はすべて<正常>です。",
    };
    EXPECT_EQ(SystemReportLines(Input(foundation::DateFromCivil({2024, 5, 1, 6, 15, 0}))), expected);
    // The write check must leave no Test.txt in the program folder.
    EXPECT_FALSE(fs::exists(folder.program / "Test.txt"));
}

TEST_F(SystemCheckTest, BeforeWakingUpTheReportAsksForTheTime)
{
    // A wake time of 0 counts as not yet woken, so the wake line shows a dash and no elapsed time
    // is reported.
    const std::vector<std::string> lines = SystemReportLines(Input(0));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "起床時刻: -"), lines.end());
    for (const std::string& line : lines) EXPECT_FALSE(line.starts_with("経過時間")) << line;
    EXPECT_EQ(lines.back(), "起床時刻を入力してください。");
}

TEST_F(SystemCheckTest, MissingCompositionFilesAreListedUpToNineThenCounted)
{
    // Three missing files are listed on one line, each prefixed by its folder in parentheses,
    // while both counts still read 20.
    for (int i = 0; i < 3; ++i) fs::remove(folder.iconRoot / "野菜" / ("野菜" + std::to_string(i) + ".txt"));
    const std::string veg = (folder.iconRoot / "野菜" / "").string();
    EXPECT_EQ(CatalogueCheckLines(folder.iconRoot),
              (std::vector<std::string>{"アイコン数：20", "成分ファイル：20", "次の成分ファイルが足りません。",
                                        "(" + veg + ")野菜0.txt(" + veg + ")野菜1.txt(" + veg + ")野菜2.txt"}));
    // With 3 + 9 = 12 files missing, more than nine, the list gives way to a single count.
    for (int i = 0; i < 9; ++i) fs::remove(folder.iconRoot / "果物" / ("果物" + std::to_string(i) + ".txt"));
    EXPECT_EQ(CatalogueCheckLines(folder.iconRoot),
              (std::vector<std::string>{"アイコン数：20", "成分ファイル：20", "成分ファイルが12個足りません。"}));
    // Without the icon folder, the check returns one line and no counts.
    fs::remove_all(folder.iconRoot);
    EXPECT_EQ(CatalogueCheckLines(folder.iconRoot),
              (std::vector<std::string>{"食品アイコンのフォルダーが見つかりません、"}));
}

TEST_F(SystemCheckTest, WrittenReportIsCp932WithCrLf)
{
    // Only the ends of the written report are checked: CP932 bytes, a blank line after the title,
    // CRLF line ends and a final CRLF.
    ASSERT_TRUE(WriteSystemReport(Input(0)));
    const std::string bytes = foundation::ReadFileBytes(SystemReportPath(folder)).value_or("");
    EXPECT_TRUE(bytes.starts_with(foundation::Utf8ToCp932("システム診断") + "\r\n\r\n"));
    EXPECT_TRUE(bytes.ends_with(foundation::Utf8ToCp932("起床時刻を入力してください。") + "\r\n"));
}

}  // namespace
