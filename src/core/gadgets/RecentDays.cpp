/*
 * Builds the recent-day entries the histories plot from the head lines of day record files.
 * GatherRecentDays reads the head fields of fifteen days around the shown day through
 * meals::ReadHeadFields. It passes each set that holds any non-empty field to RecentDayOf, which
 * reads the numbers and works out the wake-up moment.
 */
#include "gadgets/RecentDays.h"

#include <string>

#include "foundation/Numbers.h"
#include "meals/DayRecordFile.h"

namespace gadgets {
namespace {

float numberOf(const std::vector<std::string>& fields, int index)
{
    // index must lie within fields; the field's leading number is converted to float.
    return foundation::ToSingle(foundation::LeadingNumber(fields[static_cast<size_t>(index)]));
}

std::string trimmed(const std::string& text)
{
    // Only spaces are trimmed; a field of spaces alone becomes empty.
    const size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    const size_t e = text.find_last_not_of(' ');
    return text.substr(b, e - b + 1);
}

}  // namespace

RecentDay RecentDayOf(foundation::OleDate day, const std::vector<std::string>& f)
{
    using namespace meals;
    RecentDay d;
    d.Day = foundation::DayOf(day);
    const std::string wake = trimmed(f[kHeadWakeTime]);
    // An empty wake-up time gives a moment at midnight of the day.
    if (wake.empty()) {
        d.Moment = d.Day;
    } else if (auto moment = foundation::ParseDate(foundation::FormatDate(d.Day, "yyyy/mm/dd") + " " + wake);
               moment && foundation::SameDay(*moment, d.Day)) {
        // A time that parses but lands on another day leaves Moment empty, as an unreadable one
        // does, and that ends a history's series at this entry.
        d.Moment = *moment;
    }
    d.Protein = numberOf(f, kHeadEnergy + 1);
    d.Fat = numberOf(f, kHeadEnergy + 2);
    d.Carbohydrate = numberOf(f, kHeadEnergy + 3);
    d.Exercise = numberOf(f, kHeadExercise);
    d.Fibre = numberOf(f, kHeadFibre);
    d.Salt = numberOf(f, kHeadSalt);
    d.Potassium = numberOf(f, kHeadPotassium);
    d.Cholesterol = numberOf(f, kHeadCholesterol);
    d.Water = numberOf(f, kHeadWater);
    return d;
}

std::vector<RecentDay> GatherRecentDays(const std::filesystem::path& dataFolder, foundation::OleDate shownDate)
{
    std::vector<RecentDay> days;
    const foundation::OleDate shown = foundation::DayOf(shownDate);
    for (int i = -13; i <= 1; ++i) {
        const foundation::OleDate day = shown + i;
        const auto fields = meals::ReadHeadFields(dataFolder, day);
        if (!fields) continue;
        // A file without a head line has only empty fields.
        bool any = false;
        for (const std::string& f : *fields)
            if (!f.empty()) any = true;
        // Only a day whose fields are all empty is dropped here.
        if (!any) continue;
        days.push_back(RecentDayOf(day, *fields));
    }
    return days;
}

}  // namespace gadgets
