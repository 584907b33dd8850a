/*
 * Drives the diary window frmDetroit through Qt Test on a temporary program folder whose day files
 * run from fourteen days before kToday up to kToday. Each test builds its own Fixture, which
 * writes the files and keeps their exact bytes, then calls open() to show the window. The tests
 * type into grid boxes the way an input method commits text, press keys or move the scroll bar,
 * and then check the result. They read the changed day back with ParseDayRecord and compare every
 * other file byte for byte, so a write that reaches the wrong day fails.
 */
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>
#include <map>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "diary/DetroitGrid.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/ProgramFolder.h"
#include "meals/DayRecordFile.h"
#include "ui/diary/frmDetroit.h"

using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

const OleDate kToday = DateFromYmd(2024, 5, 20);  // a Monday

// A program folder with a fortnight of days (the 12th missing, the 10th
// damaged) and the window on it.
struct Fixture {
    testsupport::TempFolder tmp;
    foundation::ProgramFolder folder{tmp.path()};
    foundation::Settings settings{folder.settingsFile};
    // The time of day is an OLE date fraction, so 0.45 puts "now" at 10:48 on kToday.
    foundation::ManualClock clock{kToday + 0.45};
    testsupport::FakeDialogs dialogs;
    testsupport::FakeSpeech speech;
    testsupport::FakeSound sound;
    // This is built from the members declared above it, and members are initialised in declaration
    // order, so folder, settings, clock and the fakes must stay declared before it.
    ui::SharedState shared{folder, settings, clock, dialogs, speech, sound};
    // Tests may replace hooks on services, as the nutrient list test does with showTextFile,
    // before open() builds the window from it.
    ui::MainServices services = shared.Services();
    // Holds the bytes written for each day, including the damaged 10th, so tests can prove an
    // untouched file kept every byte; the 12th has no entry.
    std::map<OleDate, std::string> bytes;
    // Only open() creates the window, so a test can change settings or services first.
    std::unique_ptr<ui::frmDetroit> window;

    Fixture()
    {
        folder.Prepare();
        // This covers fifteen days, kToday - 14 through kToday; skipping the 12th leaves fourteen
        // files.
        for (OleDate day = kToday - 14; day <= kToday; day += 1) {
            if (day == DateFromYmd(2024, 5, 12)) continue;
            meals::DayRecord r;
            r.DayWeight = 60.5f;
            r.WakeTime = day + foundation::TimeFromHms(6, 30, 1);
            r.Slots[0].FoodName = "ごはん";
            r.Slots[0].Group = 9;
            r.Slots[0].Amount = "1";
            // Slot 0 holds 1500 kcal, and that is the "1500" the Kcal column and the summary row
            // are expected to show.
            r.Slots[0].Nutrients[catalogue::kEnergy] = 1500;
            meals::AnalyzerPoint point;
            point.Time = day + 0.3;
            point.Intake = 1500;
            r.Points.push_back(point);
            std::string b = meals::DayRecordBytes(r, {});
            // Puts one extra byte just before the first line break of the 10th's file; the window
            // must then show that day as garbled and read-only.
            if (day == DateFromYmd(2024, 5, 10)) b.insert(b.find("\r\n"), "\x82");
            // bytes[day] records the damaged form for the 10th, so a later comparison proves the
            // window never rewrote it.
            foundation::WriteFileAtomically(folder.data / meals::DayFileName(day), b);
            bytes[day] = b;
        }
    }
    void open(int height = 420)
    {
        settings.PutSys("Profile", "160,55,40,0,50,,3,0,2,");
        // Fills services.profile from the stored settings before the window is made from services.
        nutrition::LoadProfile(services.profile, settings);
        window = std::make_unique<ui::frmDetroit>(services);
        // The height decides how many grid rows fit; the first test expects 420 to give at least
        // ten.
        window->resize(760, height);
        window->show();
        window->activateWindow();
        // Waits until the window is on screen, so focus changes and the window's timers act as
        // they do for a user.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    QLabel* label(int column, int row) const
    {
        // Labels are numbered five to a row: column 1 of row 3 is lblGrd_16.
        return window->findChild<QLabel*>(QStringLiteral("lblGrd_%1").arg(column + 5 * row));
    }
    QLineEdit* box(int column, int row) const
    {
        // Boxes start at grid column 5 and are numbered three to a row: column 7 of row 2 is
        // txtGrd_8, so only columns 5 to 7 map to a box.
        return window->findChild<QLineEdit*>(QStringLiteral("txtGrd_%1").arg(column - 5 + 3 * row));
    }
    // The day row of a day at scroll value 0.
    int rowOf(OleDate day) const { return window->GridRowCount() - 3 - static_cast<int>(kToday - day); }
    std::string fileBytes(OleDate day) const
    {
        return foundation::ReadFileBytes(folder.data / meals::DayFileName(day)).value_or("<none>");
    }
    void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        // Sends FocusIn directly so the box reacts as if focused even when the test window is not
        // active.
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(box, &in);
        // Selecting everything first makes the commit replace the old text rather than add to it.
        box->selectAll();
        // What an input method commits: the whole text at once.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        // Empty text commits nothing and leaves the whole text selected, so a following Backspace
        // clears the box.
        if (!text.isEmpty()) QApplication::sendEvent(box, &commit);
    }
};

}  // namespace

class TestFrmDetroit final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void testRowsEndWithTodayUnderTheSummary()
    {
        Fixture f;
        f.open();
        const int count = f.window->GridRowCount();
        QVERIFY(count >= 10);
        // Row count - 3 holds today, so the top row is count - 3 days earlier; with 12 rows that
        // is the 11th.
        QCOMPARE(f.window->FirstShownDay(), kToday - (count - 3));
        // Column 0 is the date with its weekday, column 1 the Kcal value and box column 5 the
        // weight.
        QCOMPARE(f.label(0, count - 3)->text(), QStringLiteral("2024/05/20 月"));
        QCOMPARE(f.label(1, count - 3)->text(), QStringLiteral("1500"));
        QCOMPARE(f.box(5, count - 3)->text(), QStringLiteral("60.5"));
        // Sunday the 19th in red, Saturday the 18th in blue.
        QCOMPARE(f.label(0, count - 4)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(f.label(0, count - 5)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        // A day without a file shows its date only; the summary is blue; the last row stays empty.
        const int missing = f.rowOf(DateFromYmd(2024, 5, 12));
        QCOMPARE(f.label(0, missing)->text(), QStringLiteral("2024/05/12 日"));
        QCOMPARE(f.label(1, missing)->text(), QString());
        QCOMPARE(f.label(1, count - 2)->text(), QStringLiteral("1500"));
        QCOMPARE(f.label(1, count - 2)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(f.box(5, count - 2)->text(), QStringLiteral("60.5"));
        QCOMPARE(f.label(0, count - 1)->text(), QString());
        // Today's diary box has the focus after the timer.
        QTRY_COMPARE_WITH_TIMEOUT(f.window->CurrentRow(), count - 3, 3000);
    }

    void testADiaryLineLandsInItsDayAndNowhereElse()
    {
        Fixture f;
        f.open();
        const OleDate day = DateFromYmd(2024, 5, 15);
        const int row = f.rowOf(day);
        // Box column 7 is the diary line.
        f.type(f.box(7, row), QStringLiteral("散歩した"));
        // Typing alone marks the row as changed; Return writes it.
        QVERIFY(f.window->RowChanged());
        QTest::keyClick(f.box(7, row), Qt::Key_Return);
        QCOMPARE(f.window->findChild<QLabel*>(QStringLiteral("lblPrompt"))->text(),
                 QStringLiteral("2024/05/15 散歩した を記入しました。"));
        const meals::DayRecord written = meals::ParseDayRecord(f.fileBytes(day), day);
        QCOMPARE(QString::fromStdString(written.DiaryText), QStringLiteral("散歩した"));
        QCOMPARE(written.Slots[0].FoodName, std::string("ごはん"));
        // Every other day, the damaged 10th included, must keep its bytes; a failure names the
        // date.
        for (const auto& [d, b] : f.bytes)
            if (d != day) QVERIFY2(f.fileBytes(d) == b, foundation::FormatDate(d, "yyyy/mm/dd").c_str());
        QVERIFY(f.dialogs.messages.empty());

        // Cleared and Enter: an empty diary line, and the prompt says so.
        f.type(f.box(7, row), QString());
        // Backspace removes the text left selected by type(), and Return then writes an empty
        // diary line.
        QTest::keyClick(f.box(7, row), Qt::Key_Backspace);
        QTest::keyClick(f.box(7, row), Qt::Key_Return);
        QCOMPARE(f.window->findChild<QLabel*>(QStringLiteral("lblPrompt"))->text(),
                 QStringLiteral("2024/05/15 削除しました。"));
        QCOMPARE(meals::ParseDayRecord(f.fileBytes(day), day).DiaryText, std::string());
    }

    void testARowWithoutDateRefusesTheEntry()
    {
        Fixture f;
        f.open();
        // At scroll value 30 the bottom day rows fall after today and have no date.
        f.window->findChild<QScrollBar*>(QStringLiteral("VScroll1"))->setValue(30);
        const int count = f.window->GridRowCount();
        // With the scroll at 30 the last day rows lie after today: blank.
        QCOMPARE(f.label(0, count - 3)->text(), QString());
        f.type(f.box(7, count - 3), QStringLiteral("x"));
        QTest::keyClick(f.box(7, count - 3), Qt::Key_Return);
        QCOMPARE(f.dialogs.messages, std::vector<std::string>{"日付が空白の欄は記事の記入ができません。"});
        // No file may be created for the day after today.
        QCOMPARE(f.fileBytes(kToday + 1), std::string("<none>"));
    }

    void testADayWithoutFileAndADamagedFileKeepTheirBytes()
    {
        Fixture f;
        f.open();
        const int damaged = f.rowOf(DateFromYmd(2024, 5, 10));
        // The damaged day is shown read-only with a garbled-text notice and no Kcal, so it cannot
        // be edited over.
        QVERIFY(f.box(7, damaged)->isReadOnly());
        QVERIFY(f.box(7, damaged)->text().contains(QStringLiteral("文字化け")));
        QCOMPARE(f.label(1, damaged)->text(), QString());

        const int missing = f.rowOf(DateFromYmd(2024, 5, 12));
        f.type(f.box(7, missing), QStringLiteral("x"));
        QTest::keyClick(f.box(7, missing), Qt::Key_Return);
        QCOMPARE(f.dialogs.messages, std::vector<std::string>{"食事記録がない日は記事の記入ができません。"});
        QCOMPARE(f.fileBytes(DateFromYmd(2024, 5, 12)), std::string("<none>"));
        // Refusing the missing day must also leave the damaged 10th byte for byte as written.
        QCOMPARE(f.fileBytes(DateFromYmd(2024, 5, 10)), f.bytes[DateFromYmd(2024, 5, 10)]);
    }

    void testLeavingScrollingAndClosingWriteTheChangedRow()
    {
        Fixture f;
        f.open();
        const OleDate day = DateFromYmd(2024, 5, 16);
        f.type(f.box(5, f.rowOf(day)), QStringLiteral("59.2"));
        // Moving to another row is what writes the changed row, so the file holds 59.2 right after
        // Down.
        QTest::keyClick(f.box(5, f.rowOf(day)), Qt::Key_Down);  // moves on: the row is written
        QCOMPARE(meals::ParseDayRecord(f.fileBytes(day), day).DayWeight, 59.2f);

        const OleDate second = DateFromYmd(2024, 5, 17);
        f.type(f.box(7, f.rowOf(second)), QStringLiteral("before scroll"));
        // The changed row must be written before scrolling refills the rows; scrolling back to 0
        // makes rowOf right again.
        f.window->findChild<QScrollBar*>(QStringLiteral("VScroll1"))->setValue(-4);
        QCOMPARE(meals::ParseDayRecord(f.fileBytes(second), second).DiaryText, std::string("before scroll"));
        f.window->findChild<QScrollBar*>(QStringLiteral("VScroll1"))->setValue(0);

        const OleDate third = DateFromYmd(2024, 5, 18);
        f.type(f.box(7, f.rowOf(third)), QStringLiteral("at close"));
        // Escape closes the window, which writes the pending row and stores the window's placement
        // under "Detroit".
        QTest::keyClick(f.window.get(), Qt::Key_Escape);
        QVERIFY(!f.window->isVisible());
        QCOMPARE(meals::ParseDayRecord(f.fileBytes(third), third).DiaryText, std::string("at close"));
        QVERIFY(!f.settings.GetWinText("Detroit").empty());
    }

    void testNutrientListIsShownThenDeleted()
    {
        Fixture f;
        std::vector<std::string> shown;
        std::filesystem::path shownPath;
        // The hook reads the lines while the file still exists, since the window deletes it once
        // the hook returns.
        f.services.showTextFile = [&](QWidget*, const std::filesystem::path& p) {
            shownPath = p;
            shown = foundation::ReadTextLines(p).value_or(std::vector<std::string>{});
        };
        f.open();
        // Triggering the menu action makes the list file and hands it to showTextFile.
        f.window->findChild<QAction*>(QStringLiteral("mnuKarium"))->trigger();
        QCOMPARE(shownPath, f.folder.program / "カリウム.txt");
        QVERIFY(shown.size() >= 3);
        QCOMPARE(shown[0], std::string("日付       体重 Kcal カリウム"));
        // The last line is today's row, with the date followed by the weight.
        QCOMPARE(shown.back().substr(0, 16), std::string("2024/05/20 60.5 "));
        QVERIFY(!std::filesystem::exists(shownPath));
    }
};

QTEST_MAIN(TestFrmDetroit)
#include "TestFrmDetroit.moc"
