/*
 * Tests reading recent days. GatherRecentDays reads the day files in a folder and returns, in
 * ascending order, the entries from 13 days before the shown day to one day after it. It skips
 * files that are missing or have no head line. RecentDayOf turns one head line's fields, picked by
 * index, into a RecentDay. An unreadable wake-up time leaves its Moment empty.
 */
#include "gadgets/RecentDays.h"

#include <gtest/gtest.h>

#include "DayHeads.h"
#include "TempFolder.h"

using namespace gadgets;
using foundation::DateFromYmd;
using foundation::OleDate;

TEST(RecentDays, TakesTheFifteenDaysAroundTheShownDayThatHaveAHeadLine)
{
    testsupport::TempFolder data;
    const OleDate shown = DateFromYmd(2024, 5, 20);
    // Before the window, every day of it but two, and after it.
    ASSERT_TRUE(testsupport::WriteDayHead(data.path(), shown - 14, {{3, "99"}}));
    for (int i = -13; i <= 1; ++i) {
        if (i == -5) continue;  // missing
        if (i == -4) {          // no head line
            ASSERT_TRUE(foundation::WriteTextLines(data / meals::DayFileName(shown + i), {"[Meal]"}));
            continue;
        }
        // Field 3 is protein, 13 the wake-up time and 18 water; protein differs per day so the
        // first entry can be identified.
        ASSERT_TRUE(testsupport::WriteDayHead(data.path(), shown + i,
                                              {{3, std::to_string(50 + i)}, {13, "07:30"}, {18, "1500"}}));
    }
    ASSERT_TRUE(testsupport::WriteDayHead(data.path(), shown + 2, {{3, "99"}}));

    // A shown moment with a time of day still selects the window by whole days.
    const std::vector<RecentDay> days = GatherRecentDays(data.path(), shown + 0.75);
    // Fifteen days, less the missing one and the one without a head line, leaves 13.
    ASSERT_EQ(days.size(), 13u);
    EXPECT_EQ(days.front().Day, shown - 13);
    EXPECT_EQ(days.back().Day, shown + 1);
    for (size_t i = 1; i < days.size(); ++i) EXPECT_LT(days[i - 1].Day, days[i].Day);
    // The first entry is day -13, so its protein is 50 - 13 = 37.
    EXPECT_EQ(days.front().Protein, 37);
    EXPECT_EQ(days.front().Water, 1500);
    ASSERT_TRUE(days.front().Moment);
    // The moment is the day plus the wake-up time from field 13.
    EXPECT_EQ(foundation::FormatDate(*days.front().Moment, "yyyy/mm/dd hh:nn"), "2024/05/07 07:30");
}

TEST(RecentDays, ReadsEveryFieldAndMarksAMomentThatIsNoTime)
{
    const OleDate day = DateFromYmd(2024, 2, 29);
    // Only the fields at the indexes set below are read; the rest stay empty.
    std::vector<std::string> f(27);
    f[3] = "61.5";
    f[4] = "48";
    f[5] = "240.2";
    f[12] = "350";
    f[13] = "";
    f[14] = "18";
    f[15] = "9.5";
    f[16] = "2400";
    f[17] = "310";
    f[18] = "1800";
    RecentDay d = RecentDayOf(day, f);
    EXPECT_EQ(d.Protein, 61.5f);
    EXPECT_EQ(d.Fat, 48);
    EXPECT_EQ(d.Carbohydrate, 240.2f);
    EXPECT_EQ(d.Exercise, 350);
    EXPECT_EQ(d.Fibre, 18);
    EXPECT_EQ(d.Salt, 9.5f);
    EXPECT_EQ(d.Potassium, 2400);
    EXPECT_EQ(d.Cholesterol, 310);
    EXPECT_EQ(d.Water, 1800);
    ASSERT_TRUE(d.Moment);  // an empty wake-up time is midnight
    EXPECT_EQ(*d.Moment, day);

    f[13] = "ab:cd";
    // Text that is not a time, or an hour past 23, gives no moment at all.
    EXPECT_FALSE(RecentDayOf(day, f).Moment);
    f[13] = "25:10";
    EXPECT_FALSE(RecentDayOf(day, f).Moment);
}

TEST(RecentDays, AnEmptyOrMissingFolderGivesNoDays)
{
    testsupport::TempFolder data;
    EXPECT_TRUE(GatherRecentDays(data.path(), DateFromYmd(2024, 5, 20)).empty());
    // An empty folder and a folder that does not exist both give an empty list rather than an
    // error.
    EXPECT_TRUE(GatherRecentDays(data / "none", DateFromYmd(2024, 5, 20)).empty());
}
