/*
 * Tests platform::OpenJTalkSpeech with a fake sound adapter and, in most cases, a shell script in
 * place of the synthesiser. The fake logs every call to its methods and to the close-button
 * callback in one events list, so tests can check the order. Without a usable program, dictionary
 * or voice, SpeakText hands the phrase to PlayWaveList. With all three it runs the program, caches
 * the WAV per phrase and plays the file. In both cases the Quit command is turned off around
 * playback. FindVoice is tested separately for the order in which it searches folders. A last test
 * uses the real engine when it is installed.
 */
#include <QElapsedTimer>
#include <QtTest>

#include "TempFolder.h"
#include "TestFiles.h"
#include "platform/OpenJTalkSpeech.h"

namespace {

// Records what speech asks of the sound adapter, and what the Quit command's
// state was at that moment.
class FakeWaveOutput final : public platform::WaveOutput {
public:
    // This records the phrase handed over for sound-file playback, together with whether Quit was
    // on at that moment.
    void PlayWaveList(const std::string& names) override
    {
        events.push_back("list:" + names);
        quitEnabledWhilePlaying.push_back(quitEnabled);
    }
    void SoundBeep(int hertz) override { events.push_back("beep:" + std::to_string(hertz)); }
    void PlayWaveFile(const std::filesystem::path& file) override
    {
        files.push_back(file);
        bytes.push_back(testfiles::ReadBytes(file));
        events.push_back("file");
        quitEnabledWhilePlaying.push_back(quitEnabled);
    }

    // The returned callback captures this, so the fake must outlive any speech object given the
    // callback. Each test declares the fake first for that reason.
    std::function<void(bool)> closeButton()
    {
        return [this](bool enabled) {
            quitEnabled = enabled;
            closeButtonCalls.push_back(enabled);
            events.push_back(enabled ? "quit:on" : "quit:off");
        };
    }

    // Quit starts enabled, as it would be before any phrase.
    bool quitEnabled = true;
    std::vector<bool> closeButtonCalls;
    std::vector<bool> quitEnabledWhilePlaying;
    std::vector<std::string> events;
    std::vector<std::filesystem::path> files;
    std::vector<std::string> bytes;
};

// A setup that finds nothing on this machine.
platform::SpeechSetup setupWithout()
{
    platform::SpeechSetup setup;
    // A program name that FindProgram cannot resolve. With the dictionary and voice lists empty,
    // nothing is found either.
    setup.program = QStringLiteral("nemlo-no-such-engine");
    setup.dictionaries = {};
    setup.systemVoiceFolders = {};
    return setup;
}

// A stand-in synthesiser: records each call's arguments and standard input in
// "calls.txt" and writes a small WAV to the "-ow" file.
struct FakeEngine {
    testsupport::TempFolder folder;
    platform::SpeechSetup setup;
    std::filesystem::path calls;

    explicit FakeEngine(const std::string& body = {})
    {
        calls = folder / "calls.txt";
        // The recorder appends each argument followed by a space, then "| ", then standard input,
        // and writes "RIFFfake" to the path after -ow. For example, arguments "-x D -m V -ow O"
        // and input "OK\n" give "-x D -m V -ow O | OK\n" in calls.txt.
        const std::string recorder = "calls='" + calls.string() + "'\n" + R"(out=""
for a in "$@"; do printf '%s ' "$a" >> "$calls"; done
while [ $# -gt 0 ]; do [ "$1" = -ow ] && out="$2"; shift; done
printf '| ' >> "$calls"
cat >> "$calls"
printf 'RIFFfake' > "$out")";
        // A non-empty body replaces the recorder. The failing and hanging engines use this.
        std::string script = body.empty() ? recorder : body;
        auto engine = testfiles::WriteScript(folder / "engine.sh", script);
        // The dictionary folder counts as present through its sys.dic. "nodic" is listed first and
        // does not exist, so the chosen dictionary must be the later "dic".
        testfiles::WriteBytes(folder / "dic" / "sys.dic", "");
        // The voice sits one folder down, under voices/x, so it is found only by searching below
        // the voice folder.
        testfiles::WriteBytes(folder / "voices" / "x" / "v.htsvoice", "");
        setup.program = QString::fromStdString(engine.string());
        setup.dictionaries = {folder / "nodic", folder / "dic"};
        setup.systemVoiceFolders = {folder / "voices"};
    }
};

// Gives false, with the reason for QSKIP, unless the default setup's program, the first
// dictionary's sys.dic and a voice for the given folder are all present. FindVoice receives the
// folder's parent as the program folder and no system folders.
bool realEngineAvailable(const std::filesystem::path& voiceFolder, QString* why)
{
    platform::SpeechSetup setup;
    if (platform::FindProgram(setup.program).isEmpty()) {
        *why = QStringLiteral("open_jtalk is not installed");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::exists(setup.dictionaries.front() / "sys.dic", ec)) {
        *why = QStringLiteral("the Open JTalk dictionary is not installed");
        return false;
    }
    if (platform::FindVoice(voiceFolder.parent_path(), {}).empty()) {
        *why = QStringLiteral("no voice in " NEMLO_VOICE_DIR);
        return false;
    }
    return true;
}

}  // namespace

class TestOpenJTalkSpeech final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With no engine, each phrase, comma included, goes whole to PlayWaveList. Quit is switched
    // off before it and back on after, and it is off during playback.
    void testWithoutEngineThePhrasePlaysItsSoundFiles()
    {
        testsupport::TempFolder program;
        FakeWaveOutput sound;
        platform::OpenJTalkSpeech speech(program.path(), sound, sound.closeButton(), setupWithout());
        QVERIFY(!speech.IsSpeechAvailable());
        speech.SpeakText("OK");
        speech.SpeakText("保存,しました");
        QCOMPARE(sound.events, (std::vector<std::string>{"quit:off", "list:OK", "quit:on", "quit:off",
                                                          "list:保存,しました", "quit:on"}));
        QCOMPARE(sound.quitEnabledWhilePlaying, (std::vector<bool>{false, false}));
    }

    void testWithoutVoiceThePhrasePlaysItsSoundFiles()
    {
        FakeEngine engine;
        engine.setup.systemVoiceFolders = {};
        testsupport::TempFolder program;
        FakeWaveOutput sound;
        platform::OpenJTalkSpeech speech(program.path(), sound, sound.closeButton(), engine.setup);
        // With no voice folders, no voice is found. Speech then falls back to sound files, and the
        // engine never runs, so calls.txt never appears.
        QVERIFY(speech.voice().empty());
        QVERIFY(!speech.IsSpeechAvailable());
        speech.SpeakText("a,b");
        QCOMPARE(sound.events, (std::vector<std::string>{"quit:off", "list:a,b", "quit:on"}));
        QVERIFY(!std::filesystem::exists(engine.calls));
    }

    void testWithoutDictionaryThePhrasePlaysItsSoundFiles()
    {
        FakeEngine engine;
        // Only the missing dictionary folder is left, which alone is enough to disable speech.
        engine.setup.dictionaries = {engine.folder / "nodic"};
        testsupport::TempFolder program;
        FakeWaveOutput sound;
        platform::OpenJTalkSpeech speech(program.path(), sound, sound.closeButton(), engine.setup);
        QVERIFY(!speech.IsSpeechAvailable());
        speech.SpeakText("OK");
        QCOMPARE(sound.events, (std::vector<std::string>{"quit:off", "list:OK", "quit:on"}));
    }

    // An empty phrase plays nothing and never runs the engine, even when speech is available; it
    // only turns Quit off and on.
    void testEmptyPhraseOnlyTogglesTheQuitCommand()
    {
        testsupport::TempFolder program;
        FakeWaveOutput sound;
        platform::OpenJTalkSpeech without(program.path(), sound, sound.closeButton(), setupWithout());
        without.SpeakText("");
        FakeEngine engine;
        platform::OpenJTalkSpeech with(program.path(), sound, sound.closeButton(), engine.setup);
        QVERIFY(with.IsSpeechAvailable());
        with.SpeakText("");
        QCOMPARE(sound.events, (std::vector<std::string>{"quit:off", "quit:on", "quit:off", "quit:on"}));
        QVERIFY(!std::filesystem::exists(engine.calls));
    }

    void testPendingEventsRunBeforeThePhrase()
    {
        testsupport::TempFolder program;
        FakeWaveOutput sound;
        platform::OpenJTalkSpeech speech(program.path(), sound, sound.closeButton(), setupWithout());
        // The queued lambda runs between "quit:off" and playback, which shows that SpeakText
        // processes pending events before it speaks.
        QMetaObject::invokeMethod(this, [&] { sound.events.push_back("pending"); }, Qt::QueuedConnection);
        speech.SpeakText("OK");
        QCOMPARE(sound.events, (std::vector<std::string>{"quit:off", "pending", "list:OK", "quit:on"}));
    }

    void testWorksWithoutCloseButton()
    {
        testsupport::TempFolder program;
        FakeWaveOutput sound;
        // An empty close-button function is allowed, and nothing is toggled. SetCloseButton can
        // install one later.
        platform::OpenJTalkSpeech speech(program.path(), sound, {}, setupWithout());
        speech.SpeakText("OK");
        QCOMPARE(sound.events, std::vector<std::string>{"list:OK"});
        speech.SetCloseButton(sound.closeButton());
        speech.SpeakText("OK");
        QCOMPARE(sound.closeButtonCalls, (std::vector<bool>{false, true}));
    }

    // The engine is called with -x dictionary, -m voice and -ow pointing at a .wav in the cache
    // folder, where the played file lives. The phrase arrives on standard input.
    void testSynthesisesWithDictionaryVoiceAndTextOnInput()
    {
        FakeEngine engine;
        testsupport::TempFolder program;
        FakeWaveOutput sound;
        platform::OpenJTalkSpeech speech(program.path(), sound, sound.closeButton(), engine.setup);
        QVERIFY(speech.IsSpeechAvailable());
        QCOMPARE(speech.dictionary(), engine.folder / "dic");
        QCOMPARE(speech.voice(), engine.folder / "voices" / "x" / "v.htsvoice");
        speech.SpeakText("明日以降は保存できません");
        QCOMPARE(sound.events, (std::vector<std::string>{"quit:off", "file", "quit:on"}));
        QCOMPARE(sound.bytes, std::vector<std::string>{"RIFFfake"});
        QCOMPARE(sound.quitEnabledWhilePlaying, std::vector<bool>{false});
        const std::string calls = testfiles::ReadBytes(engine.calls);
        // The synthesiser writes into the cache folder, beside the file that is played.
        const std::string head = "-x " + (engine.folder / "dic").string() + " -m " +
                                 (engine.folder / "voices" / "x" / "v.htsvoice").string() + " -ow " +
                                 sound.files[0].parent_path().string() + "/";
        QVERIFY2(calls.starts_with(head), calls.c_str());
        QVERIFY2(calls.ends_with(".wav | 明日以降は保存できません\n"), calls.c_str());
    }

    void testRepeatedPhraseIsSynthesisedOnce()
    {
        FakeEngine engine;
        testsupport::TempFolder program;
        FakeWaveOutput sound;
        platform::OpenJTalkSpeech speech(program.path(), sound, sound.closeButton(), engine.setup);
        speech.SpeakText("OK");
        speech.SpeakText("OK");
        speech.SpeakText("NG");
        QCOMPARE(sound.files.size(), size_t(3));
        QCOMPARE(sound.files[0], sound.files[1]);
        QVERIFY(sound.files[2] != sound.files[0]);
        const std::string calls = testfiles::ReadBytes(engine.calls);
        // The recorder writes one "|" per run and these phrases contain none. Two bars therefore
        // mean "OK" was synthesised once, then played again from the cache.
        QCOMPARE(std::count(calls.begin(), calls.end(), '|'), 2);
    }

    void testCommaPhraseIsSpokenWhole()
    {
        FakeEngine engine;
        testsupport::TempFolder program;
        FakeWaveOutput sound;
        platform::OpenJTalkSpeech speech(program.path(), sound, sound.closeButton(), engine.setup);
        // With an engine, the comma no longer splits anything: the whole phrase goes to the
        // synthesiser in one run.
        speech.SpeakText("たんぱく質が不足しています,野菜を食べましょう");
        QCOMPARE(sound.events, (std::vector<std::string>{"quit:off", "file", "quit:on"}));
        const std::string calls = testfiles::ReadBytes(engine.calls);
        QVERIFY(calls.ends_with("| たんぱく質が不足しています,野菜を食べましょう\n"));
    }

    void testLineBreaksInAPhraseBecomeBlanks()
    {
        FakeEngine engine;
        testsupport::TempFolder program;
        FakeWaveOutput sound;
        platform::OpenJTalkSpeech speech(program.path(), sound, sound.closeButton(), engine.setup);
        speech.SpeakText("一行目\r\n二行目");
        // CR and LF each become one blank, so "\r\n" yields two spaces between the lines.
        QVERIFY(testfiles::ReadBytes(engine.calls).ends_with("| 一行目  二行目\n"));
    }

    void testFailingSynthesisIsSilent()
    {
        // The engine exits with 1 and writes no WAV. Nothing is played, but Quit is still switched
        // back on.
        FakeEngine engine("exit 1");
        testsupport::TempFolder program;
        FakeWaveOutput sound;
        platform::OpenJTalkSpeech speech(program.path(), sound, sound.closeButton(), engine.setup);
        speech.SpeakText("OK");
        QCOMPARE(sound.events, (std::vector<std::string>{"quit:off", "quit:on"}));
    }

    void testHangingSynthesisIsKilled()
    {
        // exec makes the sleep the engine process itself, so the 300 ms timeout kills the sleep
        // rather than a shell around it. SpeakText returns well before the 30 s, with Quit
        // restored.
        FakeEngine engine("exec sleep 30");
        engine.setup.timeoutMs = 300;
        testsupport::TempFolder program;
        FakeWaveOutput sound;
        platform::OpenJTalkSpeech speech(program.path(), sound, sound.closeButton(), engine.setup);
        QElapsedTimer clock;
        clock.start();
        speech.SpeakText("OK");
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(sound.events, (std::vector<std::string>{"quit:off", "quit:on"}));
    }

    // A voice in the system folder is used only until the program's Voice folder holds one. There
    // the extension matches in any case; a directory named a.htsvoice and a.txt are skipped.
    // b.HTSVOICE wins over c.htsvoice by sorted order.
    void testFindVoicePrefersTheProgramFolder()
    {
        testsupport::TempFolder program;
        testsupport::TempFolder system;
        testfiles::WriteBytes(system / "a" / "a.htsvoice", "");
        QCOMPARE(platform::FindVoice(program.path(), {system.path()}), system / "a" / "a.htsvoice");
        testfiles::WriteBytes(program / "Voice" / "b.HTSVOICE", "");
        testfiles::WriteBytes(program / "Voice" / "c.htsvoice", "");
        testfiles::WriteBytes(program / "Voice" / "a.txt", "");
        std::filesystem::create_directories(program / "Voice" / "a.htsvoice");
        QCOMPARE(platform::FindVoice(program.path(), {system.path()}), program / "Voice" / "b.HTSVOICE");
    }

    // A missing folder is skipped, and folders are tried in list order. Within the first folder,
    // subfolders are searched sorted, so b/n.htsvoice beats z/m.htsvoice, and the second folder is
    // never reached. Finding no voice gives an empty path.
    void testFindVoiceSearchesSystemFoldersInOrderAndSorted()
    {
        testsupport::TempFolder program;
        testsupport::TempFolder first;
        testsupport::TempFolder second;
        testfiles::WriteBytes(second / "a.htsvoice", "");
        testfiles::WriteBytes(first / "z" / "m.htsvoice", "");
        testfiles::WriteBytes(first / "b" / "n.htsvoice", "");
        QCOMPARE(platform::FindVoice(program.path(), {program / "missing", first.path(), second.path()}),
                 first / "b" / "n.htsvoice");
        QVERIFY(platform::FindVoice(program.path(), {program / "missing"}).empty());
    }

    void testRealEngineSpeaksIntoAWave()
    {
        testsupport::TempFolder program;
        std::error_code ec;
        // The symlink gives the program folder a voice subfolder pointing at NEMLO_VOICE_DIR. If
        // it cannot be made or the engine is missing, the test is skipped.
        std::filesystem::create_directory_symlink(NEMLO_VOICE_DIR, program / "voice", ec);
        QString why;
        if (ec || !realEngineAvailable(program / "voice", &why)) QSKIP(qPrintable(why));

        FakeWaveOutput sound;
        platform::SpeechSetup setup;
        setup.systemVoiceFolders = {};
        platform::OpenJTalkSpeech speech(program.path(), sound, sound.closeButton(), setup);
        QVERIFY(speech.IsSpeechAvailable());
        QCOMPARE(speech.voice().parent_path(), program / "voice");
        speech.SpeakText("OK");
        QCOMPARE(sound.events, (std::vector<std::string>{"quit:off", "file", "quit:on"}));
        // A real WAV is larger than its 44-byte header, with "RIFF" at offset 0 and "WAVE" at
        // offset 8.
        QVERIFY(sound.bytes[0].size() > 44);
        QCOMPARE(sound.bytes[0].substr(0, 4), std::string("RIFF"));
        QCOMPARE(sound.bytes[0].substr(8, 4), std::string("WAVE"));
        const auto written = std::filesystem::last_write_time(sound.files[0]);

        speech.SpeakText("OK");
        QCOMPARE(sound.files[1], sound.files[0]);
        // The repeated phrase is played from the same cached file, and its unchanged write time
        // shows it was not synthesised again.
        QCOMPARE(std::filesystem::last_write_time(sound.files[1]), written);

        speech.SpeakText("保存しました");
        QVERIFY(sound.files[2] != sound.files[0]);
        QVERIFY(sound.bytes[2].size() > 44);
        // Each of the three phrases turned Quit off and then on once.
        QCOMPARE(sound.closeButtonCalls, (std::vector<bool>{false, true, false, true, false, true}));
        // Nothing was written into the program folder.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(program.path()), {}), 1);
    }
};

// QTEST_GUILESS_MAIN creates only a QCoreApplication, which is enough here because the fake sound
// adapter shows no widgets.
QTEST_GUILESS_MAIN(TestOpenJTalkSpeech)
#include "TestOpenJTalkSpeech.moc"
