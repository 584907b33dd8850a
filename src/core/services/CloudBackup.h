#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "foundation/UserInterface.h"

namespace services {

// The cloud backup: the day record files of the data folder are copied to and
// from a folder that a synchronisation client keeps in step between computers.
// The synchronised folder is "OneDrive" in the user's home folder when it
// exists, else the folder the user chose (setting "OnedriveFolder"); below it
// the backup folder is "BU/Nemlo/data". Only day record files take part.

constexpr std::string_view kUseOnedriveKey = "UseOnedrive";        // "1" on, "0" off (default)
constexpr std::string_view kOnedriveFolderKey = "OnedriveFolder";  // the chosen folder, UTF-8
constexpr std::string_view kNotSetUpPhrase = "OneDriveが設定されていません";
// Interval of the pull while the option is on, in milliseconds.
constexpr int kPullIntervalMs = 60000;

// True for a backed-up file name: "20", six more characters and ".txt" (the
// extension in any letter case), as a day record "20240501.txt".
bool IsBackedUpName(std::string_view fileName);

// Names that are never pulled into the data folder: those holding "-PC" (in
// any letter case), as a day record with a computer's name appended.
bool IsComputerCopyName(std::string_view fileName);

enum class CopyResult {
    Copied,
    NotNewer,  // the source is missing, or not strictly newer than the target
    Refused,   // the source is not a regular file, cannot be read whole, or is
               // empty or holds NUL bytes where the target has content
    Failed,    // the target could not be written; it is as it was
};

// Copies `source` over `target` when the source is strictly newer, comparing
// modification times to the whole second; a missing target counts as older.
// The copy is atomic on the target side and keeps the source's modification
// time (so the next comparison sees them equal). A target that is not a
// regular file (a folder, a link) is never replaced (Failed). On Failed,
// `problem` (when given) receives a log line naming the target and the step
// that failed.
CopyResult CopyIfNewer(const std::filesystem::path& source, const std::filesystem::path& target,
                       std::string* problem = nullptr);

class CloudBackup final {
public:
    // `home` is the user's home folder.
    CloudBackup(const foundation::ProgramFolder& folder, const foundation::Settings& settings,
                std::filesystem::path home, foundation::Speech& speech);

    bool Enabled() const;

    // Where copies that failed are told: after a pull or push with failures,
    // one line with their number and the first one's cause. Without a report
    // they are dropped.
    using FailureReport = std::function<void(const std::string& problem)>;
    void SetFailureReport(FailureReport report) { m_report = std::move(report); }

    // The synchronised folder: home/OneDrive when it is a folder, else the
    // chosen folder when it is one; empty otherwise.
    std::filesystem::path SyncRoot() const;

    // The backup folder when it exists, else empty.
    std::filesystem::path BackupFolder() const;

    // Copies newer day records from the backup folder into the data folder,
    // from the last name to the first, never a "-PC" name; a copy that fails
    // is skipped. Returns the number copied. Off: 0 and nothing happens.
    // Without a backup folder the phrase kNotSetUpPhrase is spoken.
    int PullBackup();

    // Copies newer day records from the data folder to the backup folder,
    // creating the backup folder below the synchronised folder when needed
    // (never the synchronised folder itself). Stops at the first copy that
    // fails. Returns the number copied. Off: 0.
    int PushBackup();

private:
    const foundation::ProgramFolder& m_folder;
    const foundation::Settings& m_settings;
    std::filesystem::path m_home;
    foundation::Speech& m_speech;
    FailureReport m_report;

    void reportFailures(int failures, const std::string& first) const;
};

}  // namespace services
