#pragma once

#include <filesystem>
#include <string>

#include "foundation/Clock.h"
#include "foundation/Settings.h"
#include "foundation/UserInterface.h"

namespace foundation {

// The program log "log.txt": CP932 lines "yyyy/MM/dd HH:mm:ss " + text, CR LF,
// only ever appended to. The same text is never logged twice in a row, across
// runs too (the last text is kept as the setting "Log", and in memory for
// when the settings cannot be read). Each entry is also shown in red in the
// status line. An entry asked for while an entry is being written (a failed
// settings write reported by the log's own "Log" setting) is dropped.
class Log final {
public:
    Log(std::filesystem::path logFile, const Settings& settings, const Clock& clock, Dialogs& dialogs,
        StatusLine* status = nullptr);

    const std::filesystem::path& path() const { return m_path; }
    void setStatusLine(StatusLine* status) { m_status = status; }

    // Appends the entry. When the log cannot be created or appended to, a
    // message box says so and nothing else happens.
    void WriteLog(const std::string& text);

private:
    std::filesystem::path m_path;
    const Settings& m_settings;
    const Clock& m_clock;
    Dialogs& m_dialogs;
    StatusLine* m_status;
    std::string m_lastText;
    bool m_writing = false;
};

}  // namespace foundation
