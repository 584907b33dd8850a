/*
 * Tests for OleDate, a day count from 1899-12-30 whose fraction is the time of day. They cover its
 * helpers for building, splitting, comparing, formatting and parsing dates, and for weekdays and
 * month arithmetic. Each case pins fixed dates, so the serial numbers and texts are exact.
 */
#include "foundation/OleDate.h"

#include <gtest/gtest.h>

using namespace foundation;

// 1900-01-01 is day 2 and 2024-01-05 is day 45296. Months and days out of range roll over: month
// 13 is January of the next year, and day 0 of March is the last day of February.
TEST(OleDate, DaysCountFrom30December1899)
{
    EXPECT_EQ(DateFromYmd(1899, 12, 30), 0);
    EXPECT_EQ(DateFromYmd(1900, 1, 1), 2);
    EXPECT_EQ(DateFromYmd(2024, 1, 5), 45296);
    EXPECT_EQ(DateFromYmd(2024, 13, 1), DateFromYmd(2025, 1, 1));
    EXPECT_EQ(DateFromYmd(2024, 3, 0), DateFromYmd(2024, 2, 29));
    // A fraction of 0.75 is 18 hours.
    CivilTime t = CivilOf(45296.75);
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 5);
    EXPECT_EQ(t.hour, 18);
}

TEST(OleDate, DatesBeforeTheEpochCountTheTimeForward)
{
    // -1.25 is 1899-12-29 06:00
    CivilTime t = CivilOf(-1.25);
    // The whole part -1 picks the day, and the magnitude of the fraction, 0.25, is the time after
    // midnight.
    EXPECT_EQ(t.day, 29);
    EXPECT_EQ(t.hour, 6);
    EXPECT_EQ(DateFromCivil({1899, 12, 29, 6, 0, 0}), -1.25);
}

// SameDay ignores the time. SameMinute drops the seconds, so 7:30:01 and 7:30:59 match but 7:30:59
// and 7:31:00 do not.
TEST(OleDate, ComparesDaysByCalendarDayAndMomentsByWholeMinutes)
{
    OleDate morning = DateFromCivil({2024, 1, 5, 0, 0, 1});
    OleDate night = DateFromCivil({2024, 1, 5, 23, 59, 59});
    EXPECT_TRUE(SameDay(morning, night));
    EXPECT_EQ(DaysBetween(night, DateFromYmd(2024, 1, 6)), 1);
    EXPECT_TRUE(SameMinute(DateFromCivil({2024, 1, 5, 7, 30, 1}), DateFromCivil({2024, 1, 5, 7, 30, 59})));
    EXPECT_FALSE(SameMinute(DateFromCivil({2024, 1, 5, 7, 30, 59}), DateFromCivil({2024, 1, 5, 7, 31, 0})));
    // 7*60+30 = 450.
    EXPECT_EQ(MinuteOfDay(DateFromCivil({2024, 1, 5, 7, 30, 0})), 450);
    // 0.999999999 of a day is midnight of the next day once rounded to the second.
    EXPECT_EQ(CivilOf(45296.9999999999).day, 6);
}

// mm is minutes after hh and months elsewhere, and MM and HH are accepted too. DateText drops the
// time for a whole day and the date for a bare time, and shows the hour without a leading zero.
TEST(OleDate, FormatsWithDatePatterns)
{
    OleDate d = DateFromCivil({2024, 1, 5, 7, 3, 9});
    EXPECT_EQ(FormatDate(d, "yyyy/mm/dd"), "2024/01/05");
    EXPECT_EQ(FormatDate(d, "yyyymmdd"), "20240105");
    EXPECT_EQ(FormatDate(d, "hh:mm"), "07:03");
    EXPECT_EQ(FormatDate(d, "yy/mm/dd hh:mm"), "24/01/05 07:03");
    EXPECT_EQ(FormatDate(d, "yyyy/MM/dd HH:mm:ss "), "2024/01/05 07:03:09 ");
    EXPECT_EQ(FormatDate(d, "m/d"), "1/5");
    EXPECT_EQ(DateText(DateFromYmd(2024, 1, 5)), "2024/01/05");
    EXPECT_EQ(DateText(d), "2024/01/05 7:03:09");
    EXPECT_EQ(DateText(TimeFromHms(6, 30)), "6:30:00");
}

// Accepted forms are a slash date with or without zeros, eight digits, a date with time, and a
// time alone. An impossible day or month, hour 25 and trailing text are rejected.
TEST(OleDate, ParsesTheFormsTheFilesHold)
{
    EXPECT_EQ(*ParseDate("2024/01/05"), DateFromYmd(2024, 1, 5));
    EXPECT_EQ(*ParseDate("20240105"), DateFromYmd(2024, 1, 5));
    EXPECT_EQ(*ParseDate("2024/1/5 7:30:00"), DateFromCivil({2024, 1, 5, 7, 30, 0}));
    EXPECT_EQ(*ParseDate("6:45"), TimeFromHms(6, 45));
    for (const char* bad : {"", "abc", "2024/02/30", "2024/13/01", "25:00", "2024/01/05 x"})
        EXPECT_FALSE(ParseDate(bad).has_value()) << bad;
}

// Sunday is 1 and Saturday 7. Only the date part counts, and days before day 0 work too.
TEST(OleDate, WeekdaysAndMonths)
{
    EXPECT_EQ(Weekday(0), 7);                            // 1899-12-30, a Saturday
    EXPECT_EQ(Weekday(DateFromYmd(2024, 9, 1)), 1);      // Sunday
    EXPECT_EQ(Weekday(DateFromCivil({2024, 6, 1, 23, 59, 0})), 7);
    EXPECT_EQ(Weekday(DateFromYmd(1899, 12, 24)), 1);    // before day 0
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2024, 12), 31);
    // AddMonths clamps to the last day of the target month, crosses years in both directions and
    // keeps the time of day.
    EXPECT_EQ(AddMonths(DateFromYmd(2024, 1, 31), 1), DateFromYmd(2024, 2, 29));
    EXPECT_EQ(AddMonths(DateFromYmd(2024, 3, 31), -1), DateFromYmd(2024, 2, 29));
    EXPECT_EQ(AddMonths(DateFromYmd(2024, 1, 15), -1), DateFromYmd(2023, 12, 15));
    EXPECT_EQ(AddMonths(DateFromYmd(2023, 12, 15), 1), DateFromYmd(2024, 1, 15));
    EXPECT_EQ(AddMonths(DateFromCivil({2024, 5, 10, 6, 40, 0}), 13), DateFromCivil({2025, 6, 10, 6, 40, 0}));
}
