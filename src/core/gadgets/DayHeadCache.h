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
// panels. A file is read again only when its identity, size or modification
// time changed (the shown day's file changes with every save). The earliest
// day record, which needs a listing of the whole data folder, is kept until
// the shown day or today changes or Invalidate is called.
class DayHeadCache final {
public:
    explicit DayHeadCache(std::filesystem::path dataFolder);

    const std::filesystem::path& DataFolder() const { return m_data; }

    // The head-line fields of the day's file (split at ",", at least 27);
    // nullopt when the day has no file (its name "yyyymmdd.txt" found without
    // regard to the case of ".txt"), the file cannot be read, or its first
    // line is no head line (empty, or a section such as "[Meal]").
    std::optional<std::vector<std::string>> HeadFields(foundation::OleDate day);

    // The day of the earliest record file (from a listing of the data folder,
    // made again when `shownDate` or `today` differ from the last listing's),
    // or the shown day or today when their files are earlier; nullopt
    // without any.
    std::optional<foundation::OleDate> EarliestDay(foundation::OleDate shownDate, foundation::OleDate today);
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
    std::optional<std::int64_t> m_earliest;
    std::int64_t m_listedShown = 0, m_listedToday = 0;
    bool m_listed = false;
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
