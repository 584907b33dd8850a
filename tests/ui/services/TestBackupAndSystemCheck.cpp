/*
 * Tests the cloud-backup timer and the system-check command against a ServicesFixture that
 * supplies the services, a fake file dialog, the settings, a temporary folder, fake message
 * dialogs and a list of shown reports. CloudBackupTimer::Toggle asks the fake dialog for a folder,
 * stores the UseOnedrive and OnedriveFolder settings and starts or stops the timer. Pull copies
 * new files from the shared folder and announces their count through the pulled signal.
 * RunSystemCheck writes a report file, shows it and deletes it, or says through the dialogs that
 * it could not write the report.
 */
#include <QSignalSpy>
#include <QTest>

#include "ServicesFixture.h"
#include "platform/QtText.h"
#include "services/CloudBackup.h"
#include "ui/services/CloudBackupTimer.h"
#include "ui/services/SystemCheckCommand.h"

using testsupport::ServicesFixture;

namespace fs = std::filesystem;

class TestBackupAndSystemCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The home has no OneDrive folder, so switching on has to ask for one. The first request finds
    // no queued answer and counts as cancelled; the second takes the queued sync folder.
    void turningTheOptionOnAsksForAFolderWithoutOneDrive()
    {
        ServicesFixture f;
        const fs::path home = f.tmp / "home";
        fs::create_directories(home);
        ui::CloudBackupTimer backup(f.services, f.files, home, &f.owner);
        // Start returns 0 and leaves the timer stopped, because UseOnedrive is not yet set.
        QCOMPARE(backup.Start(), 0);
        QVERIFY(!backup.Timer().isActive());
        // Cancelled: the option stays off.
        QVERIFY(!backup.Toggle());
        QCOMPARE(f.settings.GetSysText("UseOnedrive"), std::string());
        // A folder chosen: stored, the timer runs every minute.
        const fs::path sync = f.tmp / "sync";
        fs::create_directories(sync);
        f.files.answers = {platform::ToQt(sync)};
        QVERIFY(backup.Toggle());
        QCOMPARE(f.settings.GetSysText("UseOnedrive"), std::string("1"));
        QCOMPARE(f.settings.GetSysText("OnedriveFolder"), sync.string());
        QVERIFY(backup.Timer().isActive());
        // 60000 ms is one minute.
        QCOMPARE(backup.Timer().interval(), 60000);
        QVERIFY(!backup.Toggle());
        QCOMPARE(f.settings.GetSysText("UseOnedrive"), std::string("0"));
        QVERIFY(!backup.Timer().isActive());
        // Only the two attempts to switch on asked for a folder; switching off at the third Toggle
        // asks nothing.
        QCOMPARE(f.files.requests.size(), std::size_t(2));
    }

    // The home already holds OneDrive/BU/Nemlo/data, and UseOnedrive is set before the timer is
    // built, so Start runs the timer without asking for a folder.
    void aPullThatBringsFilesAnnouncesThem()
    {
        ServicesFixture f;
        const fs::path home = f.tmp / "home";
        const fs::path shared = home / "OneDrive" / "BU" / "Nemlo" / "data";
        fs::create_directories(shared);
        f.settings.PutSys("UseOnedrive", 1);
        ui::CloudBackupTimer backup(f.services, f.files, home, &f.owner);
        QSignalSpy pulled(&backup, &ui::CloudBackupTimer::pulled);
        QCOMPARE(backup.Start(), 0);
        QVERIFY(backup.Timer().isActive());
        foundation::WriteFileAtomically(shared / "20240105.txt", "from the other computer");
        // The first Pull copies the one new file and returns 1. The signal's first argument
        // carries the same count.
        QCOMPARE(backup.Pull(), 1);
        QCOMPARE(pulled.size(), 1);
        QCOMPARE(pulled.front().front().toInt(), 1);
        QCOMPARE(ui::PulledPhrase(1), std::string("1個のファイルをコピーしました"));
        // A second Pull finds nothing new, returns 0 and emits nothing, so the spy still holds one
        // call.
        QCOMPARE(backup.Pull(), 0);
        QCOMPARE(pulled.size(), 1);
    }

    void systemCheckShowsTheReportAndDeletesIt()
    {
        ServicesFixture f;
        const foundation::OleDate day = foundation::DateFromYmd(2024, 1, 5);
        // The check runs with a day at midnight and a time of 06:30 that day. The report must open
        // with the heading, end with the all-normal line and contain the elapsed-since-waking
        // line.
        QVERIFY(ui::RunSystemCheck(f.services, &f.owner, day, day + foundation::TimeFromHms(6, 30), {}));
        QCOMPARE(f.shown.size(), std::size_t(1));
        const std::vector<std::string>& lines = f.shown.front().second;
        QCOMPARE(lines.front(), std::string("システム診断"));
        QCOMPARE(lines.back(), std::string("システム設定はすべて<正常>です。"));
        QVERIFY(std::find(lines.begin(), lines.end(), "経過時間: 起床から1.0時間経過しました。") != lines.end());
        // The first item of the shown pair is the report's file, and it is gone once shown.
        QVERIFY(!fs::exists(f.shown.front().first));
        QVERIFY(!ui::OsBuildText().empty());
    }

    void aReportThatCannotBeWrittenIsSaid()
    {
        ServicesFixture f;
        // A folder in the report's place.
        fs::create_directory(f.folder.program / "System.txt");
        // A directory named System.txt in the program folder makes the report unwritable.
        // RunSystemCheck then returns false, shows one message naming the file and shows no
        // report.
        QVERIFY(!ui::RunSystemCheck(f.services, &f.owner, 0, 0, {}));
        QCOMPARE(f.dialogs.messages.size(), std::size_t(1));
        QVERIFY(f.dialogs.messages.front().ends_with("System.txtが書けません。"));
        QVERIFY(f.shown.empty());
    }
};

// QTEST_MAIN runs each private slot as a test. The moc include supplies the Q_OBJECT code for a
// class declared in a .cpp file.
QTEST_MAIN(TestBackupAndSystemCheck)
#include "TestBackupAndSystemCheck.moc"
