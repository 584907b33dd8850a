/*
 * Tests the glycemic class list: which lines of a class file count, and how a food name and group
 * map to one of four classes. It also checks the per-group defaults, the per-class curves, and
 * loading the list from a folder, with a message when the file is missing.
 */
#include "analyzer/GlycemicClasses.h"

#include <gtest/gtest.h>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/Cp932.h"

using namespace analyzer;

TEST(GlycemicClasses, TakesTheFirstFourListLinesAndTheFirstLineThatHoldsTheName)
{
    // Lines starting with ; and empty lines are skipped. The first four remaining lines are the
    // classes, and the eighth line is ignored.
    const GlycemicClasses classes({";comment", "", "ゴハン,パン", ";another comment", "アメ", "玄米ゴハン,ソバ",
                                   "牛乳,ヨーグルト", "ゴハン2,ignored"});
    EXPECT_EQ(classes.Lines()[0], "ゴハン,パン");
    EXPECT_EQ(classes.Lines()[3], "牛乳,ヨーグルト");
    const struct {
        const char* name;
        int group;
        int expected;
    } cases[] = {
        {"ごはん", 9, 0},        // hiragana compared as katakana
        {"ｺﾞﾊﾝ", 9, 0},          // half-width too
        {"玄米ごはん", 9, 2},    // not in line 0 as a whole
        {"あめ", 11, 1},
        {"そば", 9, 2},
        {"牛乳", 1, 3},
        {"ご", 9, 0},            // a plain text search: part of a name counts
        {"ほうれん草", 6, 3},    // in no line: the group's default
        {"鶏むね肉", 4, 2},
        {"じゃがいも煮", 7, 0},
        {"カレーライス", 14, 0}, // dishes are fast
        {"", 6, 3},              // an empty name takes the group default
    };
    for (const auto& c : cases) EXPECT_EQ(classes.ClassOf(c.name, c.group), c.expected) << c.name;
}

TEST(GlycemicClasses, GroupDefaultsAndCurves)
{
    // There is one default per group, 0 to 21; an out-of-range group such as −1 gets 2.
    const int expected[] = {2, 3, 3, 2, 2, 3, 3, 0, 2, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int g = 0; g < 22; ++g) EXPECT_EQ(DefaultGlycemicClass(g), expected[g]) << g;
    EXPECT_EQ(DefaultGlycemicClass(-1), 2);
    // Gain × peak minutes is 120 for every class (3 × 40, 6 × 20, 1.5 × 80, 1 × 120). So each
    // triangle holds the same area per gram, and the classes differ only in how fast the rise
    // comes.
    EXPECT_EQ(CurveOfClass(0).Gain, 3);
    EXPECT_EQ(CurveOfClass(0).PeakMinutes, 40);
    EXPECT_EQ(CurveOfClass(1).Gain, 6);
    EXPECT_EQ(CurveOfClass(1).PeakMinutes, 20);
    EXPECT_EQ(CurveOfClass(2).Gain, 1.5);
    EXPECT_EQ(CurveOfClass(2).PeakMinutes, 80);
    EXPECT_EQ(CurveOfClass(3).Gain, 1);
    EXPECT_EQ(CurveOfClass(3).PeakMinutes, 120);
}

TEST(GlycemicClasses, LoadsTheFileOrSaysItIsMissing)
{
    testsupport::TempFolder tmp;
    testsupport::FakeDialogs dialogs;
    const GlycemicClasses none = LoadGlycemicClasses(tmp.path(), dialogs);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // A missing file gives one message naming the path, plus an empty list, so a rice name falls
    // to group 6's default of 3.
    EXPECT_EQ(dialogs.messages[0], (tmp / "Glycemic.txt").string() + "が見付かりません。");
    EXPECT_EQ(none.ClassOf("ごはん", 6), 3);

    // Written under an upper-case name, the file is still found and raises no second message.
    ASSERT_TRUE(foundation::WriteTextLines(tmp / "GLYCEMIC.TXT", {";x", "ゴハン", "アメ", "ソバ", "牛乳"}));
    const GlycemicClasses loaded = LoadGlycemicClasses(tmp.path(), dialogs);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(loaded.ClassOf("ごはん", 6), 0);
}

TEST(GlycemicClasses, ShippedListSortsTheShippedFoods)
{
    testsupport::FakeDialogs dialogs;
    // Loads the list shipped in NEMLO_SHIP_DIR; the absence of any message shows it was found.
    const GlycemicClasses shipped = LoadGlycemicClasses(NEMLO_SHIP_DIR, dialogs);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(shipped.ClassOf("ごはん", 9), 0);
    EXPECT_EQ(shipped.ClassOf("玄米ごはん", 9), 2);
    EXPECT_EQ(shipped.ClassOf("上白糖", 10), 1);
    EXPECT_EQ(shipped.ClassOf("納豆", 5), 3);
}
