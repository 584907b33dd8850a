/*
 * Reads and maintains the weight graph's start day in "Wstart". Clamping goes through
 * WeightGraphStartDay, so a blank setting is filled from the earliest record before it is
 * compared.
 */
#include "weight/StartDay.h"

#include "foundation/Numbers.h"
#include "weight/WeightForecast.h"

namespace weight {

foundation::OleDate WeightGraphStartDay(const foundation::Settings& settings, const std::filesystem::path& dataFolder,
                                        foundation::OleDate previous)
{
    const std::string stored = settings.GetSysText("Wstart");
    // A nonzero leading number, e.g. 2024 in "2024/03/05", marks a stored day.
    if (foundation::LeadingNumber(stored) != 0) {
        if (auto day = foundation::ParseDate(stored)) return foundation::DayOf(*day);
        return previous;
    }
    if (auto earliest = EarliestDayRecord(dataFolder)) {
        settings.PutSysDate("Wstart", *earliest);
        return *earliest;
    }
    return previous;
}

void ClampStartDayToThisYear(const foundation::Settings& settings, const std::filesystem::path& dataFolder,
                             foundation::OleDate today)
{
    const foundation::OleDate start = WeightGraphStartDay(settings, dataFolder);
    const foundation::OleDate newYear = foundation::DateFromYmd(foundation::CivilOf(today).year, 1, 1);
    // With no setting and no record files, start is 0, which is also before New Year, so New Year
    // is written.
    if (start < newYear) settings.PutSysDate("Wstart", newYear);
}

}  // namespace weight
