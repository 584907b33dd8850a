/*
 * Tests the frmEditor text window and ShowTextFile against a temporary program folder whose
 * settings file has empty A, Sys and Win sections. Files are written and checked as CP932 bytes.
 * Because ShowTextFile blocks in a modal loop, each test schedules its keystrokes through
 * onModalWindow before the call. The tests cover how text is shown, that an unedited file is left
 * alone, that an edited one is rewritten with CRLF on every line, placement stored in twips, and
 * failed reads and writes.
 */
#include <QApplication>
#include <QLabel>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include "TempFolder.h"
#include "TestFiles.h"
#include "foundation/Cp932.h"
#include "foundation/FileIo.h"
#include "foundation/Settings.h"
#include "platform/Placement.h"
#include "ui/services/frmEditor.h"

namespace {

// A program folder with an empty settings file.
struct EditorFixture {
    testsupport::TempFolder program;
    // The settings object is built from the program member's path, which works because program is
    // declared first. The constructor body writes the file only after both members exist.
    foundation::Settings settings{program / "Nemlo.ini"};
    EditorFixture() { testfiles::WriteBytes(program / "Nemlo.ini", "[A]\r\n[Sys]\r\n[Win]\r\n"); }
};

// Finds the text box by its object name; gives null if the window has none.
QPlainTextEdit* text1(QWidget* editor) { return editor->findChild<QPlainTextEdit*>(QStringLiteral("Text1")); }

// What the input method hands the text box when the user confirms Japanese text.
void typeJapanese(QWidget* box, const QString& text)
{
    // Only a commit string is set, so the text arrives as confirmed input rather than as key
    // presses.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

// Runs `step` on the modal text window once it is shown; gives up after 500
// tries of 10 ms (the window then stays open and the test's own checks fail
// after the ctest timeout at worst, never in a loop of its own).
void onModalWindow(QObject* context, std::function<void(QWidget*)> step, int triesLeft = 500)
{
    // The timer is tied to context, so a retry is dropped if the test object goes away. step runs
    // once, on the first modal widget found.
    QTimer::singleShot(10, context, [context, step, triesLeft] {
        if (QWidget* modal = QApplication::activeModalWidget())
            step(modal);
        else if (triesLeft > 0)
            onModalWindow(context, step, triesLeft - 1);
    });
}

}  // namespace

class TestFrmEditor final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The three lines end in CRLF, LF and nothing. Each is shown with one LF after it, and loading
    // alone does not count as a change.
    void testShowsEveryLineFollowedByALineBreak()
    {
        EditorFixture f;
        testfiles::WriteBytes(f.program / "a.txt", foundation::Utf8ToCp932("一行目\r\n二行目\nthird"));
        ui::frmEditor editor(f.settings, f.program / "a.txt");
        QCOMPARE(editor.windowTitle(), QStringLiteral("エディター"));
        QCOMPARE(editor.objectName(), QStringLiteral("frmEditor"));
        QVERIFY(text1(&editor));
        QCOMPARE(text1(&editor)->toPlainText(), QStringLiteral("一行目\n二行目\nthird\n"));
        QCOMPARE(text1(&editor)->font().family(), QStringLiteral("ＭＳ ゴシック"));
        QVERIFY(!editor.changed());
    }

    void testTextFillsTheWindowWithMargins()
    {
        EditorFixture f;
        ui::frmEditor editor(f.settings, f.program / "a.txt");
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // The text box keeps an 8-pixel margin on every side of the window.
        QCOMPARE(text1(&editor)->geometry(), editor.rect().adjusted(8, 8, -8, -8));
        QCOMPARE(editor.palette().color(QPalette::Window), QColor(Qt::white));
        editor.reject();
    }

    // The file's last line has no break, which a rewrite would add. Unchanged bytes and an
    // unchanged write time show that closing without edits writes nothing.
    void testClosingWithoutEditsLeavesTheFileUntouched()
    {
        EditorFixture f;
        const std::string bytes = foundation::Utf8ToCp932("朝食\r\nlast line without break");
        testfiles::WriteBytes(f.program / "a.txt", bytes);
        const auto written = std::filesystem::last_write_time(f.program / "a.txt");
        // This is scheduled before ShowTextFile because that call returns only after Esc closes
        // the window.
        onModalWindow(this, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        ui::ShowTextFile(nullptr, f.settings, f.program / "a.txt");
        QCOMPARE(testfiles::ReadBytes(f.program / "a.txt"), bytes);
        QCOMPARE(std::filesystem::last_write_time(f.program / "a.txt"), written);
    }

    // LF, a lone CR and no break each end a line. After one typed "x", the whole file is written
    // back with CRLF after every line, "c" included.
    void testTypingOneCharacterWritesEveryLineWithCrLf()
    {
        EditorFixture f;
        testfiles::WriteBytes(f.program / "a.txt", foundation::Utf8ToCp932("朝食\nb\rc"));
        onModalWindow(this, [](QWidget* w) {
            QTest::keyClicks(text1(w), QStringLiteral("x"));
            QTest::keyClick(w, Qt::Key_Escape);
        });
        ui::ShowTextFile(nullptr, f.settings, f.program / "a.txt");
        QCOMPARE(testfiles::ReadBytes(f.program / "a.txt"), foundation::Utf8ToCp932("x朝食\r\nb\r\nc\r\n"));
    }

    // reject alone saves a changed text, without asking, and the trailing "b" gets its own CRLF.
    void testTextAfterTheLastBreakGetsOneToo()
    {
        EditorFixture f;
        testfiles::WriteBytes(f.program / "a.txt", "a\r\n");
        ui::frmEditor editor(f.settings, f.program / "a.txt");
        text1(&editor)->moveCursor(QTextCursor::End);
        QTest::keyClicks(text1(&editor), QStringLiteral("b"));
        QVERIFY(editor.changed());
        editor.reject();
        QCOMPARE(testfiles::ReadBytes(f.program / "a.txt"), std::string("a\r\nb\r\n"));
    }

    void testInvalidBytesLoadWithoutCrash()
    {
        EditorFixture f;
        // The length of 9 is given explicitly so the whole byte sequence, with its invalid CP932
        // bytes, is written.
        const std::string bytes("\x81\x20" "ab\r\n\xff\xfe\x82", 9);
        testfiles::WriteBytes(f.program / "bad.txt", bytes);
        ui::frmEditor editor(f.settings, f.program / "bad.txt");
        const QString shown = text1(&editor)->toPlainText();
        QVERIFY(shown.contains(QStringLiteral("ab\n")));
        // Undecodable bytes are shown as U+FFFD. Because nothing was edited, the original bytes
        // survive closing.
        QVERIFY(shown.contains(QChar(0xFFFD)));
        QVERIFY(shown.endsWith(QLatin1Char('\n')));
        editor.reject();
        QCOMPARE(testfiles::ReadBytes(f.program / "bad.txt"), bytes);
    }

    // Esc pressed in the text box itself must close the window. The placement is then stored under
    // Win/Editor as four comma-separated numbers, the third being the width, which must be
    // positive.
    void testEscClosesAndStoresThePlacement()
    {
        EditorFixture f;
        testfiles::WriteBytes(f.program / "a.txt", "a\r\n");
        bool closedByEsc = false;
        onModalWindow(this, [&](QWidget* w) {
            QCOMPARE(w->objectName(), QStringLiteral("frmEditor"));
            QTest::keyClick(text1(w), Qt::Key_Escape);
            closedByEsc = !w->isVisible();
        });
        ui::ShowTextFile(nullptr, f.settings, f.program / "a.txt");
        QVERIFY(closedByEsc);
        const QStringList parts = QString::fromStdString(f.settings.GetWinText("Editor")).split(QLatin1Char(','));
        QCOMPARE(parts.size(), 4);
        QVERIFY(parts[2].toInt() > 0);
    }

    // The stored values are twips: left, top, frame width and frame height. If TwipsPerPixel gives
    // 15, the window lands at (100, 200) with a 600×400 frame.
    void testPlacementIsRestored()
    {
        EditorFixture f;
        f.settings.PutWin("Editor", "1500,3000,9000,6000");
        ui::frmEditor editor(f.settings, f.program / "a.txt");
        // Restored once shown, when the frame is known: a restore before
        // would let the window grow by its frame on every opening.
        editor.show();
        const int tpp = platform::TwipsPerPixel(&editor);
        QCOMPARE(editor.pos(), QPoint(1500 / tpp, 3000 / tpp));
        QCOMPARE(editor.frameGeometry().size(), QSize(9000 / tpp, 6000 / tpp));
        editor.reject();
    }

    // The text starts as "?" so that an empty result proves the step ran. A missing file shows as
    // empty text and is not created by closing.
    void testMissingFileShowsEmptyAndIsNotCreated()
    {
        EditorFixture f;
        const auto missing = f.program / "none.txt";
        QString shown = QStringLiteral("?");
        onModalWindow(this, [&](QWidget* w) {
            shown = text1(w)->toPlainText();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        ui::ShowTextFile(nullptr, f.settings, missing);
        QCOMPARE(shown, QString());
        QVERIFY(!std::filesystem::exists(missing));
    }

    // Confirmed input-method text counts as an edit, so the missing file is created holding the
    // text with CRLF, in CP932.
    void testMissingFileIsCreatedWhenEdited()
    {
        EditorFixture f;
        const auto missing = f.program / "none.txt";
        onModalWindow(this, [](QWidget* w) {
            typeJapanese(text1(w), QStringLiteral("メモ"));
            QTest::keyClick(w, Qt::Key_Escape);
        });
        ui::ShowTextFile(nullptr, f.settings, missing);
        QCOMPARE(testfiles::ReadBytes(missing), foundation::Utf8ToCp932("メモ\r\n"));
    }

    // The write fails because its folder is missing. The first close keeps the window open and
    // shows lblError; the second close gives up, and the folder is never created.
    void testFailedWriteIsShownAndKeepsTheWindowOpenOnce()
    {
        EditorFixture f;
        // The folder of the file does not exist: the write fails.
        const auto nowhere = f.program / "no folder" / "a.txt";
        ui::frmEditor editor(f.settings, nowhere);
        editor.show();
        QTest::keyClicks(text1(&editor), QStringLiteral("x"));
        editor.reject();
        QVERIFY(editor.isVisible());
        auto* error = editor.findChild<QLabel*>(QStringLiteral("lblError"));
        QVERIFY(error->isVisible());
        QVERIFY2(error->text().contains(QStringLiteral("保存できません")), qPrintable(error->text()));
        editor.reject();  // closing again gives up
        QVERIFY(!editor.isVisible());
        QVERIFY(!std::filesystem::exists(nowhere.parent_path()));
    }

    // The braces end the injected read fault and destroy the editor before the final read, so the
    // check at the end reads the real file.
    void testAFileThatCannotBeReadIsNeverWritten()
    {
        EditorFixture f;
        const auto file = f.program / "log.txt";
        const std::string old = "2024/01/05 07:30:00 a\r\n2024/01/05 07:31:00 b\r\n";
        testfiles::WriteBytes(file, old);
        {
            // Every read of log.txt in this scope fails with EIO. The editor becomes read-only and
            // shows the system's error text.
            foundation::FileFaults faults({{foundation::FileCall::Read, "log.txt", EIO}});
            ui::frmEditor editor(f.settings, file);
            editor.show();
            QVERIFY(text1(&editor)->isReadOnly());
            QVERIFY(editor.findChild<QLabel*>(QStringLiteral("lblError"))->text().contains(QStringLiteral("Input/output error")));
            // Text set by code still counts as a change, yet nothing is written, because the file
            // was never read.
            text1(&editor)->setPlainText(QStringLiteral("nothing"));  // as if it were typed
            editor.reject();
            QVERIFY(!editor.isVisible());
        }
        QCOMPARE(testfiles::ReadBytes(file), old);
    }
};

QTEST_MAIN(TestFrmEditor)
#include "TestFrmEditor.moc"
