#include "gadgets/DayHeadCache.h"

#include <gtest/gtest.h>

#include "DayHeads.h"
#include "TempFolder.h"

using namespace gadgets;
using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

const OleDate kToday = DateFromYmd(2024, 5, 20);

}  // namespace

TEST(DayHeadCache, ReadsAFileAgainOnlyWhenItChanged)
{
    testsupport::TempFolder data;
    ASSERT_TRUE(testsupport::WriteDayHead(data.path(), kToday, {{3, "50"}}));
    DayHeadCache cache(data.path());
    ASSERT_TRUE(cache.HeadFields(kToday));
    EXPECT_EQ((*cache.HeadFields(kToday))[3], "50");
    EXPECT_EQ(cache.FileReads(), 1);
    // Saved again (a new file renamed over the old one): read again.
    ASSERT_TRUE(testsupport::WriteDayHead(data.path(), kToday, {{3, "60"}}));
    EXPECT_EQ((*cache.HeadFields(kToday))[3], "60");
    EXPECT_EQ(cache.FileReads(), 2);
    // Removed: gone.
    std::filesystem::remove(data / meals::DayFileName(kToday));
    EXPECT_FALSE(cache.HeadFields(kToday));
    // A name in capitals, and a file without a head line.
    ASSERT_TRUE(foundation::WriteTextLines(data / "20240519.TXT", {"0,61.0"}));
    EXPECT_EQ((*cache.HeadFields(kToday - 1))[1], "61.0");
    ASSERT_TRUE(foundation::WriteTextLines(data / meals::DayFileName(kToday - 2), {"[Meal]"}));
    EXPECT_FALSE(cache.HeadFields(kToday - 2));
}

TEST(DayHeadCache, RecentDaysAndTheForecastAgreeWithTheFiles)
{
    testsupport::TempFolder data;
    // Every ninth day missing (the 15th and the 6th among them).
    for (int i = -200; i <= 0; ++i) {
        if ((i % 9 + 9) % 9 == 4) continue;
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
    const weight::ForecastChart a = GatherForecastChart(cache, kToday, kToday, values);
    const weight::ForecastChart b = weight::GatherForecastChart(data.path(), kToday, values);
    EXPECT_EQ(a.Period.Start, b.Period.Start);
    EXPECT_EQ(a.Period.Days, b.Period.Days);
    EXPECT_EQ(a.Points, b.Points);
    ASSERT_FALSE(a.Points.empty());

    // Drawn again: one listing in all, and no file read twice.
    const long long reads = cache.FileReads();
    GatherForecastChart(cache, kToday, kToday, values);
    GatherRecentDays(cache, kToday);
    EXPECT_EQ(cache.FileReads(), reads);
    EXPECT_EQ(cache.Listings(), 1);

    // Files added since count at once; the earliest day is listed again
    // when the shown day changes or on Invalidate.
    ASSERT_TRUE(testsupport::WriteDayHead(data.path(), kToday - 5, {{1, "66.0"}}));
    ASSERT_TRUE(testsupport::WriteDayHead(data.path(), kToday - 14, {{1, "68.0"}}));
    EXPECT_EQ(GatherForecastChart(cache, kToday, kToday, values).Points,
              weight::GatherForecastChart(data.path(), kToday, values).Points);
    ASSERT_TRUE(testsupport::WriteDayHead(data.path(), kToday - 400, {{1, "80.0"}}));
    EXPECT_EQ(cache.EarliestDay(kToday, kToday), kToday - 200);
    EXPECT_EQ(cache.EarliestDay(kToday - 1, kToday), kToday - 400);
    std::filesystem::remove(data / meals::DayFileName(kToday - 400));
    cache.Invalidate();
    EXPECT_EQ(cache.EarliestDay(kToday - 1, kToday), kToday - 200);
    EXPECT_EQ(cache.Listings(), 3);
}
