// Nemlo: starts the main window on the program folder.
//
// The program folder is the folder of the program file (the build folder, a
// portable copy). An installed program keeps the user's records in
// $XDG_DATA_HOME/Nemlo (~/.local/share/Nemlo), seeded from the installed
// shipped data on the first start. "--folder DIR" starts the program on
// another folder (tests use temporary folders this way).

#include <optional>

#include <QApplication>
#include <QDir>
#include <QStringList>

#include "foundation/Clock.h"
#include "foundation/Paths.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ProgramLocation.h"
#include "foundation/Settings.h"
#include "platform/AppIcon.h"
#include "platform/Fonts.h"
#include "platform/OpenJTalkSpeech.h"
#include "platform/Opener.h"
#include "platform/QtDialogs.h"
#include "platform/QtText.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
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
    QGuiApplication::setDesktopFileName(QStringLiteral(NEMLO_APP_ID));
    QApplication::setWindowIcon(platform::AppIcon());

    std::optional<std::filesystem::path> folderOption;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QStringLiteral("--folder")) folderOption = platform::PathFromQt(QDir(args[i + 1]).absolutePath());
    const foundation::ProgramLocation location = foundation::LocateProgramFolder(
        {platform::PathFromQt(QCoreApplication::applicationDirPath()), folderOption, NEMLO_SHARED_DATA_FROM_PROGRAM,
         platform::FromQt(qEnvironmentVariable("XDG_DATA_HOME")), platform::PathFromQt(QDir::homePath())});

    const foundation::ProgramFolder folder(location.program);
    const foundation::SystemClock clock;
    platform::WaveSound sound(folder.program);
    ui::frmMain* mainWindow = nullptr;
    // An installed program speaks with the voice installed beside its shipped data.
    platform::SpeechSetup speechSetup;
    if (!location.shippedData.empty())
        speechSetup.systemVoiceFolders.insert(speechSetup.systemVoiceFolders.begin(),
                                              foundation::ResolveNoCase(location.shippedData, foundation::kVoiceFolder));
    platform::OpenJTalkSpeech voice(
        folder.program, sound,
        [&mainWindow](bool enabled) {
            if (mainWindow) mainWindow->CloseButton(enabled);
        },
        speechSetup);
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

    const foundation::SeedResult seeded = foundation::SeedProgramFolder(folder.program, location.shippedData);
    platform::SetupJapaneseFonts();
    foundation::Settings settings(folder.settingsFile);
    if (!seeded.ok)
        dialogs.Message("記録フォルダー " + folder.program.string() + " を用意できませんでした。\n" + seeded.error);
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
    // A logout or a kill by name saves the day as closing the window does.
    platform::CloseOnTerminationSignals(&window);
    speech.SetStatusLine(&window);
    window.Load();
    int rc = QApplication::exec();
    speech.SetStatusLine(nullptr);
    mainWindow = nullptr;
    return rc;
}
