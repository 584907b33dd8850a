/*
 * Drives the icon editor window frmIedit with mouse and key events against a temporary program
 * folder holding the shipped トマト icon. Each test builds an Editor fixture that wires fake dialogs,
 * speech, sound and file dialogs into the shared services. Confirmations and file choices are
 * scripted by filling their `answers` and checked through the recorded `questions`, `messages` and
 * `requests`. Saved pictures are read back with ReadFoodIcon and FromImage, the reader the food
 * palette uses, so a save is checked as the palette will see it.
 */
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>

#include "FakeFileDialogs.h"
#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "catalogue/FoodGroup.h"
#include "foundation/AtomicFile.h"
#include "foundation/Clock.h"
#include "foundation/Cp932.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "platform/QtText.h"
#include "ui/iconeditor/frmIedit.h"
#include "ui/main/FoodPictures.h"

namespace fs = std::filesystem;
using iconeditor::MakeRgb;
using iconeditor::Picture;
using iconeditor::Rgb;

class TestFrmIedit : public QObject {
    Q_OBJECT

private:
    // Members are built in declaration order, each from the ones above it; the window comes last,
    // in the constructor body, once the folder is ready.
    struct Editor {
        testsupport::TempFolder tmp;
        foundation::ProgramFolder folder{tmp.path()};
        foundation::Settings settings{folder.settingsFile};
        foundation::ManualClock clock;
        testsupport::FakeDialogs dialogs;
        testsupport::FakeSpeech speech;
        testsupport::FakeSound sound;
        testsupport::FakeFileDialogs files;
        ui::SharedState shared{folder, settings, clock, dialogs, speech, sound};
        ui::MainServices services{shared.Services()};
        std::unique_ptr<ui::frmIedit> window;

        Editor()
        {
            // The tomato icon is placed in the 野菜 group folder under the icon root before Prepare
            // runs.
            fs::create_directories(folder.iconRoot / "野菜");
            fs::copy_file(fs::path(NEMLO_SHIP_DIR) / "Ico" / "野菜" / "トマト.ico", folder.iconRoot / "野菜" / "トマト.ico");
            folder.Prepare();
            window = std::make_unique<ui::frmIedit>(services, files);
        }
        // Looks a widget up by object name; gives nullptr when no child has that name.
        QWidget* child(const char* name) const { return window->findChild<QWidget*>(QString::fromLatin1(name)); }
        fs::path icon(const char* name) const { return folder.iconRoot / "野菜" / name; }
    };

    // The centre of a cell of the enlarged view.
    static QPoint cell(int x, int y) { return {x * ui::frmIedit::kCell + 6, y * ui::frmIedit::kCell + 6}; }
    // Qt reports no button on a move, so only the held buttons carry the drag; a release holds
    // none.
    static void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
        QApplication::sendEvent(w, &e);
    }
    // Turns an icon file into a Picture so it compares cell by cell with the editor's document.
    static Picture read(const fs::path& file)
    {
        return ui::frmIedit::FromImage(ui::ReadFoodIcon(file).toImage());
    }

private Q_SLOTS:
    void drawnIconIsSavedAndReadBackByThePalette()
    {
        Editor e;
        // Food group 6 named トマト, so Load opens that food's icon, as the PicturePath check shows.
        e.window->SetSelectedFood(catalogue::FoodRef{6, "トマト"});
        e.window->Load();
        QCOMPARE(e.window->PicturePath(), platform::ToQt(e.icon("トマト.ico")));
        const Picture shipped = e.window->document().picture();
        QCOMPARE(shipped, read(e.icon("トマト.ico")));

        // A red stroke of the pen across three cells, then a blue filled rectangle.
        QWidget* palette = e.child("picPalet");
        // The palette is split into 15 columns after 10 pixels; x = k * columnWidth + 2 lands
        // inside column k, which is red for k = 2, as the next check asserts.
        const int columnWidth = (palette->width() - 10) / 15;
        // The palette picks its colour on release.
        mouse(palette, QEvent::MouseButtonRelease, {2 * columnWidth + 2, 5}, Qt::LeftButton);
        QCOMPARE(e.window->document().colour(), MakeRgb(255, 0, 0));
        QWidget* edit = e.child("picEdit");
        // Press, two moves and a release draw a pen stroke over cells 0 to 2 of row 0.
        mouse(edit, QEvent::MouseButtonPress, cell(0, 0), Qt::LeftButton);
        mouse(edit, QEvent::MouseMove, cell(1, 0), Qt::LeftButton);
        mouse(edit, QEvent::MouseMove, cell(2, 0), Qt::LeftButton);
        mouse(edit, QEvent::MouseButtonRelease, cell(2, 0), Qt::LeftButton);
        mouse(palette, QEvent::MouseButtonRelease, {6 * columnWidth + 2, 5}, Qt::LeftButton);
        mouse(e.child("imgTab1_5"), QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
        // The corners are inclusive: cells 10 to 12 across and 10 to 11 down, six cells in all.
        mouse(edit, QEvent::MouseButtonPress, cell(10, 10), Qt::LeftButton);
        mouse(edit, QEvent::MouseMove, cell(12, 11), Qt::LeftButton);
        mouse(edit, QEvent::MouseButtonRelease, cell(12, 11), Qt::LeftButton);

        // The expected picture starts from the shipped one, so any pixel outside the strokes that
        // changes fails the comparison.
        Picture expected = shipped;
        for (int x = 0; x < 3; ++x) expected.Set(x, 0, MakeRgb(255, 0, 0));
        for (int y = 10; y <= 11; ++y)
            for (int x = 10; x <= 12; ++x) expected.Set(x, y, MakeRgb(0, 0, 255));
        QCOMPARE(e.window->document().picture(), expected);
        QVERIFY(e.window->document().changed());

        QSignalSpy saved(e.window.get(), &ui::frmIedit::savedIntoGroup);
        // One yes, consumed by the overwrite question.
        e.dialogs.answers = {true};
        // A confirmed save returns true, emits savedIntoGroup with group 6, clears the changed
        // flag and empties the undo history.
        QVERIFY(e.window->SaveOverCommand());
        QCOMPARE(e.dialogs.questions.back(), std::string("上書きします。よろしいですか？"));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.front().front().toInt(), 6);
        QVERIFY(!e.window->document().changed());
        QCOMPARE(e.window->document().undoDepth(), std::size_t(0));
        // The palette's reader sees exactly the drawn pixels in the icon file.
        QCOMPARE(read(e.icon("トマト.ico")), expected);
    }

    void declinedOverwriteWritesNothing()
    {
        Editor e;
        e.window->SetSelectedFood(catalogue::FoodRef{6, "トマト"});
        e.window->Load();
        const auto before = foundation::ReadFileBytes(e.icon("トマト.ico"));
        // Down shifts the picture, so there is a change to save; declining returns false and
        // leaves the file's bytes as they were.
        QTest::keyClick(e.window.get(), Qt::Key_Down);
        e.dialogs.answers = {false};
        QVERIFY(!e.window->SaveOverCommand());
        QCOMPARE(foundation::ReadFileBytes(e.icon("トマト.ico")), before);
    }

    void openingAPictureKeepsItsCentredSquare()
    {
        Editor e;
        // With no food selected, Load leaves an empty Picture.
        e.window->Load();
        QCOMPARE(e.window->document().picture(), Picture{});
        // 64 x 48: a red 8-pixel band on each side, green in the middle 48 x 48.
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = 0; y < 48; ++y)
            for (int x = 8; x < 56; ++x) image.setPixel(x, y, qRgb(0, 255, 0));
        const QString png = platform::ToQt(e.tmp / "picture.png");
        QVERIFY(image.save(png));
        e.files.answers = {png};
        // The open request carries the title, both filters and the icon root as its folder.
        e.window->OpenCommand();
        QCOMPARE(e.files.requests.back().title, QStringLiteral("ファイルを開く"));
        QCOMPARE(e.files.requests.back().filters,
                 (QStringList{QStringLiteral("すべてのファイル(*.*)"), QStringLiteral("テキストファイル(*.ico)")}));
        QCOMPARE(e.files.requests.back().folder, platform::ToQt(e.folder.iconRoot));
        // Every one of the 32 x 32 cells checked is green, so both red bands of the 64 x 48 image
        // were cut away.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) QCOMPARE(e.window->document().picture().At(x, y), MakeRgb(0, 255, 0));
        QCOMPARE(e.window->PicturePath(), png);
        // A file that is no picture leaves the picture as it was.
        foundation::WriteFileAtomically(e.tmp / "broken.ico", "not a picture");
        e.files.answers = {platform::ToQt(e.tmp / "broken.ico")};
        e.window->OpenCommand();
        QCOMPARE(e.window->document().picture().At(0, 0), MakeRgb(0, 255, 0));
        QCOMPARE(e.dialogs.messages.size(), std::size_t(1));
    }

    void keysShiftAndUndo()
    {
        Editor e;
        e.window->Load();
        e.window->show();
        QWidget* edit = e.child("picEdit");
        // A single click draws one cell in the starting colour, black, as the shifts below show.
        mouse(edit, QEvent::MouseButtonPress, cell(5, 5), Qt::LeftButton);
        mouse(edit, QEvent::MouseButtonRelease, cell(5, 5), Qt::LeftButton);
        const Picture drawn = e.window->document().picture();
        QTest::keyClick(e.window.get(), Qt::Key_Right);
        QCOMPARE(e.window->document().picture().At(6, 5), iconeditor::kBlack);
        QTest::keyClick(e.window.get(), Qt::Key_Up);
        QCOMPARE(e.window->document().picture().At(6, 4), iconeditor::kBlack);
        // Backspace and Ctrl+Z each undo one step: the Up shift, then the Right shift, leaving the
        // drawn picture; a second Backspace undoes the drawing itself.
        QTest::keyClick(e.window.get(), Qt::Key_Backspace);
        QTest::keyClick(e.window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.window->document().picture(), drawn);
        QTest::keyClick(e.window.get(), Qt::Key_Backspace);
        QCOMPARE(e.window->document().picture(), Picture{});
        // Dragging the preview to the left shifts once to the left.
        QWidget* target = e.child("picTarget");
        // A drag from x = 20 to x = 5 shifts one step to the left and leaves exactly one undo
        // step.
        mouse(target, QEvent::MouseButtonPress, {20, 10}, Qt::LeftButton);
        mouse(target, QEvent::MouseButtonRelease, {5, 12}, Qt::LeftButton);
        QCOMPARE(e.window->document().undoDepth(), std::size_t(1));
        // No to the save question on close, so the changed picture closes without a save.
        e.dialogs.threeWayAnswers = {foundation::Dialogs::Answer::No};
        e.window->close();
    }

    void closingWithChangesAsksAndSavesUnderANewName()
    {
        Editor e;
        e.window->Load();
        e.window->show();
        mouse(e.child("picEdit"), QEvent::MouseButtonPress, cell(1, 1), Qt::LeftButton);
        mouse(e.child("picEdit"), QEvent::MouseButtonRelease, cell(1, 1), Qt::LeftButton);

        // Cancel keeps the window open.
        e.dialogs.threeWayAnswers = {foundation::Dialogs::Answer::Cancel};
        // close returns false when the save question is cancelled.
        QVERIFY(!e.window->close());
        QVERIFY(e.window->isVisible());
        QCOMPARE(e.dialogs.questions.back(), std::string("変更があります。保存しますか？"));

        // Yes without a name: the save dialog asks for one; ".ico" is added.
        e.dialogs.threeWayAnswers = {foundation::Dialogs::Answer::Yes};
        // The chosen name has no extension, so the saved file gets ".ico".
        e.files.answers = {platform::ToQt(e.folder.iconRoot / "野菜" / "新しい野菜")};
        QSignalSpy saved(e.window.get(), &ui::frmIedit::savedIntoGroup);
        QVERIFY(e.window->close());
        QVERIFY(!e.window->isVisible());
        QCOMPARE(e.files.requests.back().title, QStringLiteral("名前を付けて保存"));
        QCOMPARE(e.files.requests.back().filters,
                 (QStringList{QStringLiteral("すべてのファイル(*.*)"), QStringLiteral("アイコン(*.ico)")}));
        QVERIFY(fs::exists(e.icon("新しい野菜.ico")));
        QCOMPARE(read(e.icon("新しい野菜.ico")).At(1, 1), iconeditor::kBlack);
        QCOMPARE(saved.size(), 1);
        // Closing stores the window's placement under "IconEditor".
        QVERIFY(!e.settings.GetWinText("IconEditor").empty());
    }

    void nameWithAnExtensionIsKeptAndAFailedWriteIsReported()
    {
        Editor e;
        e.window->Load();
        // A name that already has an extension is used as given, with no ".ico" added.
        const fs::path bmp = e.tmp / "picture.bmp";
        e.files.answers = {platform::ToQt(bmp)};
        QVERIFY(e.window->SaveAsCommand());
        QVERIFY(fs::exists(bmp));
        QVERIFY(!fs::exists(e.tmp / "picture.bmp.ico"));
        // A folder that does not exist cannot take the file: said, and still changed.
        mouse(e.child("picEdit"), QEvent::MouseButtonPress, cell(1, 1), Qt::LeftButton);
        mouse(e.child("picEdit"), QEvent::MouseButtonRelease, cell(1, 1), Qt::LeftButton);
        // The folder does not exist, so the save fails, one message is shown and the document
        // stays changed.
        e.files.answers = {platform::ToQt(e.tmp / "missing" / "x.ico")};
        QVERIFY(!e.window->SaveAsCommand());
        QVERIFY(e.window->document().changed());
        QCOMPARE(e.dialogs.messages.size(), std::size_t(1));
    }
};

QTEST_MAIN(TestFrmIedit)
#include "TestFrmIedit.moc"
