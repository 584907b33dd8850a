#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <QByteArray>
#include <QTemporaryDir>

#include "foundation/UserInterface.h"
#include "platform/ChildProcess.h"

namespace platform {

// The sound adapter as speech needs it: the program's named sounds and beeps,
// plus any WAV file (a synthesised phrase).
class WaveOutput : public foundation::Sound {
public:
    // Plays the WAV file to its end. A missing or unplayable file is silent.
    virtual void PlayWaveFile(const std::filesystem::path& file) = 0;
};

// Plays one WAV file synchronously; returns when it has ended or failed.
using WavePlayer = std::function<void(const std::filesystem::path& file)>;

// The player used by the program: "aplay -q <file>", waiting while window
// events keep running. Without an audio device aplay fails at once; a player
// still running after `timeoutMs` is killed. Failures are ignored.
WavePlayer AplayPlayer(int timeoutMs = kChildTimeoutMs);

// A WAV file (44.1 kHz, 16-bit mono) holding a sine tone of `hertz` that lasts
// `milliseconds`, faded in and out over 2 ms so that it does not click.
QByteArray ToneWave(int hertz, int milliseconds);

// Named sounds are "<program folder>/<name>.wav", found without regard to case.
class WaveSound final : public WaveOutput {
public:
    explicit WaveSound(std::filesystem::path programFolder, WavePlayer player = AplayPlayer());

    // Splits the list at every "," (an empty piece stays a piece; an empty list
    // has none) and plays each piece's file in order; missing files are skipped.
    void PlayWaveList(const std::string& names) override;
    // A 50 ms sine tone. Frequencies outside 1 to 20000 Hz sound nothing.
    void SoundBeep(int hertz) override;
    void PlayWaveFile(const std::filesystem::path& file) override;

private:
    std::filesystem::path m_programFolder;
    WavePlayer m_player;
    QTemporaryDir m_tones;
};

// Keeps the user interface responsive for a short while: (count + 1) x 101
// passes of processing the pending events. No timed wait; a count below 0
// makes no pass.
void BusyPause(int count);

}  // namespace platform
