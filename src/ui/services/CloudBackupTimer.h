#pragma once

#include <QObject>
#include <QTimer>
#include <filesystem>

#include "services/CloudBackup.h"
#include "ui/main/MainServices.h"

class QWidget;

namespace platform {
class FileDialogs;
}

namespace ui {

// The main window's side of the cloud backup: the option "UseOnedrive"
// (`mnuOptOnedrive`), the pull at start-up and every minute (`timOnedrive`)
// while the option is on, and the push when the program ends.
class CloudBackupTimer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CloudBackupTimer)

public:
    // `home` is the user's home folder (where "OneDrive" is looked for).
    CloudBackupTimer(const MainServices& services, platform::FileDialogs& files, std::filesystem::path home,
                     QWidget* owner);

    bool Enabled() const { return m_backup.Enabled(); }
    services::CloudBackup& Backup() { return m_backup; }
    QTimer& Timer() { return m_timOnedrive; }

    // Start-up: the timer follows the setting; then one pull. Returns the
    // number of day files copied in.
    int Start();
    // The menu toggle: turns the option on or off and returns the new state.
    // Turning it on without a "OneDrive" folder in the home folder asks for
    // the synchronised folder; without one the option stays off.
    bool Toggle();
    // One pull (the timer's work); when files came in, `pulled` is emitted.
    int Pull();
    // The push at the end of the program.
    int Push() { return m_backup.PushBackup(); }

Q_SIGNALS:
    // Files came in from the synchronised folder: the shown day is read again
    // and the number is spoken.
    void pulled(int count);

private:
    MainServices m_services;
    platform::FileDialogs& m_files;
    QWidget* m_owner;
    services::CloudBackup m_backup;
    QTimer m_timOnedrive;
};

// What is said after a pull brought `count` files.
std::string PulledPhrase(int count);

}  // namespace ui
