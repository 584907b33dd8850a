/*
 * Tests how the weight graph's start day is chosen and kept in the "Wstart" setting. A readable
 * stored date is returned as is; an empty or "0" setting falls back to the earliest name-dated day
 * file in the data folder and stores it; an unreadable date returns the caller's fallback.
 * ClampStartDayToThisYear moves a start from an earlier year to New Year's Day of today's year.
 */
#include "weight/StartDay.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "foundation/AtomicFile.h"

using namespace foundation;

namespace {

// Each test gets its own temporary folder, so its settings file and data folder start empty.
struct StartDayFixture {
    testsupport::TempFolder tmp;
    Settings settings{tmp / "Nemlo.ini"};
    std::filesystem::path data = tmp / "data";

    StartDayFixture() { std::filesystem::create_directory(data); }
    // Every file gets the same content, so only the file name can decide which day is earliest.
    void record(const char* name) { EXPECT_TRUE(WriteFileAtomically(data / name, "60.0,20.0,2023/04/01 6:30:00\r\n")); }
};

}  // namespace

TEST(WeightGraphStartDay, EmptySettingTakesTheEarliestRecordAndStoresIt)
{
    StartDayFixture f;
    // Written newest first, so the result comes from the dates in the names and not from the
    // writing order.
    f.record("20230405.txt");
    f.record("20230401.txt");
    f.record("notes.txt");
    EXPECT_EQ(weight::WeightGraphStartDay(f.settings, f.data), DateFromYmd(2023, 4, 1));
    EXPECT_EQ(f.settings.GetSysText("Wstart"), "2023/04/01");
}

TEST(WeightGraphStartDay, StoredDayWinsAndABadOneKeepsThePrevious)
{
    StartDayFixture f;
    f.record("20230401.txt");
    f.settings.PutSys("Wstart", "2024/02/10");
    EXPECT_EQ(weight::WeightGraphStartDay(f.settings, f.data), DateFromYmd(2024, 2, 10));
    // February has no 31st, so the setting is unreadable and the third argument, 45000, is
    // returned unchanged.
    f.settings.PutSys("Wstart", "2024/02/31");
    EXPECT_EQ(weight::WeightGraphStartDay(f.settings, f.data, 45000), 45000);
    // "0" counts as no setting: the earliest record is taken again.
    f.settings.PutSys("Wstart", "0");
    EXPECT_EQ(weight::WeightGraphStartDay(f.settings, f.data), DateFromYmd(2023, 4, 1));
}

TEST(WeightGraphStartDay, NoRecordsAndNoSettingWritesNothing)
{
    StartDayFixture f;
    // With neither a setting nor a record the fallback 7 comes back and the setting stays empty.
    EXPECT_EQ(weight::WeightGraphStartDay(f.settings, f.data, 7), 7);
    EXPECT_EQ(f.settings.GetSysText("Wstart"), "");
}

TEST(ClampStartDayToThisYear, LastYearBecomesNewYearsDayThisYearStays)
{
    StartDayFixture f;
    // Today is 2026-12-13, so a start of 2025-11-30 lies in the previous year and becomes
    // 2026/01/01, while 2026/03/04 is already in this year and stays.
    const OleDate today = DateFromYmd(2026, 12, 13);
    f.settings.PutSys("Wstart", "2025/11/30");
    weight::ClampStartDayToThisYear(f.settings, f.data, today);
    EXPECT_EQ(f.settings.GetSysText("Wstart"), "2026/01/01");
    f.settings.PutSys("Wstart", "2026/03/04");
    weight::ClampStartDayToThisYear(f.settings, f.data, today);
    EXPECT_EQ(f.settings.GetSysText("Wstart"), "2026/03/04");
}
