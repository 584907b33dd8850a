#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/OleDate.h"
#include "gadgets/RecentDays.h"
#include "weight/WeightForecast.h"

namespace gadgets {

// The head lines of the day record files, kept between drawings of the side
// panels. A file is read again only when its identity, size or modification
// time changed (the shown day's file changes with every save); the listing
// of the data folder (which days have files) is kept until Invalidate, which
// the main window calls whenever it loads a day, since windows that add or
// remove files (the weigh-in, the diary grid, the backup) end with that.
class DayHeadCache final {
public:
    explicit DayHeadCache(std::filesystem::path dataFolder);

    const std::filesystem::path& DataFolder() const { return m_data; }

    // The head-line fields of the day's file (split at ",", at least 27);
    // nullopt when the day has no file (its name "yyyymmdd.txt" found without
    // regard to the case of ".txt"), the file cannot be read, or its first
    // line is no head line (empty, or a section such as "[Meal]").
    std::optional<std::vector<std::string>> HeadFields(foundation::OleDate day);

    // The days that have record files, from one listing of the data folder.
    const std::set<std::int64_t>& ListedDays();
    // Forgets the listing (and nothing else: the head lines check themselves).
    void Invalidate() { m_listed = false; }

    // How many files have been read, and how many listings made (for tests
    // and benchmarks).
    long long FileReads() const { return m_reads; }
    long long Listings() const { return m_listings; }

private:
    struct Entry {
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = -1, modified = 0;  // bytes, ns
        std::optional<std::vector<std::string>> fields;
    };

    std::filesystem::path m_data;
    std::map<std::int64_t, Entry> m_entries;
    std::set<std::int64_t> m_days;
    bool m_listed = false;
    long long m_reads = 0;
    long long m_listings = 0;
};

// The recent days of `shownDate`, as GatherRecentDays reads them, through
// the cache.
std::vector<RecentDay> GatherRecentDays(DayHeadCache& cache, foundation::OleDate shownDate);

// The weight forecast's chart of `today` through the cache: the period from
// the earliest day record, and the weight points of the listed days (the
// shown day and today are always looked at, so a file saved for the first
// time counts at once).
weight::ForecastChart GatherForecastChart(DayHeadCache& cache, foundation::OleDate today,
                                          foundation::OleDate shownDate, const weight::ForecastValues& values);

}  // namespace gadgets
