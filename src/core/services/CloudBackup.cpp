/*
 * Copies day record files between the program's data folder and a backup folder inside a
 * synchronised folder, in both directions. PullBackup and PushBackup each find the backup folder
 * through SyncRoot and BackupFolder. Each lists the backed-up names on its source side and hands
 * every source and target pair to CopyIfNewer, which decides by modification time and content
 * whether to overwrite. Failures are gathered and passed once to the optional report callback.
 */
#include "services/CloudBackup.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/AtomicFile.h"
#include "foundation/Helpers.h"
#include "foundation/Paths.h"

namespace services {
namespace {

namespace fs = std::filesystem;

// An empty path, or one whose status cannot be read, counts as no folder.
bool isFolder(const fs::path& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// The backed-up files of a folder, by name in ascending order.
std::vector<std::string> backedUpNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // A read error ends the listing, keeping the names found so far.
    for (fs::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (IsBackedUpName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A day record is text: an empty file or one with NUL bytes is a file the
// synchronisation client has not filled in yet.
bool looksWhole(std::string_view bytes)
{
    return !bytes.empty() && bytes.find('\0') == std::string_view::npos;
}

}  // namespace

bool IsBackedUpName(std::string_view name)
{
    // The name must have twelve characters: "20", six more, and a four-character extension
    // compared without case. "20240501.txt" passes; "2024051.txt" (eleven characters) fails.
    return name.size() == 12 && name.starts_with("20") && foundation::EqualsNoCase(name.substr(8), ".txt");
}

bool IsComputerCopyName(std::string_view name)
{
    // The bound i + 3 <= size keeps names shorter than three characters out of the loop.
    for (std::size_t i = 0; i + 3 <= name.size(); ++i)
        if (foundation::EqualsNoCase(name.substr(i, 3), "-PC")) return true;
    return false;
}

CopyResult CopyIfNewer(const fs::path& source, const fs::path& target, std::string* problem)
{
    const auto failed = [&](const std::string& why) {
        if (problem) *problem = why;
        return CopyResult::Failed;
    };
    struct stat s {};
    // lstat does not follow links, so a link given as the source is refused rather than copied
    // through.
    if (::lstat(source.c_str(), &s) != 0) return CopyResult::NotNewer;
    if (!S_ISREG(s.st_mode)) return CopyResult::Refused;
    struct stat t {};
    bool targetHasContent = false;
    if (::lstat(target.c_str(), &t) == 0) {
        if (!S_ISREG(t.st_mode)) return failed(target.string() + ": not a regular file");
        // Times are compared in whole seconds: a source at 100.9 s and a target at 100.1 s compare
        // equal, so nothing is copied.
        if (s.st_mtim.tv_sec <= t.st_mtim.tv_sec) return CopyResult::NotNewer;
        // A missing target leaves this false, so even an empty source may create it.
        targetHasContent = t.st_size > 0;
    }
    bool refused = false;
    const foundation::FileWrite copied = foundation::CopyFileAtomically(source, target, [&](std::string_view bytes) {
        // The check runs on the source bytes before the target is replaced; returning false stops
        // the copy.
        refused = targetHasContent && !looksWhole(bytes);
        return !refused;
    });
    if (copied) return CopyResult::Copied;
    // A source that cannot be read whole is not copied, and that is no failure
    // of the target.
    if (refused || copied.failedCall == foundation::FileCall::Read) return CopyResult::Refused;
    return failed(copied.ErrorText(target));
}

CloudBackup::CloudBackup(const foundation::ProgramFolder& folder, const foundation::Settings& settings,
                         fs::path home, foundation::Speech& speech)
    : m_folder(folder), m_settings(settings), m_home(std::move(home)), m_speech(speech)
{
}

bool CloudBackup::Enabled() const
{
    return m_settings.GetSysNumber(kUseOnedriveKey, 0) != 0;
}

fs::path CloudBackup::SyncRoot() const
{
    if (!m_home.empty()) {
        fs::path onedrive = foundation::ResolveNoCase(m_home, "OneDrive");
        if (isFolder(onedrive)) return onedrive;
    }
    fs::path chosen(m_settings.GetSysText(kOnedriveFolderKey));
    if (chosen.is_absolute() && isFolder(chosen)) return chosen;
    return {};
}

fs::path CloudBackup::BackupFolder() const
{
    fs::path root = SyncRoot();
    if (root.empty()) return {};
    fs::path folder = foundation::ResolveNoCase(root, "BU/" + std::string(foundation::ProgramFolder::kTitle) + "/data");
    return isFolder(folder) ? folder : fs::path();
}

int CloudBackup::PullBackup()
{
    if (!Enabled()) return 0;
    const fs::path backup = BackupFolder();
    if (backup.empty()) {
        m_speech.SpeakText(std::string(kNotSetUpPhrase));
        return 0;
    }
    int copies = 0;
    int failures = 0;
    std::string first;
    std::vector<std::string> names = backedUpNames(backup);
    // Names are walked in reverse order, so for date-named records the latest day is pulled first.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (IsComputerCopyName(*it)) continue;
        const fs::path target = foundation::ResolveNoCase(m_folder.data, *it);
        // Only the first failure's text is kept, because later calls get no problem pointer.
        const CopyResult r = CopyIfNewer(backup / *it, target, failures == 0 ? &first : nullptr);
        if (r == CopyResult::Copied) ++copies;
        else if (r == CopyResult::Failed) ++failures;
    }
    reportFailures(failures, first);
    return copies;
}

int CloudBackup::PushBackup()
{
    if (!Enabled()) return 0;
    fs::path backup = BackupFolder();
    if (backup.empty()) {
        const fs::path root = SyncRoot();
        if (root.empty()) return 0;
        const fs::path folder =
            foundation::ResolveNoCase(root, "BU/" + std::string(foundation::ProgramFolder::kTitle) + "/data");
        if (foundation::MakeFolderPath(folder) == 2) return 0;
        // The folder is looked up again through BackupFolder, and the push gives up if it is still
        // not there.
        backup = BackupFolder();
        if (backup.empty()) return 0;
    }
    int copies = 0;
    std::string problem;
    for (const std::string& name : backedUpNames(m_folder.data)) {
        const CopyResult r = CopyIfNewer(m_folder.data / name, foundation::ResolveNoCase(backup, name), &problem);
        if (r == CopyResult::Copied) ++copies;
        else if (r == CopyResult::Failed) {
            // The failure is reported with a count of one and the loop ends, so the remaining
            // files wait for the next push.
            reportFailures(1, problem);
            break;
        }
    }
    return copies;
}

void CloudBackup::reportFailures(int failures, const std::string& first) const
{
    // Nothing is reported when there are no failures or when no callback was set by
    // SetFailureReport.
    if (failures == 0 || !m_report) return;
    std::string line = "バックアップのコピーに失敗しました";
    // The count appears only above one; three failures add "（3個）" before the first cause.
    if (failures > 1) line += "（" + std::to_string(failures) + "個）";
    m_report(line + ": " + first);
}

}  // namespace services
