/*
 * Checks platform::OpenDocumentAndWait, which hands a document or address to an opener program and
 * blocks until that program ends, then reports an OpenOutcome. Each test builds a temporary folder
 * and uses a shell script as the opener. The script writes its arguments, each followed by '|',
 * into a log file and then sleeps 0.4 s. The log shows what was passed, and the sleep shows how
 * long the call waited. The tests cover Missing, Opened, NoOpener and Failed, and how unusual file
 * names and addresses are passed.
 */
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include "TempFolder.h"
#include "TestFiles.h"
#include "platform/Opener.h"

namespace {

// Converts a filesystem path to QString through its narrow string, which fromStdString reads as
// UTF-8.
QString qt(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// A stand-in opener that writes the document it was given and takes a while.
struct FakeOpener {
    testsupport::TempFolder folder;
    // Declared after folder because members are initialised in declaration order, and program
    // below depends on log in turn.
    std::filesystem::path log = folder / "opened.txt";
    // printf overwrites the log with each argument followed by '|', so a single argument X leaves
    // exactly "X|". The 0.4 s sleep is what the timing checks measure against.
    QString program = qt(testfiles::WriteScript(folder / "opener.sh", "printf '%s|' \"$@\" > '" + log.string() +
                                                                          "'\nsleep 0.4"));
};

}  // namespace

class TestOpener final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void testMissingFileReturnsAtOnce()
    {
        FakeOpener opener;
        QElapsedTimer clock;
        clock.start();
        using platform::OpenOutcome;
        // Each of the three calls names a file that does not exist, or no path at all, and must
        // return Missing without starting anything.
        QCOMPARE(platform::OpenDocumentAndWait(nullptr, qt(opener.folder / "help.mht"), opener.program),
                 OpenOutcome::Missing);
        // The default opener is not started for a missing file either.
        QCOMPARE(platform::OpenDocumentAndWait(nullptr, qt(opener.folder / "help.mht")), OpenOutcome::Missing);
        QCOMPARE(platform::OpenDocumentAndWait(nullptr, QString(), opener.program), OpenOutcome::Missing);
        // 300 ms is below the script's 400 ms sleep, and the absent log shows that the opener
        // never ran.
        QVERIFY(clock.elapsed() < 300);
        QVERIFY(!std::filesystem::exists(opener.log));
    }

    void testWaitsUntilTheOpenerHasEnded()
    {
        FakeOpener opener;
        testfiles::WriteBytes(opener.folder / "help.mht", "x");
        bool fired = false;
        // The timer is due in 50 ms and fires only if Qt events are processed during the wait, so
        // fired shows that the wait keeps the event loop running.
        QTimer::singleShot(50, this, [&] { fired = true; });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(platform::OpenDocumentAndWait(nullptr, qt(opener.folder / "help.mht"), opener.program),
                 platform::OpenOutcome::Opened);
        // The script sleeps 400 ms, so returning before 350 ms would mean the call did not wait
        // for the opener to end.
        QVERIFY(clock.elapsed() >= 350);
        QVERIFY(fired);
        // The document reaches the opener as a single absolute-path argument.
        QCOMPARE(testfiles::ReadBytes(opener.log), (opener.folder / "help.mht").string() + "|");
    }

    void testPathIsOneArgumentAndNeverAnOption()
    {
        FakeOpener opener;
        testfiles::WriteBytes(opener.folder / "-rmr table $(x).txt", "x");
        const QString previous = QDir::currentPath();
        // The relative name is resolved against the current folder, so the current folder is
        // switched for the call and restored right after it.
        QDir::setCurrent(qt(opener.folder.path()));
        platform::OpenDocumentAndWait(nullptr, QStringLiteral("-rmr table $(x).txt"), opener.program);
        QDir::setCurrent(previous);
        // The leading '-' and the shell characters arrive unchanged inside one absolute path,
        // which cannot start with '-'.
        QCOMPARE(testfiles::ReadBytes(opener.log), (opener.folder / "-rmr table $(x).txt").string() + "|");
    }

    void testAddressIsPassedAsItIs()
    {
        FakeOpener opener;
        platform::OpenDocumentAndWait(nullptr, QStringLiteral("https://example.org/a?b=c"), opener.program);
        // An address is not turned into a path and arrives exactly as given.
        QCOMPARE(testfiles::ReadBytes(opener.log), std::string("https://example.org/a?b=c|"));
    }

    void testMissingOpenerReturnsAtOnce()
    {
        testsupport::TempFolder folder;
        testfiles::WriteBytes(folder / "help.mht", "x");
        QElapsedTimer clock;
        clock.start();
        // No program of that name can be found, so the call must report NoOpener, here within a
        // loose 2 s bound.
        QCOMPARE(platform::OpenDocumentAndWait(nullptr, qt(folder / "help.mht"), QStringLiteral("nemlo-no-such-opener")),
                 platform::OpenOutcome::NoOpener);
        QVERIFY(clock.elapsed() < 2000);
    }

    void testAnOpenerThatFindsNoProgramFails()
    {
        // xdg-open ends with 3 when no program takes the document's type.
        testsupport::TempFolder folder;
        testfiles::WriteBytes(folder / "help.mht", "x");
        const QString opener = qt(testfiles::WriteScript(folder / "opener.sh", "exit 3"));
        // An opener that exits with status 3 is reported as Failed.
        QCOMPARE(platform::OpenDocumentAndWait(nullptr, qt(folder / "help.mht"), opener), platform::OpenOutcome::Failed);
    }
};

QTEST_MAIN(TestOpener)
#include "TestOpener.moc"
