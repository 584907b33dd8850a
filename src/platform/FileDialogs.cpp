/*
 * Implements the file dialog seam with Qt's static dialogs. The request's filters are joined with
 * ";;" and the first one is preselected.
 */
#include "platform/FileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace platform {
namespace {

QString initialPath(const FileDialogRequest& request)
{
    // With no file name the dialog opens at the folder alone. Otherwise folder "/home/a" and name
    // "x.csv" give "/home/a/x.csv".
    if (request.fileName.isEmpty()) return request.folder;
    return QDir(request.folder).filePath(request.fileName);
}

}  // namespace

QString QtFileDialogs::OpenFile(QWidget* owner, const FileDialogRequest& request)
{
    // value(0) yields empty text when there are no filters, so an empty list does not fail.
    QString selected = request.filters.value(0);
    return QFileDialog::getOpenFileName(owner, request.title, request.folder, request.filters.join(QStringLiteral(";;")),
                                        &selected);
}

QString QtFileDialogs::SaveFile(QWidget* owner, const FileDialogRequest& request)
{
    QString selected = request.filters.value(0);
    return QFileDialog::getSaveFileName(owner, request.title, initialPath(request),
                                        request.filters.join(QStringLiteral(";;")), &selected);
}

QString QtFileDialogs::ChooseFolder(QWidget* owner, const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(owner, title, folder);
}

}  // namespace platform
