/*
 * Builds per-nutrient text lists from the day record files. NutrientListLines scans the data
 * folder and keeps only names of eight digits plus ".txt" that give a real calendar day on or
 * after the start day. It sorts them by file name and reads each file's first line for the weight,
 * energy and nutrient fields. WriteNutrientList looks up the nutrient's head field in
 * kListedNutrients, returns nothing for unknown names, and writes the lines to a file named after
 * the nutrient in the program folder, logging a failed write.
 */
#include "diary/NutrientList.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "foundation/Numbers.h"
#include "foundation/Paths.h"

namespace diary {
namespace {

using foundation::OleDate;

// Pads on the left up to `width` bytes; a text already that long or longer comes back whole, e.g.
// "12" with width 4 gives "  12".
std::string rightAligned(std::string_view text, size_t width)
{
    std::string out(text);
    if (out.size() < width) out.insert(0, width - out.size(), ' ');
    return out;
}

// True only for a non-empty run of ASCII digits, so the stoi calls below never see a sign or a
// letter.
bool digits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The day a "yyyymmdd.txt" name stands for.
std::optional<OleDate> dayOfName(std::string_view name)
{
    // Accepts the ".txt" suffix in any letter case, e.g. "20240505.TXT".
    if (name.size() != 12 || !foundation::EqualsNoCase(name.substr(8), ".txt") || !digits(name.substr(0, 8)))
        return std::nullopt;
    const int y = std::stoi(std::string(name.substr(0, 4)));
    const int m = std::stoi(std::string(name.substr(4, 2)));
    const int d = std::stoi(std::string(name.substr(6, 2)));
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    const OleDate day = foundation::DateFromYmd(y, m, d);
    // The day-of-month round trip rejects names whose day does not exist in that month, since the
    // built date then names a different day.
    if (foundation::CivilOf(day).day != d) return std::nullopt;
    return day;
}

// The first line of a file (CP932 decoded); nullopt when it cannot be read.
std::optional<std::string> firstLine(const std::filesystem::path& path)
{
    std::error_code ec;
    // A directory or a status error gives nullopt, so the list line shows only the date.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    // An empty file is not an error here: only a bad stream fails, so it gives an empty head line.
    std::getline(in, line);
    if (in.bad()) return std::nullopt;
    // Day files end lines in CR LF; getline leaves the CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return foundation::Cp932ToUtf8(line);
}

}  // namespace

std::optional<int> HeadFieldOfNutrient(std::string_view name)
{
    // Exact byte comparison with the listed names.
    for (const ListedNutrient& n : kListedNutrients)
        if (n.Name == name) return n.HeadField;
    return std::nullopt;
}

std::vector<std::string> NutrientListLines(const std::filesystem::path& dataFolder, std::string_view name,
                                           int headField, OleDate fromDay)
{
    std::vector<std::string> lines;
    lines.push_back("日付       体重 Kcal " + std::string(name));
    lines.emplace_back(29, '-');

    std::vector<std::pair<std::string, std::filesystem::path>> files;
    std::error_code ec;
    // An iteration error ends the scan quietly and keeps the files seen so far; an unreadable
    // folder gives only the two heading lines.
    for (std::filesystem::directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec))
        files.emplace_back(it->path().filename().string(), it->path());
    // Pairs sort by file name first; for kept names the leading yyyymmdd makes name order date
    // order.
    std::sort(files.begin(), files.end());

    const OleDate from = foundation::DayOf(fromDay);
    for (const auto& [fileName, path] : files) {
        const std::optional<OleDate> day = dayOfName(fileName);
        if (!day || *day < from) continue;
        std::string line = foundation::FormatDate(*day, "yyyy/mm/dd") + " ";
        if (const auto head = firstLine(path)) {
            const std::string_view text = *head;
            // Only the weight is re-formatted as a number with one decimal; the energy and
            // nutrient fields are copied as they stand.
            line += foundation::FormatNumber(foundation::LeadingNumber(foundation::FieldAt(text, 1)), "0.0") + " ";
            line += rightAligned(foundation::FieldAt(text, 2), 4) + " ";
            line += rightAligned(foundation::FieldAt(text, static_cast<size_t>(headField)), 4);
        }
        // Pushed even when the head could not be read, so every dated file has a line.
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<std::filesystem::path> WriteNutrientList(const std::filesystem::path& programFolder,
                                                       const std::filesystem::path& dataFolder, std::string_view name,
                                                       OleDate fromDay, foundation::Log& log)
{
    const std::optional<int> field = HeadFieldOfNutrient(name);
    // Unknown names return before any file is touched.
    if (!field) return std::nullopt;
    const std::filesystem::path path = foundation::ResolveNoCase(programFolder, std::string(name) + ".txt");
    if (!foundation::WriteTextLines(path, NutrientListLines(dataFolder, name, *field, fromDay))) {
        log.WriteLog(path.string() + "が書けません。");
        return std::nullopt;
    }
    return path;
}

}  // namespace diary
