/*
 * Finds and reads the day record files of a data folder. DayOfFileName turns a name's leading
 * yyyymmdd into a date and accepts it only when converting back gives the same year, month and
 * day. ListDayFiles scans the folder once, keeps the regular ".txt" files whose names give a day,
 * and sorts them by lower-cased name. ReadFirstLine reads in 512-byte chunks, stops at the first
 * line break and converts the bytes from CP932 to UTF-8. The functions share no state.
 */
#include "weight/DayFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include "foundation/Cp932.h"

namespace weight {

namespace {

std::string lowerAscii(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Callers pass only checked digits; nothing here rejects other characters, e.g. "0229" gives 229.
int digits(std::string_view s)
{
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

}  // namespace

std::optional<foundation::OleDate> DayOfFileName(std::string_view name)
{
    if (name.size() < 8) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[static_cast<size_t>(i)]))) return std::nullopt;
    const int year = digits(name.substr(0, 4)), month = digits(name.substr(4, 2)), day = digits(name.substr(6, 2));
    // A cheap range check first; the round trip below catches a day the month lacks, such as 31 in
    // April, if the conversion rolls it over.
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const foundation::OleDate d = foundation::DateFromYmd(year, month, day);
    const foundation::CivilTime c = foundation::CivilOf(d);
    if (c.year != year || c.month != month || c.day != day) return std::nullopt;
    return d;
}

std::vector<DayFile> ListDayFiles(const std::filesystem::path& dataFolder)
{
    std::vector<std::pair<std::string, DayFile>> named;
    std::error_code ec;
    // increment(ec) sets ec on failure and the loop stops, so an unreadable folder gives no files
    // and a later error keeps those found so far.
    for (std::filesystem::directory_iterator it(dataFolder, ec), last; !ec && it != last; it.increment(ec)) {
        std::error_code typeError;
        // A file whose type cannot be read counts as not regular and is skipped.
        if (!it->is_regular_file(typeError)) continue;
        // Lower-casing lets ".TXT" match; digits are unchanged, so DayOfFileName reads the same
        // day.
        std::string lower = lowerAscii(it->path().filename().string());
        if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".txt") != 0) continue;
        auto day = DayOfFileName(lower);
        if (!day) continue;
        named.push_back({std::move(lower), DayFile{*day, it->path()}});
    }
    // For "yyyymmdd.txt" names, name order is day order; "20240101.txt" and "20240101a.txt" are
    // both kept, ordered by their tails.
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DayFile> files;
    files.reserve(named.size());
    for (auto& [name, file] : named) files.push_back(std::move(file));
    return files;
}

std::optional<std::string> ReadFirstLine(const std::filesystem::path& file)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) return std::nullopt;
    std::string line;
    char buffer[512];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, f.get());
        const std::string_view chunk(buffer, n);
        // Either CR or LF ends the line, so CR LF, lone LF and lone CR files all give the same
        // line.
        const std::size_t end = chunk.find_first_of("\r\n");
        line.append(chunk.substr(0, end));
        if (end != std::string_view::npos) break;
        // A short read means end of file or an error. A file of exactly 512 bytes with no break
        // ends on the next read of 0 bytes.
        if (n < sizeof buffer) {
            if (std::ferror(f.get())) return std::nullopt;
            break;
        }
    }
    return foundation::Cp932ToUtf8(line);
}

}  // namespace weight
