/*
 * Tests platform::VisibleSpeech and platform::SoundDevicePresent. VisibleSpeech passes every
 * phrase to a voice and mirrors it on an optional status line, in a colour that depends on the
 * phrase's kind. The third constructor argument is a predicate that says whether sound can be
 * heard; while it returns false, a refusal is also raised as a message box through the dialogs
 * service. SoundDevicePresent reads a sound card list file and reports whether it names any card.
 */
#include <QtTest>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "platform/VisibleSpeech.h"

using foundation::PhraseKind;

class TestVisibleSpeech final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void testEveryPhraseIsShownInTheColourOfItsKind()
    {
        testsupport::FakeSpeech voice;
        testsupport::FakeDialogs dialogs;
        testsupport::FakeStatusLine status;
        // The predicate always answers true, so no phrase should turn into a message box.
        platform::VisibleSpeech speech(voice, dialogs, [] { return true; });
        // The status line is attached after construction; the second test never attaches one, so
        // speaking must also work without it.
        speech.SetStatusLine(&status);

        speech.SpeakText("OK");
        QCOMPARE(status.text, std::string("OK"));
        QCOMPARE(status.colour, 0);
        // SpeakText picks the kind from the phrase itself: OK shows in colour 0 and this refusal
        // in 0xFF0000. SpeakAs forces Advice, which shows in 0x0000FF.
        speech.SpeakText("明日以降は保存できません");
        QCOMPARE(status.text, std::string("明日以降は保存できません"));
        QCOMPARE(status.colour, 0xFF0000);
        speech.SpeakAs("たんぱく質が10グラム不足", PhraseKind::Advice);
        QCOMPARE(status.colour, 0x0000FF);
        speech.SpeakText("目標体重をクリアしました");
        QCOMPARE(status.colour, 0);
        QCOMPARE(voice.spoken, (std::vector<std::string>{"OK", "明日以降は保存できません", "たんぱく質が10グラム不足",
                                                         "目標体重をクリアしました"}));
        QVERIFY(dialogs.messages.empty());  // all heard
    }

    void testARefusalThatCannotBeHeardIsAlsoAMessage()
    {
        testsupport::FakeSpeech voice;
        testsupport::FakeDialogs dialogs;
        bool audible = false;
        // audible is captured by reference, so flipping it later changes the predicate's answer
        // without rebuilding speech.
        platform::VisibleSpeech speech(voice, dialogs, [&] { return audible; });
        // No window yet (the second start): the message box is the only sign.
        speech.SpeakText("すでに起動しています");
        speech.SpeakText("OK");
        speech.SpeakAs("ビタミン不足", PhraseKind::Advice);
        // Only the refusal became a message; OK and the Advice phrase did not, although none of
        // them could be heard.
        QCOMPARE(dialogs.messages, (std::vector<std::string>{"すでに起動しています"}));
        QCOMPARE(voice.spoken.size(), size_t(3));  // the sound files are still tried
        audible = true;
        speech.SpeakText("食事記録が書けません");
        // Once sound is audible, a refusal no longer adds a message.
        QCOMPARE(dialogs.messages.size(), size_t(1));
        speech.SpeakText("");
        // An empty phrase is still handed to the voice and makes the fourth entry.
        QCOMPARE(voice.spoken.size(), size_t(4));
    }

    void testSoundCardList()
    {
        testsupport::TempFolder folder;
        // A missing file, the no-soundcards marker line and a blank file all count as no device; a
        // line that describes a card counts as one.
        QVERIFY(!platform::SoundDevicePresent((folder / "missing").string()));
        testfiles::WriteBytes(folder / "none", "--- no soundcards ---\n");
        QVERIFY(!platform::SoundDevicePresent((folder / "none").string()));
        testfiles::WriteBytes(folder / "empty", "\n");
        QVERIFY(!platform::SoundDevicePresent((folder / "empty").string()));
        testfiles::WriteBytes(folder / "one", " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n");
        QVERIFY(platform::SoundDevicePresent((folder / "one").string()));
    }
};

QTEST_MAIN(TestVisibleSpeech)
#include "TestVisibleSpeech.moc"
