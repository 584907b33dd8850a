#include "gadgets/DayHeadCache.h"

#include <sys/stat.h>

#include <array>

#include "foundation/Fields.h"
#include "meals/DayRecordFile.h"
#include "weight/DayFiles.h"

namespace gadgets {
namespace {

using foundation::OleDate;

std::int64_t dayNumber(OleDate day) { return static_cast<std::int64_t>(foundation::DayOf(day)); }

// The day's file and its status: "yyyymmdd.txt", else the same with any case
// of ".txt" (digits have no case).
bool findDayFile(const std::filesystem::path& data, OleDate day, std::filesystem::path& path, struct stat& st)
{
    static constexpr std::array<const char*, 8> kEndings = {".txt", ".TXT", ".Txt", ".tXt",
                                                            ".txT", ".TXt", ".TxT", ".tXT"};
    const std::string stem = foundation::FormatDate(day, "yyyymmdd");
    for (const char* ending : kEndings) {
        path = data / (stem + ending);
        if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
    }
    return false;
}

}  // namespace

DayHeadCache::DayHeadCache(std::filesystem::path dataFolder) : m_data(std::move(dataFolder)) {}

std::optional<std::vector<std::string>> DayHeadCache::HeadFields(OleDate day)
{
    const std::int64_t key = dayNumber(day);
    std::filesystem::path path;
    struct stat st {};
    if (!findDayFile(m_data, day, path, st)) {
        m_entries.erase(key);
        return std::nullopt;
    }
    Entry& e = m_entries[key];
    const std::int64_t modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (e.device == static_cast<std::uint64_t>(st.st_dev) && e.inode == static_cast<std::uint64_t>(st.st_ino) &&
        e.size == static_cast<std::int64_t>(st.st_size) && e.modified == modified)
        return e.fields;

    ++m_reads;
    e.device = static_cast<std::uint64_t>(st.st_dev);
    e.inode = static_cast<std::uint64_t>(st.st_ino);
    e.size = static_cast<std::int64_t>(st.st_size);
    e.modified = modified;
    e.fields.reset();
    const std::optional<std::string> head = weight::ReadFirstLine(path);
    if (head && !head->empty() && (*head)[0] != '[') {
        std::vector<std::string> fields;
        for (std::string_view f : foundation::SplitFields(*head)) fields.emplace_back(f);
        if (fields.size() < meals::kHeadFieldCount) fields.resize(meals::kHeadFieldCount);
        e.fields = std::move(fields);
    }
    return e.fields;
}

std::optional<OleDate> DayHeadCache::EarliestDay(OleDate shownDate, OleDate today)
{
    const std::int64_t shown = dayNumber(shownDate), now = dayNumber(today);
    if (!m_listed || shown != m_listedShown || now != m_listedToday) {
        ++m_listings;
        m_earliest.reset();
        const std::vector<weight::DayFile> files = weight::ListDayFiles(m_data);
        if (!files.empty()) m_earliest = dayNumber(files.front().Day);
        m_listed = true;
        m_listedShown = shown;
        m_listedToday = now;
    }
    std::optional<std::int64_t> earliest = m_earliest;
    for (OleDate extra : {shownDate, today})
        if ((!earliest || dayNumber(extra) < *earliest) && HeadFields(extra)) earliest = dayNumber(extra);
    if (!earliest) return std::nullopt;
    return static_cast<OleDate>(*earliest);
}

std::vector<RecentDay> GatherRecentDays(DayHeadCache& cache, OleDate shownDate)
{
    std::vector<RecentDay> days;
    const OleDate shown = foundation::DayOf(shownDate);
    for (int i = -13; i <= 1; ++i) {
        const auto fields = cache.HeadFields(shown + i);
        if (fields) days.push_back(RecentDayOf(shown + i, *fields));
    }
    return days;
}

weight::ForecastChart GatherForecastChart(DayHeadCache& cache, OleDate today, OleDate shownDate,
                                          const weight::ForecastValues& values)
{
    weight::ForecastChart chart;
    chart.Today = foundation::DayOf(today);
    chart.Values = values;
    chart.Period = weight::ForecastPeriod(chart.Today, cache.EarliestDay(shownDate, today));
    for (OleDate day = chart.Period.Start; day <= chart.Today; day += 1)
        if (const auto fields = cache.HeadFields(day)) weight::AddWeightPoint(chart.Points, day, *fields);
    return chart;
}

}  // namespace gadgets
