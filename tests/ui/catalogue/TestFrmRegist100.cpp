/*
 * Tests frmRegist100, the window where a food's composition per 100 g is typed, opened as a child
 * of the main window fixture. Foods are written beforehand with WriteFood, and text reaches the
 * cells as key presses carrying characters. Assertions read the food file's first line or bytes,
 * the focused cell, and the messages and questions the fake dialogs recorded.
 */
#include <QLineEdit>
#include <QtTest>

#include "../main/MainWindowFixture.h"
#include "ui/catalogue/frmRegist100.h"

using testsupport::MainWindowFixture;

class TestFrmRegist100 : public QObject {
    Q_OBJECT

private:
    // Each character goes as a key press carrying only its text, so symbols such as '*' arrive the
    // way typed input does.
    static void typeText(QWidget* box, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    static ui::frmRegist100* open(MainWindowFixture& f, int group, const std::string& name)
    {
        auto* window = new ui::frmRegist100(f.services, {group, name}, f.window.get());
        // The window deletes itself when closed, which the save test watches through a QPointer.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QTest::qWait(150);  // the focus goes to ｶﾛﾘｰ after 100 ms
        return window;
    }
    static QString cell(ui::frmRegist100* w, int i) { return w->cell(i)->text(); }
    static std::string firstLine(const MainWindowFixture& f, const char* folder, const char* name)
    {
        auto lines = foundation::ReadTextLines(f.iconRoot() / folder / (std::string(name) + ".txt"));
        return lines && !lines->empty() ? lines->front() : "<none>";
    }

private Q_SLOTS:
    void aFoodWithoutCompositionStartsWithItsNameAndThePrompt()
    {
        MainWindowFixture f;
        testsupport::WriteFood(f.iconRoot(), 6, "にんじん", "");
        ui::frmRegist100* w = open(f, 6, "にんじん");
        // With an empty composition, only the name cell is filled. The prompt names the food's
        // group, focus lands on cell 3, and the unchanged window closes without a question.
        QCOMPARE(cell(w, 0), QStringLiteral("にんじん"));
        for (int i = 1; i < 20; ++i) QCOMPARE(cell(w, i), QString());
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblSys"))->text(),
                 QStringLiteral("にんじん(野菜)  可食部100gあたりの成分を記入してください。"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cell(3)));
        QVERIFY(!w->changed());
        QVERIFY(w->close());
    }

    void expressionsAreWorkedOutAndTheArrowsStayInTheirCells()
    {
        MainWindowFixture f;
        testsupport::WriteFood(f.iconRoot(), 6, "にんじん", "");
        ui::frmRegist100* w = open(f, 6, "にんじん");
        typeText(w->cell(3), QStringLiteral("25*0.8"));
        QTest::keyClick(w->cell(3), Qt::Key_Return);
        // The expression is worked out on Return (25 × 0.8 = 20), and focus moves to the next
        // cell.
        QCOMPARE(cell(w, 3), QStringLiteral("20"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cell(4)));
        typeText(w->cell(4), QStringLiteral("りんご"));
        QTest::keyClick(w->cell(4), Qt::Key_Right);
        // Text that is not a number becomes 0 when the cell is left with an arrow.
        QCOMPARE(cell(w, 4), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cell(5)));
        QTest::keyClick(w->cell(5), Qt::Key_Left);
        QTest::keyClick(w->cell(4), Qt::Key_Left);
        QTest::keyClick(w->cell(3), Qt::Key_Left);  // a vegetable stops at ｶﾛﾘｰ
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cell(3)));
        f.dialogs.answers = {false};  // keep the changes for now
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        f.dialogs.answers = {true};
        QVERIFY(w->close());
        // The saved line holds 20 and 0 in cells 3 and 4, and 100 in field 13, which was empty
        // before.
        QCOMPARE(firstLine(f, "野菜", "にんじん"), std::string("にんじん,,,20,0,,,,,,,,,100,,,,,,,"));
    }

    void aDrinkReachesItsAmountCell()
    {
        MainWindowFixture f;
        testsupport::WriteFood(f.iconRoot(), 12, "お茶", "お茶,200,12,2,,,,,,,,,,100,,,,,,,");
        ui::frmRegist100* w = open(f, 12, "お茶");
        // For a drink, cell 1 shows its stored amount, and Left walks back from cell 3 to cell 1
        // and stops there.
        QCOMPARE(cell(w, 1), QStringLiteral("200"));
        QTest::keyClick(w->cell(3), Qt::Key_Left);
        QTest::keyClick(w->cell(2), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cell(1)));
        QTest::keyClick(w->cell(1), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cell(1)));
        QVERIFY(w->close());
    }

    void saveKeepsTheRecipeLinesAndFillsTheWeight()
    {
        MainWindowFixture f;
        testsupport::WriteFood(f.iconRoot(), 0, "卵", "");
        foundation::WriteFileAtomically(f.iconRoot() / "たまご" / "卵.txt",
                                        foundation::Utf8ToCp932("卵,100,0,151,12.3,,,,,,,,,,,,,,,,\r\n2行目\r\n3行目"));
        QPointer<ui::frmRegist100> w = open(f, 0, "卵");
        QCOMPARE(cell(w, 5), QString());  // a stored zero shows empty
        w->cell(3)->setText(QStringLiteral("160"));
        QVERIFY(w->changed());
        w->SaveCommand();
        QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 2000);
        // After the save, field 2's zero is written empty, the energy is 160, field 13 is filled
        // with 100, and the two extra lines are kept as they were. The window closes itself with
        // no question.
        QCOMPARE(foundation::ReadFileBytes(f.iconRoot() / "たまご" / "卵.txt").value_or(""),
                 foundation::Utf8ToCp932("卵,100,,160,12.3,,,,,,,,,100,,,,,,,\r\n2行目\r\n3行目"));
        QVERIFY(f.dialogs.questions.empty());
    }

    void aMissingNameIsRefusedAndAFailedWriteIsReported()
    {
        MainWindowFixture f;
        testsupport::WriteFood(f.iconRoot(), 0, "卵", "");
        ui::frmRegist100* w = open(f, 0, "卵");
        // A name of spaces only counts as missing; the window stays open.
        w->cell(0)->setText(QStringLiteral("  "));
        w->SaveCommand();
        QCOMPARE(f.dialogs.messages, (std::vector<std::string>{"食品名が入力されていません。"}));
        QVERIFY(w->isVisible());

        w->cell(0)->setText(QStringLiteral("卵"));
        // A folder under the file's name makes the write fail. The failure is shown as a message
        // ending in the file name and recorded in log.txt, which is read as CP932.
        std::filesystem::create_directory(f.iconRoot() / "たまご" / "卵.txt");  // cannot be written
        w->SaveCommand();
        QVERIFY(w->isVisible());
        QCOMPARE(f.dialogs.messages.size(), size_t(2));
        QVERIFY(f.dialogs.messages[1].ends_with("卵.txt が書けません。"));
        QVERIFY(foundation::Cp932ToUtf8(foundation::ReadFileBytes(f.tmp.path() / "log.txt").value_or(""))
                    .find("卵.txt") != std::string::npos);
        f.dialogs.answers = {true};  // close anyway; the save fails again
        QVERIFY(w->close());
    }

    void viewShowsTheCompositionFile()
    {
        MainWindowFixture f;
        testsupport::WriteFood(f.iconRoot(), 0, "卵", "卵,100,0,151,,,,,,,,,,100,,,,,,,");
        std::filesystem::path shown;
        f.services.showTextFile = [&](QWidget*, const std::filesystem::path& file) { shown = file; };
        ui::frmRegist100* w = open(f, 0, "卵");
        // Clicking the view label passes the food's composition file to showTextFile.
        MainWindowFixture::click(w->findChild<QLabel*>(QStringLiteral("lblView")));
        QCOMPARE(shown, f.iconRoot() / "たまご" / "卵.txt");
        QVERIFY(w->close());
    }
};

QTEST_MAIN(TestFrmRegist100)
#include "TestFrmRegist100.moc"
