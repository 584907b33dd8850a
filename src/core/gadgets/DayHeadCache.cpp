/*
 * Keeps the first-line fields of the dated record files, keyed by day number, and knows from
 * inotify when a kept entry is still current. The constructor opens a non-blocking inotify
 * instance and calls Refresh. The first successful watch clears everything; after that, Refresh
 * drains events, erasing the entries of named days and adjusting the earliest day. HeadFields
 * trusts a kept entry while watching. Otherwise it stats the file and reads it again only when
 * device, inode, size or modification time differ. GatherRecentDays and GatherForecastChart feed
 * the gadgets through HeadFields.
 */
#include "gadgets/DayHeadCache.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>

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
    // Eight endings cover every upper/lower-case mix of the three letters, lowercase first.
    static constexpr std::array<const char*, 8> kEndings = {".txt", ".TXT", ".Txt", ".tXt",
                                                            ".txT", ".TXt", ".TxT", ".tXT"};
    const std::string stem = foundation::FormatDate(day, "yyyymmdd");
    for (const char* ending : kEndings) {
        path = data / (stem + ending);
        // The first name that exists decides: a directory of that name gives false without trying
        // other cases.
        if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
    }
    return false;
}

// The day of a record file's name "yyyymmdd.txt" (any case of ".txt").
std::optional<std::int64_t> dayOfName(std::string_view name)
{
    // Twelve characters: eight date digits, the dot and three letters.
    if (name.size() != 12 || name[8] != '.') return std::nullopt;
    for (size_t i = 9; i < 12; ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != "txt"[i - 9]) return std::nullopt;
    const auto day = weight::DayOfFileName(name);
    if (!day) return std::nullopt;
    return dayNumber(*day);
}

}  // namespace

DayHeadCache::DayHeadCache(std::filesystem::path dataFolder) : m_data(std::move(dataFolder))
{
    // With IN_NONBLOCK, Refresh's read returns instead of waiting. If this fails, m_notify stays
    // −1, the cache never watches, and every lookup stats its file.
    m_notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    Refresh();
}

DayHeadCache::~DayHeadCache()
{
    if (m_notify >= 0) ::close(m_notify);
}

void DayHeadCache::Invalidate()
{
    m_entries.clear();
    m_listed = false;
}

void DayHeadCache::Refresh()
{
    if (m_notify < 0) return;
    if (m_watch < 0) {
        // Fails while the folder is missing; m_watch stays −1, and the next Refresh tries again.
        m_watch = ::inotify_add_watch(m_notify, m_data.c_str(),
                                      IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_FROM |
                                          IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF);
        // What was kept without a watch may have changed unseen.
        Invalidate();
        // No events can be queued before the watch exists.
        return;
    }
    alignas(inotify_event) char buffer[16384];
    while (true) {
        // Drains the queue until read reports nothing more; the descriptor is non-blocking.
        const ssize_t n = ::read(m_notify, buffer, sizeof buffer);
        if (n <= 0) break;  // nothing more (EAGAIN) or an error
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            // Each record is a header followed by e->len bytes of padded name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            if (e->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                // Events were lost or the folder itself went: start afresh.
                Invalidate();
                // An overflow alone keeps the watch. Once the folder is gone the watch is dropped,
                // so the next Refresh adds it again and clears the cache.
                if (e->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                    ::inotify_rm_watch(m_notify, m_watch);
                    m_watch = -1;
                }
                continue;
            }
            // Nameless events concern the folder itself.
            if (e->len == 0) continue;
            const std::optional<std::int64_t> day = dayOfName(e->name);
            if (!day) continue;
            // Erased so the next HeadFields for that day reads the file again.
            m_entries.erase(*day);
            if (e->mask & (IN_CREATE | IN_MOVED_TO)) {
                // A new file only lowers an earliest day that is already known.
                if (m_earliest && *day < *m_earliest) m_earliest = *day;
            } else if (e->mask & (IN_DELETE | IN_MOVED_FROM)) {
                // After the earliest file goes, the next one is unknown, so EarliestDay lists the
                // folder again.
                if (m_earliest && *day == *m_earliest) m_listed = false;
            }
        }
    }
}

const std::vector<std::string>* DayHeadCache::HeadFields(OleDate day)
{
    const std::int64_t key = dayNumber(day);
    // While watching, any kept entry is answered without a stat, including a kept "no file".
    if (Watching()) {
        // Unchanged since it was read: the folder would have said otherwise.
        const auto kept = m_entries.find(key);
        if (kept != m_entries.end()) return kept->second.fields ? &*kept->second.fields : nullptr;
    }
    std::filesystem::path path;
    struct stat st {};
    if (!findDayFile(m_data, day, path, st)) {
        // Absence is kept only while watching, because a create event will erase it.
        if (Watching()) m_entries[key] = Entry{};
        else m_entries.erase(key);
        return nullptr;
    }
    Entry& e = m_entries[key];
    const std::int64_t modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // Same device, inode, size and nanosecond modification time count as unchanged, so the file is
    // not read.
    if (e.present && e.device == static_cast<std::uint64_t>(st.st_dev) && e.inode == static_cast<std::uint64_t>(st.st_ino) &&
        e.size == static_cast<std::int64_t>(st.st_size) && e.modified == modified)
        return e.fields ? &*e.fields : nullptr;

    ++m_reads;
    e.present = true;
    e.device = static_cast<std::uint64_t>(st.st_dev);
    e.inode = static_cast<std::uint64_t>(st.st_ino);
    e.size = static_cast<std::int64_t>(st.st_size);
    e.modified = modified;
    // Cleared first, so a failed or unusable read answers nullptr.
    e.fields.reset();
    const std::optional<std::string> head = weight::ReadFirstLine(path);
    if (head && !head->empty() && (*head)[0] != '[') {
        std::vector<std::string> fields;
        for (std::string_view f : foundation::SplitFields(*head)) fields.emplace_back(f);
        // Short lines are padded with empty fields so callers can index up to kHeadFieldCount;
        // longer lines keep their extra fields.
        if (fields.size() < meals::kHeadFieldCount) fields.resize(meals::kHeadFieldCount);
        e.fields = std::move(fields);
    }
    // Points into the map node, which stays valid until that day's entry is erased, read again or
    // the cache is invalidated.
    return e.fields ? &*e.fields : nullptr;
}

std::optional<OleDate> DayHeadCache::EarliestDay(OleDate shownDate, OleDate today)
{
    const std::int64_t shown = dayNumber(shownDate), now = dayNumber(today);
    // A new listing is made when none is kept, or, without a watch, when the shown day or today
    // differs from the last listing's.
    if (!m_listed || (!Watching() && (shown != m_listedShown || now != m_listedToday))) {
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
    // Fifteen days: from 13 before the shown day to the day after it. Days without head fields are
    // skipped.
    for (int i = -13; i <= 1; ++i) {
        if (const auto* fields = cache.HeadFields(shown + i)) days.push_back(RecentDayOf(shown + i, *fields));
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
    // Each day from the period's start through today goes through the cache.
    for (OleDate day = chart.Period.Start; day <= chart.Today; day += 1)
        if (const auto* fields = cache.HeadFields(day)) weight::AddWeightPoint(chart.Points, day, *fields);
    return chart;
}

}  // namespace gadgets
