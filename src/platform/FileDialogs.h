#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// What an open or save dialog is asked to show.
struct FileDialogRequest {
    QString title;
    // Filters as "caption(patterns)", the first one selected.
    QStringList filters;
    QString folder;    // the folder shown first
    QString fileName;  // the name offered (save dialog)
};

// The platform's open and save file dialogs, behind a seam that tests replace.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file's path, or an empty text when the user cancelled.
    virtual QString OpenFile(QWidget* owner, const FileDialogRequest& request) = 0;
    // The same; the dialog accepts new names and asks before replacing a file.
    virtual QString SaveFile(QWidget* owner, const FileDialogRequest& request) = 0;
    // A folder chosen by the user, or an empty text.
    virtual QString ChooseFolder(QWidget* owner, const QString& title, const QString& folder) = 0;
};

class QtFileDialogs final : public FileDialogs {
public:
    QString OpenFile(QWidget* owner, const FileDialogRequest& request) override;
    QString SaveFile(QWidget* owner, const FileDialogRequest& request) override;
    QString ChooseFolder(QWidget* owner, const QString& title, const QString& folder) override;
};

}  // namespace platform
