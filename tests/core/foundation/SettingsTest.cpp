/*
 * Checks the settings store and the window placement helpers: reading a number with a fallback,
 * the text written for each kind of value, a settings path that is a folder, and restoring a
 * stored placement within the screen. Each settings test builds its store on a file in a fresh
 * temporary folder, so no test sees another's values.
 */
#include "foundation/Settings.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"

using namespace foundation;

TEST(Settings, GetSysNumberFallsBackOnlyWhenTheTextIsEmpty)
{
    testsupport::TempFolder tmp;
    Settings s(tmp / "Nemlo.ini");
    // With nothing stored the fallback 14 comes back; once any text is stored, even the
    // non-numeric "abc", the fallback is no longer used and the result is 0.
    EXPECT_EQ(s.GetSysNumber("Grp", 14), 14);
    s.PutSys("Grp", "abc");
    EXPECT_EQ(s.GetSysNumber("Grp", 14), 0);
    // Written under "grp" and read under "Grp", so the test relies on keys matching regardless of
    // case and on the blanks around " 3 " being ignored.
    s.PutSys("grp", " 3 ");
    EXPECT_EQ(s.GetSysNumber("Grp", 14), 3);
}

TEST(Settings, PutSysWritesTheStandardTextOfEachKind)
{
    testsupport::TempFolder tmp;
    Settings s(tmp / "Nemlo.ini");
    s.PutSys("I", 20);
    // 0.1 + 0.2 is not exactly 0.3 as a double, so the expected "0.3" shows that the tiny binary
    // error is not written out; likewise 55.3f must not appear as its widened double value.
    s.PutSys("D", 0.1 + 0.2);
    s.PutSys("F", 55.3f);
    s.PutSys("B", true);
    s.PutSys("B2", false);
    s.PutSysDate("Wstart", DateFromYmd(2024, 1, 1));
    s.PutSysDate("Wakeup", DateFromCivil({2024, 1, 5, 6, 30, 0}));
    EXPECT_EQ(s.GetSysText("I"), "20");
    EXPECT_EQ(s.GetSysText("D"), "0.3");
    EXPECT_EQ(s.GetSysText("F"), "55.3");
    EXPECT_EQ(s.GetSysText("B"), "True");
    EXPECT_EQ(s.GetSysText("B2"), "False");
    EXPECT_EQ(s.GetSysText("Wstart"), "2024/01/01");
    EXPECT_EQ(s.GetSysText("Wakeup"), "2024/01/05 6:30:00");
}

TEST(Settings, AnUnreadableFileReadsAsDefaultsAndIsNeverOverwritten)
{
    testsupport::TempFolder tmp;
    // A folder at the settings path makes the file unreadable; the check after PutSys shows the
    // write did not replace the folder.
    std::filesystem::create_directory(tmp / "Nemlo.ini");  // a folder where the file should be
    Settings s(tmp / "Nemlo.ini");
    EXPECT_EQ(s.GetSysNumber("Grp", 14), 14);
    s.PutSys("Grp", 3);
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "Nemlo.ini"));
}

TEST(Placement, StoredTextIsFourSingles)
{
    EXPECT_EQ(PlacementText({1224, 2328, 11952, 7236}), "1224,2328,11952,7236");
    EXPECT_EQ(PlacementText({-60, 0, 12660.5, 9000}), "-60,0,12660.5,9000");
}

TEST(Placement, RestoreFollowsTheStoredValueWithinItsLimits)
{
    // 15 units per pixel, so 28800 = 1920 × 15 and 16200 = 1080 × 15.
    const double sw = 28800, sh = 16200;  // 1920 x 1080 pixels
    const Placement designed{0, 0, 12660, 9000};
    struct Case {
        const char* stored;
        Placement expected;
    } cases[] = {
        {"", {(sw - 12660) / 2, (sh - 9000) / 2, 12660, 9000}},
        // beyond the screen: centred with the designed size, the stored size still taken
        {"40000,100,12000,8000", {(sw - 12660) / 2, (sh - 9000) / 2, 12000, 8000}},
        {"100,100,2000,500", {100, 100, 12660, 9000}},
        {"100,100", {100, 100, 12660, 9000}},
        {"100,200,19999,19999", {100, 200, 19999, 19999}},
        {"x,y,z,w", {0, 0, 12660, 9000}},
    };
    // Centred cases put the designed size in the middle, e.g. left (28800 − 12660) / 2 = 8070 and
    // top (16200 − 9000) / 2 = 3600; a size smaller than designed, or a missing one, is replaced
    // by 12660 × 9000.
    for (const auto& c : cases) {
        Placement p = RestoredPlacement(c.stored, sw, sh, designed);
        EXPECT_EQ(p.left, c.expected.left) << c.stored;
        EXPECT_EQ(p.top, c.expected.top) << c.stored;
        EXPECT_EQ(p.width, c.expected.width) << c.stored;
        EXPECT_EQ(p.height, c.expected.height) << c.stored;
    }
}
