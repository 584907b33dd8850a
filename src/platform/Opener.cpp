#include "platform/Opener.h"

#include <QFileInfo>
#include <QUrl>

#include "platform/ChildProcess.h"

namespace platform {

void OpenDocumentAndWait(QWidget* owner, const QString& path)
{
    OpenDocumentAndWait(owner, path, QStringLiteral("xdg-open"));
}

void OpenDocumentAndWait(QWidget* /*owner*/, const QString& path, const QString& opener)
{
    // The owner window needs nothing: the desktop places the started program itself.
    if (path.isEmpty()) return;
    QString document = path;
    const QUrl url(path, QUrl::StrictMode);
    // A one-letter scheme is a drive letter, not an address.
    const bool address = url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
    if (!address) {
        QFileInfo info(url.isLocalFile() ? url.toLocalFile() : path);
        if (!info.exists()) return;
        // Absolute, so that a name starting with "-" is never taken for an option.
        document = info.absoluteFilePath();
    }
    const QString program = FindProgram(opener);
    if (program.isEmpty()) return;
    // The user may keep the document open as long as they like: no time limit.
    RunAndWait(program, {document}, {}, 0);
}

}  // namespace platform
