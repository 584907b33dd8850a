// The CSV export window on a program folder whose data folder holds a week of
// day files: two whole days, a missing one and four damaged ones.

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QtTest>

#include "FakeFileDialogs.h"
#include "MainWindowFixture.h"
#include "platform/QtText.h"
#include "ui/export/frmCsvExport.h"

namespace {

struct ExportFixture {
    testsupport::MainWindowFixture main{{14}, false};
    testsupport::FakeFileDialogs files;

    ExportFixture()
    {
        std::filesystem::create_directories(main.data());
        // Copies every prepared day file into the data folder; the later tests count on it holding
        // two whole days, one missing day and four damaged ones.
        for (const auto& day : std::filesystem::directory_iterator(NEMLO_EXPORT_DAYS))
            std::filesystem::copy_file(day.path(), main.data() / day.path().filename());
        // The shown date sets the default period, from the first of its month to the date itself:
        // 2024/05/01 to 2024/05/04.
        main.shown.SetShownDate(foundation::DateFromYmd(2024, 5, 4));
    }
    std::vector<std::string>& messages() { return main.dialogs.messages; }
};

std::string readAll(const std::filesystem::path& file) { return foundation::ReadFileBytes(file).value_or("<none>"); }

// Counts only line breaks, so a last line without one would not be counted.
int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

class TestFrmCsvExport final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void periodStartsWithTheShownMonth()
    {
        ExportFixture f;
        ui::frmCsvExport window(f.main.services, f.files);
        QCOMPARE(window.windowTitle(), QStringLiteral("CSVで書き出す"));
        QCOMPARE(window.findChild<QDateEdit*>("dtpFrom")->date(), QDate(2024, 5, 1));
        QCOMPARE(window.findChild<QDateEdit*>("dtpTo")->date(), QDate(2024, 5, 4));
        QVERIFY(!window.findChild<QCheckBox*>("chkFoods")->isChecked());
    }

    void writesTheChosenFileAndTellsWhatWasLeftOut()
    {
        ExportFixture f;
        ui::frmCsvExport window(f.main.services, f.files);
        window.findChild<QCheckBox*>("chkFoods")->setChecked(true);
        // The name has no extension, and the window must add ".csv" on its own, as the expected
        // path below shows.
        const QString chosen = platform::ToQt(f.main.tmp / "diet");  // no extension typed
        // Each save dialog takes one queued answer; once the queue is empty the dialog counts as
        // cancelled, which the cancel test relies on.
        f.files.answers.push_back(chosen);
        QTest::mouseClick(window.findChild<QPushButton*>("cmdExport"), Qt::LeftButton);

        QCOMPARE(f.files.requests.size(), size_t(1));
        QCOMPARE(f.files.requests[0].title, QStringLiteral("CSVで書き出す"));
        // The suggested name is built from the period's first and last dates.
        QCOMPARE(f.files.requests[0].fileName, QStringLiteral("Nemlo_20240501-20240504.csv"));
        QCOMPARE(f.files.requests[0].filters, QStringList{QStringLiteral("CSV ファイル (*.csv)")});
        const std::filesystem::path written = f.main.tmp / "diet.csv";
        QCOMPARE(window.WrittenFile(), written);
        const std::string bytes = readAll(written);
        // The file begins with the UTF-8 byte order mark and then the header.
        QVERIFY(bytes.starts_with("\xEF\xBB\xBF日付,区分,食品,分量,"));
        // Seven line breaks: the header, one line for each whole day and one for each food, since
        // chkFoods is checked.
        QCOMPARE(lineCount(bytes), 1 + 2 + 4);  // the header, two days, four foods
        QVERIFY(bytes.find("2024-05-01,夕食,味噌汁,150g,") != std::string::npos);
        QCOMPARE(window.result(), int(QDialog::Accepted));

        QCOMPARE(f.messages().size(), size_t(1));
        const QString message = QString::fromStdString(f.messages()[0]);
        QVERIFY2(message.startsWith(QStringLiteral("2日分（食品4行）を書き出しました。\n") + platform::ToQt(written)),
                 qPrintable(message));
        // The message also reports the day without a file and each damaged file with its reason.
        QVERIFY2(message.contains(QStringLiteral("記録のない日: 1日")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("20240503.txt: 食事の行が48行に足りません")), qPrintable(message));
    }

    void cancelAndFailureLeaveTheWindowOpen()
    {
        ExportFixture f;
        ui::frmCsvExport window(f.main.services, f.files);
        // No answer is queued, so the dialog is cancelled: nothing is written, no message is shown
        // and the window stays open.
        QTest::mouseClick(window.findChild<QPushButton*>("cmdExport"), Qt::LeftButton);  // the save dialog is cancelled
        QCOMPARE(f.files.requests.size(), size_t(1));
        QVERIFY(f.messages().empty());
        QVERIFY(window.WrittenFile().empty());
        QCOMPARE(window.result(), int(QDialog::Rejected));

        const std::filesystem::path nowhere = f.main.tmp / "no such folder" / "diet.csv";
        f.files.answers.push_back(platform::ToQt(nowhere));
        QTest::mouseClick(window.findChild<QPushButton*>("cmdExport"), Qt::LeftButton);
        QCOMPARE(f.messages(), std::vector<std::string>{nowhere.string() + " が書けません。"});
        // The export must not create the missing folder.
        QVERIFY(!std::filesystem::exists(nowhere.parent_path()));
        QVERIFY(window.WrittenFile().empty());
    }

    void aPeriodWithoutRecordsAsksForNoFile()
    {
        ExportFixture f;
        ui::frmCsvExport window(f.main.services, f.files);
        window.findChild<QDateEdit*>("dtpFrom")->setDate(QDate(2024, 6, 1));
        window.findChild<QDateEdit*>("dtpTo")->setDate(QDate(2024, 6, 30));
        QTest::mouseClick(window.findChild<QPushButton*>("cmdExport"), Qt::LeftButton);
        QVERIFY(f.files.requests.empty());
        // All thirty days of June lack records, so the window reports this without asking for a
        // file name.
        QCOMPARE(f.messages(), std::vector<std::string>{"この期間には書き出せる記録がありません。\n\n記録のない日: 30日"});
    }

    void optionsMenuOpensTheWindow()
    {
        ExportFixture f;
        // The fake dialogs are set before load so the export window opened from the menu gets
        // them.
        f.main.window->SetFileDialogs(f.files);
        f.main.load();
        QAction* entry = f.main.child<QAction>("mnuOptCsvExport");
        QVERIFY(entry && entry->isEnabled() && entry->isVisible());
        QCOMPARE(entry->text(), QStringLiteral("CSVで書き出す"));

        bool shown = false;
        int ticks = 0;
        // trigger() runs the modal window's event loop and does not return until the window
        // closes, so a timer checks every 10 ms for the modal window and rejects it; after 500
        // ticks, about five seconds, it stops so the test cannot hang.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* window = qobject_cast<ui::frmCsvExport*>(QApplication::activeModalWidget());
            if (window) {
                shown = true;
                window->reject();
            }
            if (window || ++ticks > 500) poll.stop();
        });
        poll.start();
        entry->trigger();  // returns once the window is closed
        QVERIFY2(shown, "the export window did not open");
    }
};

QTEST_MAIN(TestFrmCsvExport)
#include "TestFrmCsvExport.moc"
