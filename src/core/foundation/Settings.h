#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/OleDate.h"
#include "foundation/ProfileFile.h"

namespace foundation {

// The program's settings file: section "Sys" holds the program settings,
// "Win" one placement per window. Nothing is cached: every call reads or
// writes the file, so a value written by one window is seen at once by every
// other. An unreadable file reads as empty and is never rewritten. A write
// that fails is told to the failure report (the program's log, which also
// shows it in the status line), so callers need not check each one.
class Settings final {
public:
    explicit Settings(std::filesystem::path settingsFile);

    const std::filesystem::path& path() const { return m_file.path(); }

    // Where failed writes are told: one UTF-8 line naming the key and what
    // failed. Without a report they are dropped.
    using FailureReport = std::function<void(const std::string& problem)>;
    void SetFailureReport(FailureReport report) { m_report = std::move(report); }

    std::string GetSysText(std::string_view key) const;
    // The leading-number value of the key's text when it is not empty, else
    // `fallback` (a present text that is no number gives 0).
    double GetSysNumber(std::string_view key, double fallback) const;

    void PutSys(std::string_view key, std::string_view value) const;
    void PutSys(std::string_view key, const char* value) const { PutSys(key, std::string_view(value)); }
    void PutSys(std::string_view key, int value) const;
    void PutSys(std::string_view key, long long value) const;
    void PutSys(std::string_view key, double value) const;  // shortest decimal, 15 digits
    void PutSys(std::string_view key, float value) const;   // shortest decimal, 7 digits
    void PutSys(std::string_view key, bool value) const;    // "True" / "False"
    void PutSysDate(std::string_view key, OleDate value) const;

    std::string GetWinText(std::string_view window) const;
    void PutWin(std::string_view window, std::string_view value) const;

private:
    void put(std::string_view section, std::string_view key, std::string_view value) const;

    ProfileFile m_file;
    FailureReport m_report;
};

// A window's outer bounds in twips (1/1440 inch).
struct Placement {
    double left = 0, top = 0, width = 0, height = 0;
};

// The "Win" text of a placement: left,top,width,height, each the shortest
// decimal text of a single-precision number ("1224,2328,11952,7236").
std::string PlacementText(const Placement& p);

// Where a window goes when it loads, from its stored "Win" text, the screen
// size and the window's designed size (all twips): centred when the text is
// empty or the stored corner lies beyond the screen; the stored width is taken
// only when 3000 < width < 20000, the height only when 1000 < height < 20000.
Placement RestoredPlacement(std::string_view stored, double screenWidth, double screenHeight,
                            const Placement& designed);

}  // namespace foundation
