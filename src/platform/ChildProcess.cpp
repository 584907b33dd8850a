/*
 * Runs helper programs to their end while the caller's events keep flowing, and resolves program
 * names to executable paths. RunAndWait ties a QProcess, a single-shot timer and a local
 * QEventLoop to a shared ended flag. Whichever comes first, the finish, a failure to start or the
 * timeout, ends the loop. A process still running afterwards is killed.
 */
#include "platform/ChildProcess.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace platform {

std::optional<int> RunAndWait(const QString& program, const QStringList& arguments, const QByteArray& input,
                              int timeoutMs)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Without input, standard input is the null device, so the program sees end of input at once.
    if (input.isEmpty()) process.setStandardInputFile(QProcess::nullDevice());

    QEventLoop loop;
    // A quit() that comes before exec() is lost, so the loop only runs while
    // this is still false.
    bool ended = false;
    bool killed = false;
    auto end = [&] {
        ended = true;
        loop.quit();
    };
    QObject::connect(&process, &QProcess::finished, &loop, end);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        // Only a failure to start ends the wait here. Other errors are left to the finished
        // signal.
        if (error == QProcess::FailedToStart) end();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        killed = true;
        process.kill();
        end();
    });

    process.start();
    if (!process.waitForStarted(10000)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (!input.isEmpty()) {
        process.write(input);
        process.closeWriteChannel();
    }
    if (timeoutMs > 0) timer.start(timeoutMs);
    if (!ended) loop.exec();
    timer.stop();

    // A process still running here means the loop was quit from outside. It is killed and counted
    // as killed.
    if (process.state() != QProcess::NotRunning) {
        killed = true;
        process.kill();
        process.waitForFinished(1000);
    }
    // A timeout kill reports nullopt even though the process may have set an exit code.
    if (killed || process.exitStatus() != QProcess::NormalExit) return std::nullopt;
    return process.exitCode();
}

QString FindProgram(const QString& program)
{
    if (program.isEmpty()) return {};
    // A name with a slash is taken as a path and not searched for. A relative path becomes
    // absolute against the current folder.
    if (program.contains(QLatin1Char('/'))) {
        QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

}  // namespace platform
