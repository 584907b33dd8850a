#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/Clock.h"

namespace foundation {

// The display text of one composition or totals cell (columns 0..19 of a
// composition line). Column 0 is returned unchanged; otherwise the text's
// leading-number value as a single is formatted with its column's pattern
// ("0" for 1, 2, 3, 7, 9, 16, 17, 18; "#0.00" for 10, 11; "0.0" for 14, 15;
// "#0.0" otherwise), and a value of 0 gives the empty text.
std::string CellText(std::string_view text, int column);
std::string CellText(double value, int column);

// The report form of a value: like CellText without the zero rule ("0" for
// columns 1 to 3, 7, 9, 13 and 16 to 18; "#0.00" for 10 and 11; "#0.0" for the
// others), so a zero gives "0", "0.00" or "0.0".
std::string ReportText(std::string_view text, int column);
std::string ReportText(double value, int column);

// Fits a text into `limit` bytes of CP932: pads with blanks or cuts between
// characters; a double-byte character that does not fit with one byte left is
// replaced by a blank. A limit of 0 or less gives the empty text.
std::string SizeText(std::string_view text, int limit);

// -1 for a day before `today`, 0 for today, 1 for a day after it.
int DayClass(OleDate date, OleDate today);

// The part of a file name before its first "."; the whole name without one.
std::string FoodNameOf(std::string_view fileName);

// Minutes of a duration text: "" -> 0, "1.5" -> 90 (hours), "45" -> 45,
// "1+20" or "1:20" -> 80 (hours and minutes).
float MinutesOf(std::string_view text);

// The folder of a command-line path: without enclosing double quotes, and
// everything before the last "\" or "/".
std::string FolderOfCommand(std::string_view text);

// Creates the folder and every missing folder above it: 0 when it was
// created, 1 when it already existed, 2 on any failure.
int MakeFolderPath(const std::filesystem::path& folder);

// The start-up stopwatch: the first call starts it and gives "", the second
// gives the elapsed milliseconds as "1234ms" and stops it.
class Stopwatch final {
public:
    explicit Stopwatch(const Clock& clock) : m_clock(clock) {}
    std::string Toggle();
    bool running() const { return m_running; }

private:
    const Clock& m_clock;
    std::int64_t m_start = 0;
    bool m_running = false;
};

}  // namespace foundation
