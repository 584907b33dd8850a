/*
 * Turns numbers and texts into the program's display forms and adds small parsing and folder
 * helpers. It builds on LeadingNumber, ToSingle and FormatSingle for values and on Cp932Length for
 * byte widths. Stopwatch reads its Clock each time it is toggled.
 */
#include "foundation/Helpers.h"

#include <system_error>

#include "foundation/Cp932.h"
#include "foundation/Numbers.h"

namespace foundation {
namespace {

// Columns with no case of their own get "#0.0".
std::string_view cellPattern(int column)
{
    switch (column) {
    case 1: case 2: case 3: case 7: case 9: case 16: case 17: case 18: return "0";
    case 10: case 11: return "#0.00";
    case 14: case 15: return "0.0";
    default: return "#0.0";
    }
}

std::string_view reportPattern(int column)
{
    switch (column) {
    case 1: case 2: case 3: case 7: case 9: case 13: case 16: case 17: case 18: return "0";
    case 10: case 11: return "#0.00";
    default: return "#0.0";
    }
}

}  // namespace

std::string CellText(double value, int column)
{
    float v = ToSingle(value);
    // The zero test runs on the single, so a value that underflows a float, or lies beyond its
    // range, also gives the empty text.
    if (v == 0) return {};
    return FormatSingle(v, cellPattern(column));
}

std::string CellText(std::string_view text, int column)
{
    if (column == 0) return std::string(text);
    return CellText(LeadingNumber(text), column);
}

std::string ReportText(double value, int column) { return FormatSingle(ToSingle(value), reportPattern(column)); }

std::string ReportText(std::string_view text, int column) { return ReportText(LeadingNumber(text), column); }

std::string SizeText(std::string_view text, int limit)
{
    if (limit <= 0) return {};
    size_t bytes = Cp932Length(text);
    size_t lim = static_cast<size_t>(limit);
    if (bytes == lim) return std::string(text);
    if (bytes < lim) return std::string(text) + std::string(lim - bytes, ' ');
    std::string out;
    size_t used = 0;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // Steps one UTF-8 character at a time by its lead byte, so a cut never splits a character;
        // a truncated last character takes the bytes that are left. Example: with limit 5 and
        // "アイウ" (two CP932 bytes each), the loop keeps アイ. ウ does not fit with one byte left, so a
        // blank pads the text to "アイ ".
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        if (i + n > text.size()) n = text.size() - i;
        std::string_view ch = text.substr(i, n);
        size_t w = Cp932Length(ch);
        if (used + w > lim) {
            if (w == 2 && used + 1 == lim) out += ' ';
            break;
        }
        out += ch;
        used += w;
        i += n;
    }
    return out;
}

int DayClass(OleDate date, OleDate today)
{
    int days = DaysBetween(today, date);
    return days > 0 ? 1 : days == 0 ? 0 : -1;
}

std::string FoodNameOf(std::string_view fileName)
{
    size_t dot = fileName.find('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

float MinutesOf(std::string_view text)
{
    if (text.empty()) return 0;
    // A point means hours and wins over both separators: "1.5+10" gives 90.
    if (text.find('.') != std::string_view::npos) return static_cast<float>(LeadingNumber(text) * 60);
    size_t sep = text.find('+');
    if (sep == std::string_view::npos) sep = text.find(':');
    if (sep == std::string_view::npos) return static_cast<float>(LeadingNumber(text));
    return static_cast<float>(LeadingNumber(text.substr(0, sep)) * 60 + LeadingNumber(text.substr(sep + 1)));
}

std::string FolderOfCommand(std::string_view text)
{
    std::string s(text);
    // The first and last characters are dropped as the quotes; a lone quote gives the empty text.
    if (!s.empty() && s.front() == '"') s = s.size() >= 2 ? s.substr(1, s.size() - 2) : std::string();
    size_t cut = s.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : s.substr(0, cut);
}

int MakeFolderPath(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return 1;
    // A path that exists but is not a folder makes create_directories fail, which gives 2.
    if (std::filesystem::create_directories(folder, ec) && !ec) return 0;
    return 2;
}

std::string Stopwatch::Toggle()
{
    if (!m_running) {
        m_start = m_clock.Milliseconds();
        m_running = true;
        return {};
    }
    std::int64_t elapsed = m_clock.Milliseconds() - m_start;
    m_running = false;
    // A clock that goes back gives "0ms" rather than a negative count.
    return std::to_string(elapsed < 0 ? 0 : elapsed) + "ms";
}

}  // namespace foundation
