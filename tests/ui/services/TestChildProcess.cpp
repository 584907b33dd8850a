/*
 * Tests platform::RunAndWait and platform::FindProgram with real programs under /bin and small
 * shell scripts. The tests cover the exit code, writing bytes to the child's standard input,
 * running Qt events while waiting, killing a child after a timeout and a program that cannot be
 * started. RunAndWait returns an optional exit code, empty when the child was killed or never ran.
 */
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include "TempFolder.h"
#include "TestFiles.h"
#include "platform/ChildProcess.h"

class TestChildProcess final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void testReturnsTheExitCode()
    {
        // The exit code of "exit 3" comes back as 3.
        QCOMPARE(platform::RunAndWait(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}),
                 std::optional<int>(3));
    }

    // The script copies its standard input into the file named by $1. cat ends only once its input
    // is closed, so the test returning at all shows that RunAndWait closes the input after writing
    // it.
    void testWritesTheInputAndClosesIt()
    {
        testsupport::TempFolder folder;
        const auto out = folder / "out.txt";
        const auto script = testfiles::WriteScript(folder / "copy.sh", "cat > \"$1\"");
        auto rc = platform::RunAndWait(QString::fromStdString(script.string()), {QString::fromStdString(out.string())},
                                       QByteArray("保存しました\n"));
        QCOMPARE(rc, std::optional<int>(0));
        QCOMPARE(testfiles::ReadBytes(out), std::string("保存しました\n"));
    }

    // A 50 ms single-shot timer fires during a 0.4 s sleep, which shows that RunAndWait keeps the
    // event loop turning. The 350 ms lower bound leaves slack for timer rounding.
    void testEventsRunWhileWaiting()
    {
        bool fired = false;
        QTimer::singleShot(50, this, [&] { fired = true; });
        QElapsedTimer clock;
        clock.start();
        platform::RunAndWait(QStringLiteral("/bin/sleep"), {QStringLiteral("0.4")});
        QVERIFY(clock.elapsed() >= 350);
        QVERIFY(fired);
    }

    void testKillsAProgramThatTakesTooLong()
    {
        QElapsedTimer clock;
        clock.start();
        // The fourth argument is a 300 ms timeout. The 30 s sleep is killed, so the result is
        // empty and the call returns far sooner than 30 s.
        auto rc = platform::RunAndWait(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, {}, 300);
        QVERIFY(!rc.has_value());
        QVERIFY(clock.elapsed() < 5000);
    }

    void testAMissingProgramReturnsAtOnce()
    {
        QElapsedTimer clock;
        clock.start();
        // A program that cannot be found yields no exit code, and it does so without waiting for
        // any timeout.
        QVERIFY(!platform::RunAndWait(QStringLiteral("nemlo-no-such-program"), {}).has_value());
        QVERIFY(clock.elapsed() < 2000);
        QVERIFY(platform::FindProgram(QStringLiteral("nemlo-no-such-program")).isEmpty());
        QVERIFY(platform::FindProgram(QString()).isEmpty());
        // FindProgram returns an absolute path to an existing program unchanged. It returns an
        // empty string for an empty name or an unknown one.
        QCOMPARE(platform::FindProgram(QStringLiteral("/bin/sh")), QStringLiteral("/bin/sh"));
    }
};

// QTEST_GUILESS_MAIN creates only a QCoreApplication, which is enough for timers and child
// processes.
QTEST_GUILESS_MAIN(TestChildProcess)
#include "TestChildProcess.moc"
