#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "foundation/OleDate.h"

namespace gadgets {

// One day of the recent days, from the head line of its record file.
struct RecentDay {
    foundation::OleDate Day = 0;  // the calendar day of the file
    // The day with the wake-up time of head field 13 (midnight when the field
    // is empty); nullopt when the field is no time, which ends a history's
    // series at this day.
    std::optional<foundation::OleDate> Moment;
    float Protein = 0;       // g, head field 3
    float Fat = 0;           // g, head field 4
    float Carbohydrate = 0;  // g, head field 5
    float Exercise = 0;      // kcal, head field 12
    float Fibre = 0;         // g, head field 14
    float Salt = 0;          // g, head field 15
    float Potassium = 0;     // mg, head field 16
    float Cholesterol = 0;   // mg, head field 17
    float Water = 0;         // g, head field 18
};

// The recent days of the shown day: one entry for each day from shownDate − 13
// to shownDate + 1 (fifteen days), in day order, whose record file exists, can
// be read and has a head line. Days without one have no entry. Numbers are
// leading numbers; a field that holds none reads as 0.
std::vector<RecentDay> GatherRecentDays(const std::filesystem::path& dataFolder, foundation::OleDate shownDate);

// The entry of one day from its head-line fields (at least 27 of them).
RecentDay RecentDayOf(foundation::OleDate day, const std::vector<std::string>& headFields);

}  // namespace gadgets
