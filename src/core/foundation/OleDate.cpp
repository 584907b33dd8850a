/*
 * Converts between OLE Automation dates and calendar fields, and formats and parses them. Every
 * reading function first maps the stored double to a continuous day count (linearOf), rounds it to
 * whole seconds (secondsOf) and splits those seconds with floored division. That way, moments
 * before 1899-12-30, whose fraction counts forward from midnight, land on the right day and time.
 * Building goes the other way: calendar days come from daysFromCivil offset by kOleEpoch, and
 * DateFromCivil turns the continuous value back into the OLE encoding through oleOfLinear.
 */
#include "foundation/OleDate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace foundation {
namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Treats January and February as months 13 and 14 of the year before, so the leap day falls at
    // the end of the counted year.
    y -= m <= 2;
    // Floors the year into 400-year eras of 146097 days each, so negative years give eras that
    // count down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the count of 1970-01-01 in this March-based scheme, which makes that date day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    // Undoes the offset of daysFromCivil, splits the count into era, year of era and March-based
    // day of year, then maps back to January-based months, moving January and February into the
    // next year.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// constexpr, so that dates built by constants of other files during static
// initialisation count from the right epoch.
constexpr std::int64_t kOleEpoch = daysFromCivil(1899, 12, 30);
// 25569 days separate OLE day 0 from 1970-01-01, the day 0 of these helpers.
static_assert(kOleEpoch == -25569);

// Linear day count (continuous time) of an OLE date.
double linearOf(OleDate d)
{
    // Adds the fraction's size to the truncated day: -1.25 gives -1 + 0.25 = -0.75, six hours into
    // day -1, where -1.25 taken as is would be 18:00 of day -2.
    double whole = std::trunc(d);
    return whole + std::fabs(d - whole);
}

OleDate oleOfLinear(double linear)
{
    // Inverse of linearOf: -0.75 gives floor -1 and fraction 0.25, returned as -1.25; non-negative
    // values come back unchanged.
    double day = std::floor(linear);
    double frac = linear - day;
    if (day >= 0) return day + frac;
    return day - frac;
}

// Seconds since the OLE epoch, rounded to whole seconds.
std::int64_t secondsOf(OleDate d) { return static_cast<std::int64_t>(std::llround(linearOf(d) * 86400.0)); }

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    // Rounds toward minus infinity: -1 second over 86400 gives -1 (the day before), where plain
    // division gives 0.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

OleDate DateFromYmd(int year, int month, int day)
{
    // Month overflow is normalised as the date functions of the platform do.
    int y = year + (month - 1) / 12;
    // Month 0 gives y = year and m = -1, corrected to m = 11 and y - 1, which is December of the
    // year before; month 13 gives January of the next year.
    int m = (month - 1) % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    // The day is an offset from the 1st, so day 0 is the last day of the month before and day 32
    // runs into the next month; the result is always whole.
    return static_cast<double>(daysFromCivil(y, static_cast<unsigned>(m + 1), 1) - kOleEpoch + (day - 1));
}

OleDate TimeFromHms(int hour, int minute, int second)
{
    // Not limited to one day: hour 24 gives 1.0, the next midnight.
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

OleDate DateFromCivil(const CivilTime& t)
{
    double day = DateFromYmd(t.year, t.month, t.day);
    // The sum is continuous; oleOfLinear turns day -1 at 06:00 into -1.25, not -0.75.
    return oleOfLinear(day + TimeFromHms(t.hour, t.minute, t.second));
}

CivilTime CivilOf(OleDate d)
{
    // Rounding before the split makes 23:59:59.6 the next day's 00:00:00; because days is floored,
    // rest stays in 0..86399 for negative moments too.
    std::int64_t secs = secondsOf(d);
    std::int64_t days = floorDiv(secs, 86400);
    std::int64_t rest = secs - days * 86400;
    CivilTime t;
    civilFromDays(days + kOleEpoch, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

OleDate DayOf(OleDate d) { return static_cast<double>(floorDiv(secondsOf(d), 86400)); }

double TimeOfDay(OleDate d)
{
    std::int64_t secs = secondsOf(d);
    return static_cast<double>(secs - floorDiv(secs, 86400) * 86400) / 86400.0;
}

int Weekday(OleDate d)
{
    // 1899-12-30, day 0, was a Saturday.
    const std::int64_t day = floorDiv(secondsOf(d), 86400);
    // Day 0 gives (0 + 6) % 7 + 1 = 7 (Saturday) and day 1 gives 1 (Sunday); the second modulo
    // keeps negative days in range, so day -1 gives 6 (Friday).
    return static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
}

int DaysInMonth(int year, int month)
{
    // Month + 1 = 13 rolls into January of the next year inside DateFromYmd, so December works
    // too.
    return static_cast<int>(DateFromYmd(year, month + 1, 1) - DateFromYmd(year, month, 1));
}

OleDate AddMonths(OleDate d, int months)
{
    CivilTime t = CivilOf(d);
    const int index = t.year * 12 + (t.month - 1) + months;
    // Floor division by 12 for negative indexes: index -1 gives year -1 and month 12.
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    t.year = year;
    t.month = index - year * 12 + 1;
    // 2024-01-31 plus one month gives month 2 of 2024, and min(31, 29) makes it 2024-02-29.
    t.day = std::min(t.day, DaysInMonth(t.year, t.month));
    return DateFromCivil(t);
}

int MinuteOfDay(OleDate d)
{
    std::int64_t secs = secondsOf(d);
    return static_cast<int>((secs - floorDiv(secs, 86400) * 86400) / 60);
}

bool SameDay(OleDate a, OleDate b) { return floorDiv(secondsOf(a), 86400) == floorDiv(secondsOf(b), 86400); }

int DaysBetween(OleDate a, OleDate b)
{
    return static_cast<int>(floorDiv(secondsOf(b), 86400) - floorDiv(secondsOf(a), 86400));
}

OleDate FirstOfMonth(OleDate d, int months)
{
    const CivilTime c = CivilOf(d);
    const long long index = static_cast<long long>(c.year) * 12 + (c.month - 1) + months;
    const long long year = index >= 0 ? index / 12 : (index - 11) / 12;
    // Same month arithmetic as AddMonths, with the day fixed at 1, so no clamping is needed.
    return DateFromYmd(static_cast<int>(year), static_cast<int>(index - year * 12 + 1), 1);
}

std::int64_t MinuteStamp(OleDate d) { return floorDiv(secondsOf(d), 60); }

bool SameMinute(OleDate a, OleDate b) { return MinuteStamp(a) == MinuteStamp(b); }

std::string FormatDate(OleDate d, std::string_view p)
{
    CivilTime t = CivilOf(d);
    std::string out;
    bool lastWasHour = false;
    char buf[16];
    for (size_t i = 0; i < p.size();) {
        char c = p[i];
        size_t n = 1;
        while (i + n < p.size() && p[i + n] == c) ++n;
        auto put = [&](int v, size_t width) {
            // Width 2 or more pads to two digits; a single letter writes the number unpadded.
            std::snprintf(buf, sizeof buf, width >= 2 ? "%02d" : "%d", v);
            out += buf;
        };
        switch (c) {
        case 'y':
            // Four or more letters give the full year; one to three give its last two digits.
            if (n >= 4) {
                std::snprintf(buf, sizeof buf, "%04d", t.year);
                out += buf;
            } else {
                put(t.year % 100, 2);
            }
            lastWasHour = false;
            break;
        case 'm': {
            // "mm" means minutes right after an hour field or before seconds.
            size_t j = i + n;
            while (j < p.size() && (p[j] == ':' || p[j] == ' ')) ++j;
            // Blanks and colons are skipped to look for a following seconds field: in "m:ss" the m
            // is minutes, in "yyyy/mm/dd" it is the month.
            bool beforeSeconds = j < p.size() && p[j] == 's';
            if (lastWasHour || beforeSeconds) put(t.minute, n);
            else put(t.month, n);
            lastWasHour = false;
            break;
        }
        case 'M': put(t.month, n); lastWasHour = false; break;
        case 'd': put(t.day, n); lastWasHour = false; break;
        case 'h':
        case 'H': put(t.hour, n); lastWasHour = true; break;
        case 'n': put(t.minute, n); lastWasHour = false; break;
        case 's': put(t.second, n); lastWasHour = false; break;
        default:
            out.append(p.substr(i, n));
            // separators keep the hour context (hh:mm)
            if (c != ':' && c != ' ') lastWasHour = false;
            break;
        }
        i += n;
    }
    return out;
}

std::string DateText(OleDate d)
{
    double linear = linearOf(d);
    // A value with day part 0 and a time shows as a time only; negative values always carry a day,
    // and 0 itself shows as 1899/12/30.
    bool hasDay = std::floor(linear) != 0.0 || linear < 0;
    // Checked on whole seconds, so a fraction under half a second counts as no time.
    bool hasTime = secondsOf(d) % 86400 != 0;
    if (!hasDay && hasTime) return FormatDate(d, "h:mm:ss");
    if (!hasTime) return FormatDate(d, "yyyy/MM/dd");
    return FormatDate(d, "yyyy/MM/dd h:mm:ss");
}

std::optional<OleDate> ParseDate(std::string_view text)
{
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    // Reads at most maxDigits ASCII digits and returns how many it read; 0 leaves i where it was.
    auto number = [&](int maxDigits, int& out) {
        int n = 0, v = 0;
        while (i < text.size() && n < maxDigits && text[i] >= '0' && text[i] <= '9') {
            v = v * 10 + (text[i] - '0');
            ++i;
            ++n;
        }
        out = v;
        return n;
    };
    skipBlanks();
    CivilTime t;
    bool haveDate = false;
    size_t save = i;
    int a = 0;
    int na = number(8, a);
    // Exactly eight digits followed by the end or a blank form yyyymmdd: 20240105 gives 2024, 1,
    // 5.
    if (na == 8 && (i == text.size() || text[i] == ' ')) {
        t.year = a / 10000;
        t.month = a / 100 % 100;
        t.day = a % 100;
        haveDate = true;
    } else if (na >= 1 && i < text.size() && (text[i] == '/' || text[i] == '-')) {
        char sep = text[i++];
        int m = 0, d = 0;
        if (number(2, m) == 0 || i >= text.size() || text[i] != sep) return std::nullopt;
        ++i;
        if (number(2, d) == 0) return std::nullopt;
        // A year of one or two digits counts from 2000: "24/1/5" is 2024/01/05.
        t.year = na <= 2 ? 2000 + a : a;
        t.month = m;
        t.day = d;
        haveDate = true;
    } else {
        // Rewinds so that the same digits are read again as an hour ("7:30").
        i = save;
    }
    if (haveDate && (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31)) return std::nullopt;
    skipBlanks();
    bool haveTime = false;
    // Anything left must be h:mm or h:mm:ss followed only by blanks; any other trailing text makes
    // the whole text no date.
    if (i < text.size()) {
        int h = 0, m = 0, s = 0;
        if (number(2, h) == 0 || i >= text.size() || text[i] != ':') return std::nullopt;
        ++i;
        if (number(2, m) == 0) return std::nullopt;
        if (i < text.size() && text[i] == ':') {
            ++i;
            if (number(2, s) == 0) return std::nullopt;
        }
        skipBlanks();
        if (i != text.size() || h > 23 || m > 59 || s > 59) return std::nullopt;
        t.hour = h;
        t.minute = m;
        t.second = s;
        haveTime = true;
    }
    if (!haveDate && !haveTime) return std::nullopt;
    if (!haveDate) return TimeFromHms(t.hour, t.minute, t.second);
    // Reject days past the month's end (2024/02/30).
    OleDate day = DateFromYmd(t.year, t.month, t.day);
    if (CivilOf(day).month != t.month) return std::nullopt;
    return DateFromCivil(t);
}

}  // namespace foundation
