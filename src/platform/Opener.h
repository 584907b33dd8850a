#pragma once

#include <QString>

class QWidget;

namespace platform {

// Opens a document (a file path, or an address such as "https://…") with the
// program the desktop associates with it and waits, processing window events
// meanwhile, until the started program has ended. Returns at once when
// nothing was started: a file that does not exist, or no opener on this
// system. The opener is "xdg-open", which may hand the document to an
// already running program and end at once. Nothing is shown or reported.
void OpenDocumentAndWait(QWidget* owner, const QString& path);

// The same with another opener program, called as `opener <document>`.
void OpenDocumentAndWait(QWidget* owner, const QString& path, const QString& opener);

}  // namespace platform
