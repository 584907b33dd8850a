#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/OleDate.h"
#include "gadgets/RecentDays.h"
#include "weight/WeightForecast.h"

namespace gadgets {

// The head lines of the day record files, kept between drawings of the side
// panels, which would otherwise read half a year of files for every food
// placed. The cache watches the data folder (inotify): Refresh() drops what
// the folder reported as created, changed, renamed or removed since, so a
// kept head line is used without looking at its file again. Where the folder
// cannot be watched, every use looks at the file's identity, size and
// modification time instead, and the earliest day record is listed again when
// the shown day or today changes.
class DayHeadCache final {
public:
    explicit DayHeadCache(std::filesystem::path dataFolder);
    ~DayHeadCache();
    DayHeadCache(const DayHeadCache&) = delete;
    DayHeadCache& operator=(const DayHeadCache&) = delete;

    // Applies what the folder reported since the last call (starts watching
    // when the folder has appeared). Call before a round of queries.
    void Refresh();
    // Whether the folder is being watched.
    bool Watching() const { return m_watch >= 0; }

    const std::filesystem::path& DataFolder() const { return m_data; }

    // The head-line fields of the day's file (split at ",", at least 27), kept
    // by the cache until the next call for the same day; nullptr when the day
    // has no file (its name "yyyymmdd.txt" found without
    // regard to the case of ".txt"), the file cannot be read, or its first
    // line is no head line (empty, or a section such as "[Meal]").
    const std::vector<std::string>* HeadFields(foundation::OleDate day);

    // The day of the earliest record file (from a listing of the data folder,
    // made again when `shownDate` or `today` differ from the last listing's),
    // or the shown day or today when their files are earlier; nullopt
    // without any.
    std::optional<foundation::OleDate> EarliestDay(foundation::OleDate shownDate, foundation::OleDate today);
    // Forgets everything kept.
    void Invalidate();

    // How many files have been read, and how many listings made (for tests
    // and benchmarks).
    long long FileReads() const { return m_reads; }
    long long Listings() const { return m_listings; }

private:
    struct Entry {
        bool present = false;  // the day has a file (kept only while watching when false)
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = -1, modified = 0;  // bytes, ns
        std::optional<std::vector<std::string>> fields;
    };

    std::filesystem::path m_data;
    std::map<std::int64_t, Entry> m_entries;
    std::optional<std::int64_t> m_earliest;
    std::int64_t m_listedShown = 0, m_listedToday = 0;
    bool m_listed = false;
    int m_notify = -1;
    int m_watch = -1;
    long long m_reads = 0;
    long long m_listings = 0;
};

// The recent days of `shownDate`, as GatherRecentDays reads them, through
// the cache.
std::vector<RecentDay> GatherRecentDays(DayHeadCache& cache, foundation::OleDate shownDate);

// The weight forecast's chart of `today` through the cache: the period from
// the earliest day record, and the weight points of the days of the period
// that have files.
weight::ForecastChart GatherForecastChart(DayHeadCache& cache, foundation::OleDate today,
                                          foundation::OleDate shownDate, const weight::ForecastValues& values);

}  // namespace gadgets
