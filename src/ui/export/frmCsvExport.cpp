/*
 * Exports a range of days as a CSV file. The dates default to the first of the shown day's month
 * through the shown day. ExportNow reloads the profile, builds the whole file in memory with
 * BuildDayCsv, and only then asks for a file name, so a range with no days ends with a report and
 * no save dialog. After a successful write the path is kept in m_written and the dialog is
 * accepted. A cancelled save dialog or a failed write leaves it open.
 */
#include "ui/export/frmCsvExport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "diary/DetroitGrid.h"
#include "export/DayCsv.h"
#include "nutrition/Profile.h"
#include "platform/FileDialogs.h"
#include "platform/InputModes.h"
#include "platform/QtText.h"

namespace ui {
namespace {

// Goes through the civil date, so only the day is kept and any time of day is dropped.
QDate toQDate(foundation::OleDate date)
{
    const foundation::CivilTime c = foundation::CivilOf(date);
    return {c.year, c.month, c.day};
}

foundation::OleDate fromQDate(const QDate& date) { return foundation::DateFromYmd(date.year(), date.month(), date.day()); }

QDateEdit* dateBox(const char* name, const QDate& date, QWidget* parent)
{
    auto* box = new QDateEdit(date, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    box->setCalendarPopup(true);
    // The boxes accept only years 1900 to 9999.
    box->setMinimumDate(QDate(1900, 1, 1));
    box->setMaximumDate(QDate(9999, 12, 31));
    box->setInputMethodHints(Qt::ImhDigitsOnly);
    platform::MarkNumberBox(box);
    return box;
}

}  // namespace

frmCsvExport::frmCsvExport(const MainServices& services, platform::FileDialogs& files, QWidget* parent)
    : QDialog(parent), m_services(services), m_files(files)
{
    setObjectName(QStringLiteral("frmCsvExport"));
    setWindowTitle(QStringLiteral("CSVで書き出す"));
    const QDate shown = toQDate(m_services.shownDay.ShownDate());
    // The start defaults to day 1 of the shown day's month.
    dtpFrom = dateBox("dtpFrom", QDate(shown.year(), shown.month(), 1), this);
    dtpTo = dateBox("dtpTo", shown, this);
    chkFoods = new QCheckBox(QStringLiteral("食べた食品ごとの行も書き出す"), this);
    chkFoods->setObjectName(QStringLiteral("chkFoods"));
    cmdExport = new QPushButton(QStringLiteral("書き出す..."), this);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdExport->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* note = new QLabel(QStringLiteral("1日1行（日付・体重・体脂肪率・摂取・運動・日常・収支・17の栄養素・日記）の\n"
                                           "表を、表計算ソフトで開けるCSVファイル（UTF-8）に書き出します。"),
                            this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("開始日"), dtpFrom);
    form->addRow(QStringLiteral("終了日"), dtpTo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(form);
    layout->addWidget(chkFoods);
    layout->addLayout(buttons);

    connect(cmdExport, &QPushButton::clicked, this, &frmCsvExport::ExportNow);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCsvExport::ExportNow()
{
    // The profile is reloaded from the settings before the plan is made, so the export uses the
    // stored body, weight and activity values.
    nutrition::LoadProfile(m_services.profile, m_services.settings);
    const diary::DetroitPlan plan{m_services.profile.profile.Body(), m_services.profile.profile.BodyWeight,
                                  m_services.profile.energy.DailyActivityKcal};
    // The two dates are passed in the order entered; they may be reversed.
    const exports::ExportOptions options{fromQDate(dtpFrom->date()), fromQDate(dtpTo->date()), chkFoods->isChecked()};
    const exports::DayCsv csv = exports::BuildDayCsv(m_services.folder.data, options, plan);
    // When no day rows are found, the report is shown and the dialog stays open for another range.
    if (csv.DayRows == 0) {
        m_services.dialogs.Message(exports::ExportReport(csv, {}), "CSVで書き出す");
        return;
    }

    // The suggested name always lists the earlier day first, even when the dates were entered
    // backwards.
    const QDate first = std::min(dtpFrom->date(), dtpTo->date());
    const QDate last = std::max(dtpFrom->date(), dtpTo->date());
    platform::FileDialogRequest request;
    request.title = QStringLiteral("CSVで書き出す");
    request.filters = {QStringLiteral("CSV ファイル (*.csv)")};
    request.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is unknown or missing.
    if (request.folder.isEmpty() || !QDir(request.folder).exists()) request.folder = QDir::homePath();
    request.fileName = QStringLiteral("Nemlo_%1-%2.csv")
                           .arg(first.toString(QStringLiteral("yyyyMMdd")), last.toString(QStringLiteral("yyyyMMdd")));
    QString chosen = m_files.SaveFile(this, request);
    // An empty name means the save dialog was cancelled, and the export window stays open.
    if (chosen.isEmpty()) return;
    // ".csv" is added only when the name has no suffix at all, so a name like data.txt is kept as
    // is.
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".csv");

    const std::filesystem::path file = platform::PathFromQt(chosen);
    // On a failed write the message names the path, and the dialog stays open so another file can
    // be chosen.
    if (!exports::WriteCsvFile(file, csv.Bytes)) {
        m_services.dialogs.Message(file.string() + " が書けません。", "CSVで書き出す");
        return;
    }
    m_written = file;
    m_services.dialogs.Message(exports::ExportReport(csv, file), "CSVで書き出す");
    accept();
}

}  // namespace ui
