#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// A moment as an OLE Automation date: days since 1899-12-30 00:00 as a double.
// The whole part is the day, the fraction the time of day (for dates before
// 1899-12-30 the fraction still counts forward from midnight: -1.25 is
// 1899-12-29 06:00).
using OleDate = double;

struct CivilTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// Builds the date of a calendar day (no time).
OleDate DateFromYmd(int year, int month, int day);
// Builds a moment; the time is rounded to whole seconds.
OleDate DateFromCivil(const CivilTime& t);
// Time of day only (a date of 1899-12-30).
OleDate TimeFromHms(int hour, int minute, int second = 0);

// Splits a moment into its calendar fields (time rounded to the nearest second).
CivilTime CivilOf(OleDate d);

// The calendar day of a moment, without its time.
OleDate DayOf(OleDate d);
// The time of day of a moment as a fraction of a day (0 <= t < 1).
double TimeOfDay(OleDate d);
// Whole minutes since midnight of the moment's day (rounded to the nearest second first).
int MinuteOfDay(OleDate d);

// The first day of the month `months` after the month of the moment (0: its
// own month, -1: the month before).
OleDate FirstOfMonth(OleDate d, int months = 0);
// Days are compared by calendar day, moments by whole minutes.
bool SameDay(OleDate a, OleDate b);
// The weekday of the moment's day: 1 for Sunday to 7 for Saturday.
int Weekday(OleDate d);
// The number of days of a month (28 to 31); month 1..12.
int DaysInMonth(int year, int month);
// The moment `months` calendar months later (earlier when negative), with
// its time kept; a day that the target month does not have becomes that
// month's last day (31 January plus one month is 28 or 29 February).
OleDate AddMonths(OleDate d, int months);
// Whole calendar days from a to b (b's day minus a's day).
int DaysBetween(OleDate a, OleDate b);
// Moment rounded down to its whole minute, as a count of minutes since 1899-12-30.
std::int64_t MinuteStamp(OleDate d);
bool SameMinute(OleDate a, OleDate b);

// Formats a moment with a date pattern: yyyy, yy, mm/m (month; minutes right
// after an hour field or before a seconds field), dd/d, hh/h, nn/n (minutes),
// ss/s; MM is the month and HH the hour, as in "yyyy/MM/dd HH:mm:ss". Other
// characters are copied.
std::string FormatDate(OleDate d, std::string_view pattern);

// The system's standard text of a date or moment as a Japanese desktop writes
// it: "2024/01/05" for a day, "7:30:00" for a time only, "2024/01/05 7:30:00"
// for both.
std::string DateText(OleDate d);

// Reads a date or moment written as "yyyy/m/d", "yyyy-m-d", "yyyymmdd" (eight
// digits), each optionally followed by a time "h:mm" or "h:mm:ss", or a time
// alone. nullopt when the text is no date.
std::optional<OleDate> ParseDate(std::string_view text);

}  // namespace foundation
