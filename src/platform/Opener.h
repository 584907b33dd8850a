#pragma once

#include <QString>

class QWidget;

namespace platform {

// How an attempt to open a document ended.
enum class OpenOutcome {
    Opened,    // the opener took it and ended without error
    Missing,   // the file does not exist (or the path is empty)
    NoOpener,  // there is no opener program on this system
    Failed,    // the opener ended with an error (xdg-open: 3 when no program takes the type)
};

// Opens a document (a file path, or an address such as "https://…") with the
// program the desktop associates with it and waits, processing window events
// meanwhile, until the started program has ended. Returns at once when
// nothing was started: a file that does not exist, or no opener on this
// system. The opener is "xdg-open", which may hand the document to an
// already running program and end at once. Nothing is shown: the caller
// decides what to tell the user about the outcome.
OpenOutcome OpenDocumentAndWait(QWidget* owner, const QString& path);

// The same with another opener program, called as `opener <document>`.
OpenOutcome OpenDocumentAndWait(QWidget* owner, const QString& path, const QString& opener);

}  // namespace platform
