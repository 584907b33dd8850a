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
#include "platform/VisibleSpeech.h"
#include "platform/WaveSound.h"
#include "ui/main/MainServices.h"
#include "ui/main/frmMain.h"
#include "ui/services/HelpViewer.h"
#include "ui/services/frmEditor.h"
#include "ui/weight/frmWakeup.h"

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
    platform::OpenJTalkSpeech voice(folder.program, sound, [&mainWindow](bool enabled) {
        if (mainWindow) mainWindow->CloseButton(enabled);
    });
    platform::QtDialogs dialogs;
    // Every phrase is also shown: in the main window's status line, and in a
    // message box when it is a refusal that cannot be heard.
    platform::VisibleSpeech speech(voice, dialogs,
                                   [&voice] { return voice.IsSpeechAvailable() && platform::SoundDevicePresent(); });

    // A second start on the same folder says its refusal and ends without
    // touching any file.
    platform::SingleInstance instance(folder.program);
    if (instance.AnotherIsRunning()) {
        speech.SpeakText("すでに起動しています");
        return 0;
    }

    platform::SetupJapaneseFonts();
    const foundation::Settings settings(folder.settingsFile);
    // The log, the food groups, the profile and the shown day every window shares.
    ui::SharedState shared(folder, settings, clock, dialogs, speech, sound);
    ui::MainServices services = shared.Services();
    services.openDocument = [](QWidget* owner, const std::filesystem::path& path) {
        platform::OpenDocumentAndWait(owner, platform::ToQt(path));
    };
    services.showTextFile = [&settings](QWidget* owner, const std::filesystem::path& path) {
        ui::ShowTextFile(owner, settings, path);
    };
    services.openHelp = [&dialogs](QWidget* owner, const std::filesystem::path& path) {
        ui::OpenHelp(owner, path, dialogs);
    };
    services.showWakeup = [&services](QWidget* owner, const std::function<void(foundation::OleDate)>& showDay) {
        ui::ShowWakeup(services, ui::WakeupHooks{showDay, {}}, owner);
    };

    ui::frmMain window(services);
    mainWindow = &window;
    dialogs.setParent(&window);
    speech.SetStatusLine(&window);
    window.Load();
    int rc = QApplication::exec();
    speech.SetStatusLine(nullptr);
    mainWindow = nullptr;
    return rc;
}
