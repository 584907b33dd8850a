#include "platform/Opener.h"

#include <QFileInfo>
#include <QUrl>

#include "platform/ChildProcess.h"

namespace platform {

OpenOutcome OpenDocumentAndWait(QWidget* owner, const QString& path)
{
    return OpenDocumentAndWait(owner, path, QStringLiteral("xdg-open"));
}

OpenOutcome OpenDocumentAndWait(QWidget* /*owner*/, const QString& path, const QString& opener)
{
    // The owner window needs nothing: the desktop places the started program itself.
    if (path.isEmpty()) return OpenOutcome::Missing;
    QString document = path;
    const QUrl url(path, QUrl::StrictMode);
    // A one-letter scheme is a drive letter, not an address.
    const bool address = url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
    if (!address) {
        QFileInfo info(url.isLocalFile() ? url.toLocalFile() : path);
        if (!info.exists()) return OpenOutcome::Missing;
        // Absolute, so that a name starting with "-" is never taken for an option.
        document = info.absoluteFilePath();
    }
    const QString program = FindProgram(opener);
    if (program.isEmpty()) return OpenOutcome::NoOpener;
    // The user may keep the document open as long as they like: no time limit.
    const std::optional<int> exitCode = RunAndWait(program, {document}, {}, 0);
    return exitCode == 0 ? OpenOutcome::Opened : OpenOutcome::Failed;
}

}  // namespace platform
