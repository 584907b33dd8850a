#pragma once

#include <filesystem>

#include <QDialog>

#include "foundation/OleDate.h"
#include "ui/main/MainServices.h"

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace platform {
class FileDialogs;
}

namespace ui {

// "CSVで書き出す": the days of a chosen period as a CSV file for spreadsheet
// programs (exports::BuildDayCsv), saved where the user says through the save
// dialog, atomically. What was written and what was left out (days without a
// record, damaged files) is shown in a message afterwards.
class frmCsvExport final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmCsvExport)

public:
    // The period starts as the month of the shown day up to the shown day.
    frmCsvExport(const MainServices& services, platform::FileDialogs& files, QWidget* parent = nullptr);

    // The "書き出す" button: builds the table, asks for the file and writes it.
    // The window closes once a file has been written; it stays open when there
    // is nothing to export, the save dialog was cancelled or the write failed.
    void ExportNow();

    // The file last written; empty until then.
    const std::filesystem::path& WrittenFile() const { return m_written; }

private:
    MainServices m_services;
    platform::FileDialogs& m_files;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QCheckBox* chkFoods = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdCancel = nullptr;
    std::filesystem::path m_written;
};

}  // namespace ui
