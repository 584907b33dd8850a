/*
 * Tests platform::WaveSound and the free functions ToneWave, AplayPlayer and BusyPause. WaveSound
 * plays named .wav files from a program folder and makes beeps from a synthesised tone. It takes
 * the folder and a WavePlayer callback. RecordingPlayer supplies a callback that keeps each file
 * name and its bytes, so playback can be checked without audio. The tests cover how a
 * comma-separated name list maps to files, the byte layout of the tone, which beep frequencies are
 * accepted, the time limits of real playback, and how many event-loop passes BusyPause makes.
 */
#include <QElapsedTimer>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include "TempFolder.h"
#include "TestFiles.h"
#include "platform/WaveSound.h"

namespace {

// Records the file names the sound adapter hands to its player.
struct RecordingPlayer {
    std::vector<std::string> played;
    std::vector<std::string> contents;
    platform::WavePlayer player()
    {
        // The lambda captures this, so the recorder must outlive every WaveSound holding the
        // returned player. Contents are read during the call, while the file handed over still
        // exists.
        return [this](const std::filesystem::path& file) {
            played.push_back(file.filename().string());
            contents.push_back(testfiles::ReadBytes(file));
        };
    }
};

// Reads a little-endian 32-bit field at byte offset at; bytes must hold at least at + 4 bytes.
quint32 le32(const std::string& bytes, size_t at) { return qFromLittleEndian<quint32>(bytes.data() + at); }
// Reads a little-endian 16-bit field at byte offset at; bytes must hold at least at + 2 bytes.
quint16 le16(const std::string& bytes, size_t at) { return qFromLittleEndian<quint16>(bytes.data() + at); }

}  // namespace

class TestWaveSound final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void testPlayWaveList_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QStringList>("played");
        QTest::newRow("empty list plays nothing") << "" << QStringList{};
        QTest::newRow("one name") << "OK" << QStringList{"OK.wav"};
        // Names match regardless of case, so "ok" finds OK.wav. The file's real name is what
        // reaches the player.
        QTest::newRow("name without regard to case") << "ok" << QStringList{"OK.wav"};
        // The extension is matched regardless of case as well: "im" finds im.WAV.
        QTest::newRow("extension without regard to case") << "im" << QStringList{"im.WAV"};
        // Files play in list order, and a name with no file is skipped without stopping the rest.
        QTest::newRow("list order, missing skipped")
            << "sound,missing,OK,im" << QStringList{"sound.wav", "OK.wav", "im.WAV"};
        QTest::newRow("a name twice plays twice") << "OK,OK" << QStringList{"OK.wav", "OK.wav"};
        // ",OK," splits into three pieces; the empty ones name ".wav", which does not exist in
        // this folder.
        QTest::newRow("empty pieces are pieces") << ",OK," << QStringList{"OK.wav"};
        QTest::newRow("Japanese name") << "保存しました" << QStringList{"保存しました.wav"};
        // folder.wav is a directory, so it is not played.
        QTest::newRow("a folder is no sound") << "folder" << QStringList{};
        // Pieces are not trimmed: " OK" looks for " OK.wav" and finds nothing.
        QTest::newRow("name with a blank is kept whole") << " OK" << QStringList{};
    }

    void testPlayWaveList()
    {
        QFETCH(QString, names);
        QFETCH(QStringList, played);
        testsupport::TempFolder program;
        for (const char* name : {"OK.wav", "im.WAV", "sound.wav", "保存しました.wav"})
            testfiles::WriteBytes(program / name, "RIFF");
        // A directory whose name ends in .wav, used by the "folder" row.
        std::filesystem::create_directory(program / "folder.wav");
        RecordingPlayer recorder;
        platform::WaveSound sound(program.path(), recorder.player());
        sound.PlayWaveList(names.toStdString());
        QStringList got;
        for (const auto& name : recorder.played) got << QString::fromStdString(name);
        QCOMPARE(got, played);
    }

    void testEmptyPieceNamesTheFileCalledDotWav()
    {
        testsupport::TempFolder program;
        testfiles::WriteBytes(program / ".wav", "RIFF");
        RecordingPlayer recorder;
        platform::WaveSound sound(program.path(), recorder.player());
        // "," gives two empty pieces, and each one names the file ".wav", so that file plays
        // twice.
        sound.PlayWaveList(",");
        QCOMPARE(recorder.played, (std::vector<std::string>{".wav", ".wav"}));
    }

    void testToneWaveHoldsFiftyMillisecondsOfSound()
    {
        const QByteArray wave = platform::ToneWave(2000, 50);
        const std::string bytes = wave.toStdString();
        QCOMPARE(bytes.substr(0, 4), std::string("RIFF"));
        QCOMPARE(bytes.substr(8, 8), std::string("WAVEfmt "));
        QCOMPARE(le16(bytes, 20), quint16(1));      // PCM
        QCOMPARE(le16(bytes, 22), quint16(1));      // mono
        QCOMPARE(le32(bytes, 24), quint32(44100));  // samples per second
        QCOMPARE(le16(bytes, 34), quint16(16));     // bits per sample
        QCOMPARE(bytes.substr(36, 4), std::string("data"));
        // 50 ms at 44100 samples per second is 2205 samples. At 2 bytes per sample that makes 4410
        // data bytes after the 44-byte header.
        QCOMPARE(le32(bytes, 40), quint32(2205 * 2));
        QCOMPARE(bytes.size(), size_t(44 + 2205 * 2));
        // The RIFF size counts everything after its first 8 bytes: 44 + 4410 - 8 = 4446.
        QCOMPARE(le32(bytes, 4), quint32(bytes.size() - 8));
        // Not silent: some sample is loud.
        int loudest = 0;
        for (size_t at = 44; at < bytes.size(); at += 2)
            loudest = std::max(loudest, std::abs(int(qint16(le16(bytes, at)))));
        // A peak above 8000 out of a possible 32767 shows a tone at real volume.
        QVERIFY(loudest > 8000);
    }

    void testSoundBeepPlaysTheTone()
    {
        testsupport::TempFolder program;
        RecordingPlayer recorder;
        platform::WaveSound sound(program.path(), recorder.player());
        sound.SoundBeep(2000);
        sound.SoundBeep(2000);
        QCOMPARE(recorder.played.size(), size_t(2));
        // A beep's bytes equal ToneWave at the same frequency with a length of 50 ms, and
        // repeating a frequency gives identical bytes.
        QCOMPARE(recorder.contents[0], platform::ToneWave(2000, 50).toStdString());
        QCOMPARE(recorder.contents[1], recorder.contents[0]);
        sound.SoundBeep(440);
        QCOMPARE(recorder.contents.back(), platform::ToneWave(440, 50).toStdString());
        // Nothing is left in the program folder.
        QVERIFY(std::filesystem::is_empty(program.path()));
    }

    void testSoundBeepOutOfRangeIsSilent()
    {
        testsupport::TempFolder program;
        RecordingPlayer recorder;
        platform::WaveSound sound(program.path(), recorder.player());
        // 0 Hz, a negative value and 30000 Hz are all outside the range SoundBeep accepts, so
        // nothing reaches the player.
        sound.SoundBeep(0);
        sound.SoundBeep(-5);
        sound.SoundBeep(30000);
        QVERIFY(recorder.played.empty());
    }

    void testPlayWaveFileSkipsAMissingFile()
    {
        testsupport::TempFolder program;
        RecordingPlayer recorder;
        platform::WaveSound sound(program.path(), recorder.player());
        sound.PlayWaveFile(program / "none.wav");
        QVERIFY(recorder.played.empty());
        testfiles::WriteBytes(program / "x.wav", "RIFF");
        sound.PlayWaveFile(program / "x.wav");
        QCOMPARE(recorder.played, std::vector<std::string>{"x.wav"});
    }

    void testAplayReturnsPromptly()
    {
        // With or without an audio device, a short sound never holds the caller
        // for long, and a file aplay cannot read fails at once.
        testsupport::TempFolder program;
        testfiles::WriteBytes(program / "OK.wav", platform::ToneWave(1000, 50).toStdString());
        testfiles::WriteBytes(program / "bad.wav", "not a wave");
        // No player is given, so real playback is used.
        platform::WaveSound sound(program.path());
        QElapsedTimer clock;
        clock.start();
        sound.PlayWaveList("OK,bad,missing");
        sound.SoundBeep(2000);
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    }

    void testAplayPlayerIsKilledAfterItsTime()
    {
        testsupport::TempFolder program;
        // Ten seconds of sound, played with a limit of 300 ms.
        testfiles::WriteBytes(program / "long.wav", platform::ToneWave(440, 10000).toStdString());
        // The 5 s bound is half the length of the sound, so passing shows that the player was
        // stopped early.
        platform::WaveSound sound(program.path(), platform::AplayPlayer(300));
        QElapsedTimer clock;
        clock.start();
        sound.PlayWaveList("long");
        QVERIFY(clock.elapsed() < 5000);
    }

    void testBusyPauseProcessesEvents()
    {
        int runs = 0;
        // The call is queued and runs on the next pass of the event loop.
        QMetaObject::invokeMethod(this, [&] { ++runs; }, Qt::QueuedConnection);
        // BusyPause(-1) makes (-1 + 1) * 101 = 0 passes, so the queued call has not run yet;
        // BusyPause(0) makes 101 passes, so it runs once.
        platform::BusyPause(-1);
        QCOMPARE(runs, 0);
        platform::BusyPause(0);
        QCOMPARE(runs, 1);
    }

    void testBusyPauseMakesCountPlusOneTimes101Passes()
    {
        // A posted call that posts itself again runs once per pass.
        int passes = 0;
        bool stop = false;
        // again posts itself each time it runs, so it runs exactly once per event-loop pass and
        // passes ends up counting the passes.
        std::function<void()> again = [&] {
            if (stop) return;
            ++passes;
            QMetaObject::invokeMethod(this, again, Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(this, again, Qt::QueuedConnection);
        // Expected: (2 + 1) * 101 = 303 passes.
        platform::BusyPause(2);
        stop = true;
        // stop is set first, so the copy still queued runs once more without counting or posting
        // again.
        QCoreApplication::processEvents();
        QCOMPARE(passes, 3 * 101);
    }
};

QTEST_GUILESS_MAIN(TestWaveSound)
#include "TestWaveSound.moc"
