/*
 * Appends one timestamped CP932 line per call to the log file. It skips a text equal to the last
 * one logged, whether that is held in memory or in the "Log" setting. After a complete write it
 * records the text in memory, in the status line and in that setting.
 */
#include "foundation/Log.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "foundation/Cp932.h"
#include "foundation/FileIo.h"

namespace foundation {

Log::Log(std::filesystem::path logFile, const Settings& settings, const Clock& clock, Dialogs& dialogs,
         StatusLine* status)
    : m_path(std::move(logFile)), m_settings(settings), m_clock(clock), m_dialogs(dialogs), m_status(status)
{
}

void Log::WriteLog(const std::string& entry)
{
    // An entry is one line; the setting that remembers it cannot hold a line break either.
    std::string text = entry;
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    // m_writing drops an entry asked for while this one is still being written, such as one raised
    // by the PutSys at the end.
    if (m_writing || text == m_lastText || text == m_settings.GetSysText("Log")) return;
    m_writing = true;
    // Resets m_writing on every return below.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_writing};

    int fd = FileLayer::Open(m_path, m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (!std::filesystem::exists(m_path)) m_dialogs.Message(m_path.string() + "が作成できせん。");
        else m_dialogs.Message(text + "を" + m_path.string() + "にアペンドできません。");
        return;
    }
    // One write call per line, so that lines of two writers never interleave.
    std::string line = Utf8ToCp932(FormatDate(m_clock.Now(), "yyyy/MM/dd HH:mm:ss ") + text) + "\r\n";
    const char* p = line.data();
    size_t left = line.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = FileLayer::Write(m_path, fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // A failing close also counts as a failed append.
    ok = (FileLayer::Close(m_path, fd) == 0) && ok;
    if (!ok) {
        m_dialogs.Message(text + "を" + m_path.string() + "にアペンドできません。");
        return;
    }
    m_lastText = text;
    if (m_status) m_status->SetStatus(text, kRgbRed);
    m_settings.PutSys("Log", std::string_view(text));
}

}  // namespace foundation
