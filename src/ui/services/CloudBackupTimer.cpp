/*
 * Connects the cloud backup to the main window. The constructor builds the backup from the shared
 * services and sends each of its failure texts to the log. Start and Toggle keep the timer running
 * only while the setting is on. Each timer tick runs Pull, which emits pulled only when files came
 * in; Push is left to the caller at the end of the program.
 */
#include "ui/services/CloudBackupTimer.h"

#include <QDir>
#include <QWidget>

#include "platform/FileDialogs.h"
#include "platform/QtText.h"

namespace ui {

CloudBackupTimer::CloudBackupTimer(const MainServices& services, platform::FileDialogs& files,
                                   std::filesystem::path home, QWidget* owner)
    : QObject(owner), m_services(services), m_files(files), m_owner(owner),
      m_backup(services.folder, services.settings, std::move(home), services.speech)
{
    m_backup.SetFailureReport([&log = services.log](const std::string& problem) { log.WriteLog(problem); });
    m_timOnedrive.setObjectName(QStringLiteral("timOnedrive"));
    m_timOnedrive.setInterval(services::kPullIntervalMs);
    connect(&m_timOnedrive, &QTimer::timeout, this, [this] { Pull(); });
}

int CloudBackupTimer::Start()
{
    // With the option off, the timer is stopped and no pull is made, so the result is 0 files.
    if (!Enabled()) {
        m_timOnedrive.stop();
        return 0;
    }
    m_timOnedrive.start();
    return m_backup.PullBackup();
}

bool CloudBackupTimer::Toggle()
{
    if (Enabled()) {
        m_services.settings.PutSys(services::kUseOnedriveKey, 0);
        m_timOnedrive.stop();
        return false;
    }
    // A folder is asked for only when the backup finds no sync root. After the choice is stored,
    // the root is looked up again; if it is still empty, the option stays off and the use setting
    // is not written.
    if (m_backup.SyncRoot().empty()) {
        const QString chosen = m_files.ChooseFolder(m_owner, QStringLiteral("同期するフォルダーを選んでください"),
                                                    QDir::homePath());
        if (chosen.isEmpty()) return false;
        m_services.settings.PutSys(services::kOnedriveFolderKey, platform::FromQt(chosen));
        if (m_backup.SyncRoot().empty()) return false;
    }
    m_services.settings.PutSys(services::kUseOnedriveKey, 1);
    m_timOnedrive.start();
    return true;
}

int CloudBackupTimer::Pull()
{
    // A count of zero or less emits nothing, so the shown day is not read again for an empty pull.
    const int count = m_backup.PullBackup();
    if (count > 0) Q_EMIT pulled(count);
    return count;
}

std::string PulledPhrase(int count)
{
    // For example, 3 gives "3個のファイルをコピーしました".
    return std::to_string(count) + "個のファイルをコピーしました";
}

}  // namespace ui
