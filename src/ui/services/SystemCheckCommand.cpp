/*
 * Builds the system report. The program version, the system's kernel and CPU, the shown day, the
 * wake time, the current time and the folders are gathered into one input for the services layer.
 * It writes the report file, which is then shown through the showTextFile hook and deleted.
 */
#include "ui/services/SystemCheckCommand.h"

#include <QCoreApplication>
#include <QSysInfo>

#include "platform/QtText.h"
#include "services/SystemCheck.h"

namespace ui {

std::string OsBuildText()
{
    // Gives a form such as "linux.<kernel version>.x86_64".
    return platform::FromQt(QSysInfo::kernelType() + QLatin1Char('.') + QSysInfo::kernelVersion() + QLatin1Char('.') +
                            QSysInfo::currentCpuArchitecture());
}

bool RunSystemCheck(const MainServices& services, QWidget* owner, foundation::OleDate shownDay,
                    foundation::OleDate wakeTime, const std::filesystem::path& backupFolder)
{
    // The three version parts are joined with no separator, so 1, 2 and 3 give "123".
    const std::string version = std::to_string(NEMLO_VERSION_MAJOR) + std::to_string(NEMLO_VERSION_MINOR) +
                                std::to_string(NEMLO_VERSION_PATCH);
    const services::SystemCheckInput input{services.folder,
                                           services.settings,
                                           shownDay,
                                           wakeTime,
                                           services.clock.Now(),
                                           backupFolder,
                                           platform::PathFromQt(QCoreApplication::applicationFilePath()),
                                           OsBuildText(),
                                           version};
    const std::filesystem::path report = services::SystemReportPath(services.folder);
    if (!services::WriteSystemReport(input)) {
        services.dialogs.Message(report.string() + "が書けません。");
        return false;
    }
    // Without the hook nothing is shown, yet the file is still removed and the call returns true.
    if (services.showTextFile) services.showTextFile(owner, report);
    std::error_code ec;
    // A removal error is kept in ec and otherwise ignored.
    std::filesystem::remove(report, ec);
    return true;
}

}  // namespace ui
