#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "foundation/UserInterface.h"
#include "platform/ChildProcess.h"
#include "platform/WaveSound.h"

namespace platform {

// Where the speech engine and the voices are looked for.
struct SpeechSetup {
    // The Open JTalk synthesiser, on PATH or as an absolute path.
    QString program = QStringLiteral("open_jtalk");
    // Dictionary folders; the first that holds "sys.dic" is used.
    std::vector<std::filesystem::path> dictionaries = {"/var/lib/mecab/dic/open-jtalk/naist-jdic"};
    // Folders searched with their subfolders for "*.htsvoice" when the program
    // folder has no voice.
    std::vector<std::filesystem::path> systemVoiceFolders = {"/usr/share/hts-voice"};
    // Longest synthesis before the synthesiser is killed.
    int timeoutMs = kChildTimeoutMs;
};

// The voice the program speaks with: the first, by sorted path, "*.htsvoice"
// directly in the program folder's "voice" folder; failing that the first
// below the system folders (searched with their subfolders). Folder and
// extension match without regard to case. Empty when there is none.
std::filesystem::path FindVoice(const std::filesystem::path& programFolder,
                                const std::vector<std::filesystem::path>& systemVoiceFolders);

// Speech through Open JTalk. Each phrase is synthesised into a WAV file (kept
// for the life of this object, so a repeated phrase such as "OK" is made only
// once) and played through the sound adapter. Without the synthesiser, its
// dictionary or a voice, a phrase plays its sound files instead
// (PlayWaveList). Nothing is ever shown or reported.
class OpenJTalkSpeech final : public foundation::Speech {
public:
    // `closeButton` is the main window's CloseButton; it may be set later.
    OpenJTalkSpeech(std::filesystem::path programFolder, WaveOutput& sound, std::function<void(bool)> closeButton = {},
                    SpeechSetup setup = {});

    void SetCloseButton(std::function<void(bool)> closeButton);

    // Calls closeButton(false), processes the pending events once, speaks the
    // phrase (window events keep running meanwhile) and calls
    // closeButton(true) however that ended. An empty phrase speaks nothing.
    void SpeakText(const std::string& phrase) override;

    // True when the synthesiser, its dictionary and a voice were all found,
    // that is when phrases are really spoken.
    bool IsSpeechAvailable() const;
    // The synthesiser's full path, the dictionary folder and the voice file
    // in use; each empty when it was not found.
    const QString& engine() const { return m_engine; }
    const std::filesystem::path& dictionary() const { return m_dictionary; }
    const std::filesystem::path& voice() const { return m_voice; }

private:
    void speak(const std::string& phrase);
    QString synthesise(const QString& text);

    WaveOutput& m_sound;
    std::function<void(bool)> m_closeButton;
    int m_timeoutMs;
    QString m_engine;
    std::filesystem::path m_dictionary;
    std::filesystem::path m_voice;
    QTemporaryDir m_cache;
    int m_partCounter = 0;
};

}  // namespace platform
