/*
 * Checks a cache of day-record head lines for a data folder against direct reads of the same
 * files. While the cache is watching, changes on disk are expected only after Refresh, and the
 * FileReads and Listings counters show how much disk work each step costs. A folder that does not
 * exist yet is read directly on every use and is watched once a Refresh finds it.
 */
#include "gadgets/DayHeadCache.h"

#include <gtest/gtest.h>

#include "DayHeads.h"
#include "TempFolder.h"

using namespace gadgets;
using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

// A fixed day keeps file names and day ranges independent of the clock.
const OleDate kToday = DateFromYmd(2024, 5, 20);

}  // namespace

TEST(DayHeadCache, ReadsAFileAgainOnlyWhenTheFolderSaysItChanged)
{
    testsupport::TempFolder data;
    ASSERT_TRUE(testsupport::WriteDayHead(data.path(), kToday, {{3, "50"}}));
    DayHeadCache cache(data.path());
    // The folder exists before the cache is built, so watching starts at once.
    ASSERT_TRUE(cache.Watching());
    ASSERT_TRUE(cache.HeadFields(kToday));
    EXPECT_EQ((*cache.HeadFields(kToday))[3], "50");
    // Two HeadFields calls cost one read: the second is served from the cache.
    EXPECT_EQ(cache.FileReads(), 1);
    // Saved again (a new file renamed over the old one): read again after Refresh.
    ASSERT_TRUE(testsupport::WriteDayHead(data.path(), kToday, {{3, "60"}}));
    cache.Refresh();
    EXPECT_EQ((*cache.HeadFields(kToday))[3], "60");
    EXPECT_EQ(cache.FileReads(), 2);
    // A Refresh with nothing changed must not read the file again.
    cache.Refresh();
    EXPECT_EQ((*cache.HeadFields(kToday))[3], "60");
    EXPECT_EQ(cache.FileReads(), 2);
    // Removed: gone. A missing day is remembered until a file appears.
    std::filesystem::remove(data / meals::DayFileName(kToday));
    cache.Refresh();
    EXPECT_FALSE(cache.HeadFields(kToday));
    // The head line has only two fields, yet field 1 is still found.
    ASSERT_TRUE(foundation::WriteTextLines(data / "20240520.TXT", {"0,61.0"}));
    cache.Refresh();
    ASSERT_TRUE(cache.HeadFields(kToday));
    EXPECT_EQ((*cache.HeadFields(kToday))[1], "61.0");
    // A file without a head line has none.
    ASSERT_TRUE(foundation::WriteTextLines(data / meals::DayFileName(kToday - 2), {"[Meal]"}));
    cache.Refresh();
    EXPECT_FALSE(cache.HeadFields(kToday - 2));
}

TEST(DayHeadCache, RecentDaysAndTheForecastAgreeWithTheFiles)
{
    testsupport::TempFolder data;
    // Every ninth day missing.
    for (int i = -200; i <= 0; ++i) {
        // Adding 9 makes the remainder non-negative for negative i: for i = −5, −5 % 9 is −5, and
        // (−5 + 9) % 9 is 4, so that day is skipped.
        if ((i % 9 + 9) % 9 == 4) continue;
        // Field 1 is empty on every seventh day, today included; otherwise it is 70 + i / 100,
        // e.g. 68.5 for i = −150.
        ASSERT_TRUE(testsupport::WriteDayHead(data.path(), kToday + i,
                                              {{1, i % 7 == 0 ? "" : std::to_string(70 + i / 100.0)}, {3, "40"}, {13, "07:00"}}));
    }
    DayHeadCache cache(data.path());

    const auto cached = GatherRecentDays(cache, kToday);
    const auto direct = GatherRecentDays(data.path(), kToday);
    ASSERT_EQ(cached.size(), direct.size());
    for (size_t i = 0; i < cached.size(); ++i) {
        EXPECT_EQ(cached[i].Day, direct[i].Day);
        EXPECT_EQ(cached[i].Protein, direct[i].Protein);
        EXPECT_EQ(cached[i].Moment, direct[i].Moment);
    }

    weight::ForecastValues values;
    values.BodyWeight = 70;
    values.TargetWeight = 65;
    // Requiring non-empty points stops two empty charts from passing as equal.
    auto same = [&] {
        cache.Refresh();
        const weight::ForecastChart a = GatherForecastChart(cache, kToday, kToday, values);
        const weight::ForecastChart b = weight::GatherForecastChart(data.path(), kToday, values);
        return a.Period.Start == b.Period.Start && a.Period.Days == b.Period.Days && a.Points == b.Points &&
               !a.Points.empty();
    };
    EXPECT_TRUE(same());

    // Drawn again: one listing in all, and no file read twice.
    const long long reads = cache.FileReads();
    GatherForecastChart(cache, kToday, kToday, values);
    GatherRecentDays(cache, kToday);
    // Both gatherings are served from memory, so the read count is unchanged and one folder
    // listing covers everything so far.
    EXPECT_EQ(cache.FileReads(), reads);
    EXPECT_EQ(cache.Listings(), 1);

    // Files added, changed or removed by any window count after Refresh.
    ASSERT_TRUE(testsupport::WriteDayHead(data.path(), kToday - 5, {{1, "66.0"}}));
    ASSERT_TRUE(testsupport::WriteDayHead(data.path(), kToday - 10, {{1, "68.0"}}));
    std::filesystem::remove(data / meals::DayFileName(kToday - 11));
    EXPECT_TRUE(same());
    // Two files written and one removed cost two reads: a removal needs none.
    EXPECT_EQ(cache.FileReads(), reads + 2);

    ASSERT_TRUE(testsupport::WriteDayHead(data.path(), kToday - 400, {{1, "80.0"}}));
    cache.Refresh();
    // A day 400 back moves the earliest day past the 200-day range, and removing it brings the
    // earliest day back to kToday − 200, the first day written.
    EXPECT_EQ(cache.EarliestDay(kToday, kToday), kToday - 400);
    EXPECT_TRUE(same());
    std::filesystem::remove(data / meals::DayFileName(kToday - 400));
    cache.Refresh();
    EXPECT_EQ(cache.EarliestDay(kToday, kToday), kToday - 200);
    EXPECT_EQ(cache.Listings(), 2);
}

TEST(DayHeadCache, AFolderThatAppearsLaterIsWatchedFromThen)
{
    testsupport::TempFolder program;
    const auto data = program / "data";
    // The data folder does not exist yet, so there is nothing to watch.
    DayHeadCache cache(data);
    EXPECT_FALSE(cache.Watching());
    EXPECT_FALSE(cache.HeadFields(kToday));
    std::filesystem::create_directories(data);
    ASSERT_TRUE(testsupport::WriteDayHead(data, kToday, {{3, "42"}}));
    // Without a watch every use looks at the file.
    EXPECT_EQ((*cache.HeadFields(kToday))[3], "42");
    // This Refresh finds the new folder and starts watching it.
    cache.Refresh();
    EXPECT_TRUE(cache.Watching());
    ASSERT_TRUE(testsupport::WriteDayHead(data, kToday, {{3, "43"}}));
    cache.Refresh();
    EXPECT_EQ((*cache.HeadFields(kToday))[3], "43");
}
