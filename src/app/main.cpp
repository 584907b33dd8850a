// Nemlo: starts the main window on the program folder.
//
// The program folder is the folder of the program file; "--folder DIR" starts
// the program on another folder (tests use temporary folders this way).

#include <QApplication>
#include <QDir>
#include <QStringList>

#include "foundation/Clock.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "platform/Fonts.h"
#include "platform/OpenJTalkSpeech.h"
#include "platform/Opener.h"
#include "platform/QtDialogs.h"
#include "platform/QtText.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "platform/WaveSound.h"
#include "ui/main/MainServices.h"
#include "ui/main/frmMain.h"
#include "ui/services/frmEditor.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nemlo"));

    QString programFolder = QCoreApplication::applicationDirPath();
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QStringLiteral("--folder")) programFolder = QDir(args[i + 1]).absolutePath();

    const foundation::ProgramFolder folder(platform::PathFromQt(programFolder));
    const foundation::SystemClock clock;
    platform::WaveSound sound(folder.program);
    ui::frmMain* mainWindow = nullptr;
    platform::OpenJTalkSpeech speech(folder.program, sound, [&mainWindow](bool enabled) {
        if (mainWindow) mainWindow->CloseButton(enabled);
    });

    // A second start on the same folder speaks its refusal and ends without
    // touching any file.
    platform::SingleInstance instance(folder.program);
    if (instance.AnotherIsRunning()) {
        speech.SpeakText("すでに起動しています");
        return 0;
    }

    platform::SetupJapaneseFonts();
    foundation::Settings settings(folder.settingsFile);
    platform::QtDialogs dialogs;
    // The log, the food groups, the profile and the shown day every window shares.
    ui::SharedState shared(folder, settings, clock, dialogs, speech, sound);
    ui::MainServices services = shared.Services();
    services.openDocument = [](QWidget* owner, const std::filesystem::path& path) {
        platform::OpenDocumentAndWait(owner, platform::ToQt(path));
    };
    services.showTextFile = [&settings](QWidget* owner, const std::filesystem::path& path) {
        ui::ShowTextFile(owner, settings, path);
    };

    ui::frmMain window(services);
    mainWindow = &window;
    dialogs.setParent(&window);
    // A logout or a kill by name saves the day as closing the window does.
    platform::CloseOnTerminationSignals(&window);
    window.Load();
    int rc = QApplication::exec();
    mainWindow = nullptr;
    return rc;
}
