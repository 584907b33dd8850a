/*
 * Tests ui::frmWakeup, the weigh-in window. It shows the wake time, weight and body fat for the
 * shown day, lets these be stepped with arrow keys or drops, and saves them to the day file and to
 * settings. WakeupFixture builds the shared state that main() builds, using fakes: a temporary
 * program folder, a manual clock at 07:12 on 2024-05-10, and fake dialogs, speech and sound. The
 * window receives MainServices and WakeupHooks; the two hooks record which day the window asks to
 * show and how long it asks to pause. A test writes day files as a head line plus a [Meal] line,
 * then loads a day into the shared ShownDay before it builds the window.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "platform/QtText.h"
#include "ui/weight/frmWakeup.h"

using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

OleDate Today() { return DateFromYmd(2024, 5, 10); }
// Combines a day with a time of day; at(7, 12) is 07:12 on Today().
OleDate at(int hour, int minute, OleDate day = Today()) { return day + foundation::TimeFromHms(hour, minute); }

// A program folder with the shared state main() builds, on fakes.
struct WakeupFixture {
    testsupport::TempFolder tmp;
    // Members are initialised in declaration order, and each later member uses earlier ones, so
    // that order must be kept.
    foundation::ProgramFolder folder{tmp.path()};
    std::filesystem::path data = folder.data;
    foundation::Settings settings{folder.settingsFile};
    foundation::ManualClock clock{at(7, 12)};
    testsupport::FakeDialogs dialogs;
    testsupport::FakeSpeech speech;
    testsupport::FakeSound sound;
    ui::SharedState shared{folder, settings, clock, dialogs, speech, sound};
    // shown refers into shared, so the fixture must outlive every window built from its services.
    ui::MainServices services = shared.Services();
    meals::ShownDay& shown = shared.shownDay;
    std::vector<OleDate> shownDays;
    std::vector<int> pauses;
    int redraws = 0;

    WakeupFixture()
    {
        // The folder is prepared before the profile is written to settings and loaded back into
        // shared.profile.
        folder.Prepare();
        settings.PutSys("Profile", "160,55,40,0,50,,3,0,2,");  // target 50 kg
        nutrition::LoadProfile(shared.profile, settings);
        // Counts dispAllxRequested signals so that tests can check how often a full redraw was
        // requested.
        QObject::connect(&shared.dayEvents, &ui::DayEvents::dispAllxRequested, &shared.dayEvents,
                         [this] { ++redraws; });
    }

    void writeDay(OleDate date, const std::string& head)
    {
        // QVERIFY leaves the current function when it fails, which needs a void function such as
        // this helper.
        QVERIFY(foundation::WriteTextLines(data / meals::DayFileName(date), {head, "[Meal]"}));
    }
    void load(OleDate date)
    {
        shown.SetShownDate(date);
        shown.Load();
    }
    std::vector<std::string> head(OleDate date = Today())
    {
        // An absent or unreadable head gives an empty vector, so a caller may index it only after
        // a save is known to have happened.
        return meals::ReadHeadFields(data, date).value_or(std::vector<std::string>{});
    }
    ui::WakeupHooks hooks()
    {
        // The first hook records the requested day and moves the shared shown day to it. The
        // second hook records the pause length instead of waiting.
        return {[this](OleDate d) {
                    shownDays.push_back(d);
                    shown.GoToDay(d);
                },
                [this](int count) { pauses.push_back(count); }};
    }
};

// Boxes are found by object name: txtInput_0 is the time, txtInput_1 the weight and txtInput_2 the
// body fat.
QLineEdit* box(ui::frmWakeup& w, int i) { return w.findChild<QLineEdit*>(QStringLiteral("txtInput_%1").arg(i)); }
QLabel* label(ui::frmWakeup& w, const char* name) { return w.findChild<QLabel*>(QString::fromLatin1(name)); }

void retype(QLineEdit* edit, const QString& text)
{
    // Focuses the box, selects everything and erases it with Backspace, then types text key by
    // key, so the box's filter and change tracking see real keystrokes.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// The centre of day d's number on the calendar.
QPoint dayPoint(const gadgets::CalendarLayout& c, int day)
{
    // Adding 0.5 to the column and row indices before scaling by the cell size lands on the cell's
    // centre.
    return QPoint(static_cast<int>((c.ColumnOf(day) + 0.5) * c.CellWidth),
                  static_cast<int>((c.RowOf(day) + 0.5) * c.CellHeight));
}

}  // namespace

class TestFrmWakeup final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void testANewDayOpensWithYesterdaysValues()
    {
        WakeupFixture f;
        f.writeDay(Today() - 1, "0,64.2,1800,,,,,,,,,,0,06:30,,,,,,,25.3");
        f.load(Today());
        ui::frmWakeup w(f.services, f.hooks());
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("起床時刻"));
        // A new day takes its weight and body fat from yesterday's head but its time from the
        // clock: 07:12, not yesterday's 06:30.
        QCOMPARE(w.BoxTexts(), (std::array<QString, 3>{"07:12", "64.2", "25.3"}));
        QCOMPARE(w.PromptText(), QStringLiteral("この窓は1日に1回、自動的に開きます。"));
        QCOMPARE(label(w, "lblPrompt")->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        QVERIFY(!w.UnsavedChanges());
        // Focus reaches the weight box only after show, so the check is retried for up to 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(box(w, 1)->hasFocus(), 5000);
        // The focused box is tinted (224, 224, 255), while the others stay white.
        QCOMPARE(box(w, 1)->palette().color(QPalette::Base), QColor(224, 224, 255));
        QCOMPARE(box(w, 0)->palette().color(QPalette::Base), QColor(Qt::white));
        QVERIFY(label(w, "imgGo")->isVisible());  // body fat above 5
        // When NEMLO_TEST_PICTURES names a folder, the window is kept there to be looked at.
        const QString pictures = qEnvironmentVariable("NEMLO_TEST_PICTURES");
        if (!pictures.isEmpty()) w.grab().save(pictures + QStringLiteral("/weighin.png"));
    }

    void testTheFirstStartEverRefusesAnEmptyWeight()
    {
        WakeupFixture f;
        f.load(Today());
        ui::frmWakeup w(f.services, f.hooks());
        w.show();
        // With no earlier record at all, weight and body fat start at 0.
        QCOMPARE(w.BoxTexts(), (std::array<QString, 3>{"07:12", "0", "0"}));
        QTRY_VERIFY_WITH_TIMEOUT(box(w, 1)->hasFocus(), 5000);
        // Return moves to the next box; Return in the last box tries to save.
        QTest::keyClick(box(w, 1), Qt::Key_Return);
        QVERIFY(box(w, 2)->hasFocus());
        QCOMPARE(w.InputPosition(), 2);
        QVERIFY(!label(w, "imgGo")->isVisible());  // body fat 0
        QTest::keyClick(box(w, 2), Qt::Key_Return);
        // The empty weight is refused aloud, the window stays open, no day file is written and
        // Wakeup stays empty.
        QCOMPARE(f.speech.spoken, (std::vector<std::string>{"体重が入力されていません"}));
        QVERIFY(w.isVisible());
        QVERIFY(std::filesystem::is_empty(f.data));
        QCOMPARE(f.settings.GetSysText("Wakeup"), std::string());
    }

    void testEnterTwiceSavesTheDay()
    {
        WakeupFixture f;
        f.load(Today());
        ui::frmWakeup w(f.services, f.hooks());
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(box(w, 1)->hasFocus(), 5000);
        retype(box(w, 1), QStringLiteral("6a3:.5"));  // only digits and the point go in
        QCOMPARE(box(w, 1)->text(), QStringLiteral("63.5"));
        // Typing marks the window as changed, which later decides whether closing asks first.
        QVERIFY(w.UnsavedChanges());
        QTest::keyClick(box(w, 1), Qt::Key_Return);
        QVERIFY(!label(w, "imgGo")->isVisible());
        retype(box(w, 2), QStringLiteral("24.5"));
        QVERIFY(label(w, "imgGo")->isVisible());  // as soon as the body fat is above 5
        QTest::keyClick(box(w, 0), Qt::Key_Down);  // 07:12 → 07:11
        QTest::keyClick(box(w, 2), Qt::Key_Return);

        // The save accepts and hides the dialog without asking any question.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(f.dialogs.questions.empty());
        const auto head = f.head();
        QCOMPARE(head[meals::kHeadWeight], std::string("63.5"));
        QCOMPARE(head[meals::kHeadWakeTime], std::string("07:11"));
        QCOMPARE(head[meals::kHeadBodyFat], std::string("24.5"));
        QCOMPARE(f.settings.GetSysText("Wtnow"), std::string("63.5"));
        QCOMPARE(f.settings.GetSysText("Percent"), std::string("24.5"));
        // Wakeup holds the saved date with the edited time, with the hour written without padding.
        QCOMPARE(f.settings.GetSysText("Wakeup"), std::string("2024/05/10 7:11:00"));
        // Only the profile's second field takes the new weight; the other fields, target 50 among
        // them, are unchanged.
        QCOMPARE(f.settings.GetSysText("Profile"), std::string("160,63.5,40,0,50,,3,0,2,"));
        QVERIFY(!f.settings.GetWinText("Morning").empty());
        // The shown day gains one point and one redraw is requested.
        QCOMPARE(f.shown.Day().Points.size(), size_t(1));
        QCOMPARE(f.redraws, 1);
        QCOMPARE(f.shared.profile.profile.BodyWeight, 63.5f);
        // 63.5 kg is above the 50 kg target, so the pause hook is not called.
        QVERIFY(f.pauses.empty());  // no celebration above the target
    }

    void testArrowsStepTheBoxes()
    {
        WakeupFixture f;
        f.writeDay(Today(), "0,63.8,1800,,,,,,,,,,0,23:59,,,,,,,24");
        f.load(Today());
        ui::frmWakeup w(f.services, f.hooks());
        w.show();
        // Body fat 24 from the file is shown with one decimal. Today's own record brings no
        // prompt.
        QCOMPARE(w.BoxTexts(), (std::array<QString, 3>{"23:59", "63.8", "24.0"}));
        QCOMPARE(w.PromptText(), QString());
        box(w, 0)->setFocus();
        QTest::keyClick(box(w, 0), Qt::Key_Up);
        // Up from 23:59 wraps to 00:00, and the Down that follows wraps back past midnight to
        // 23:59.
        QCOMPARE(box(w, 0)->text(), QStringLiteral("00:00"));
        QTest::keyClick(box(w, 0), Qt::Key_Down);
        QTest::keyClick(box(w, 0), Qt::Key_Down);
        QCOMPARE(box(w, 0)->text(), QStringLiteral("23:58"));
        QTest::keyClick(box(w, 1), Qt::Key_Up);
        // The weight steps by 0.1.
        QCOMPARE(box(w, 1)->text(), QStringLiteral("63.9"));
        retype(box(w, 2), QStringLiteral("."));
        QTest::keyClick(box(w, 2), Qt::Key_Up);  // no number: unchanged
        QCOMPARE(box(w, 2)->text(), QStringLiteral("."));
    }

    void testDroppingOnABoxStepsIt()
    {
        WakeupFixture f;
        f.writeDay(Today(), "0,63.8,1800,,,,,,,,,,0,06:45,,,,,,,24");
        f.load(Today());
        ui::frmWakeup w(f.services, f.hooks());
        w.show();
        QLineEdit* time = box(w, 0);
        // The click at x = 30 in the time box sets the start position that the drops below are
        // compared with.
        QTest::mousePress(time, Qt::LeftButton, {}, QPoint(30, 10));
        QTest::mouseRelease(time, Qt::LeftButton, {}, QPoint(30, 10));
        auto drop = [&](QLineEdit* target, int x) {
            QMimeData data;
            data.setData(QStringLiteral("application/x-nemlo-weighin-step"), "0");
            // A drop reaches only the widget that took the drag's entry.
            QDragEnterEvent enter(QPoint(x, 10), Qt::MoveAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(target, &enter);
            QDropEvent event(QPointF(x, 10), Qt::MoveAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(target, &event);
            QVERIFY(event.isAccepted());
        };
        // x = 50 is right of x = 30, so the time steps one minute up. Each drop at x = 10 steps
        // one minute down, so 06:46 becomes 06:44.
        drop(time, 50);
        QCOMPARE(time->text(), QStringLiteral("06:46"));
        drop(time, 10);
        drop(time, 10);
        QCOMPARE(time->text(), QStringLiteral("06:44"));
        drop(box(w, 1), 30);  // at the start x: one step up
        QCOMPARE(box(w, 1)->text(), QStringLiteral("63.9"));
    }

    void testADayAfterTodayCannotBeSaved()
    {
        WakeupFixture f;
        // The shown day is tomorrow: the boxes show unformatted zeros and the prompt refuses
        // input.
        f.load(Today() + 1);
        ui::frmWakeup w(f.services, f.hooks());
        w.show();
        QCOMPARE(w.BoxTexts(), (std::array<QString, 3>{"0:0", "0.0", "0.0"}));
        QCOMPARE(w.PromptText(), QStringLiteral("明日の体重は入力できません。"));
        retype(box(w, 1), QStringLiteral("60"));
        // SaveEntry is called directly; for a future day it saves nothing and says nothing.
        w.SaveEntry();
        QVERIFY(w.isVisible());
        QVERIFY(f.speech.spoken.empty());
        QVERIFY(std::filesystem::is_empty(f.data));
    }

    void testClosingWithoutSavingAsksFirst()
    {
        WakeupFixture f;
        f.load(Today());
        ui::frmWakeup w(f.services, f.hooks());
        w.show();
        retype(box(w, 1), QStringLiteral("61"));
        // The first answer declines, so the window stays open; the second answer allows the close.
        f.dialogs.answers = {false, true};
        QTest::keyClick(box(w, 1), Qt::Key_Escape);
        QCOMPARE(f.dialogs.questions, (std::vector<std::string>{"保存しないで終了します。よろしいですか？"}));
        QVERIFY(w.isVisible());
        // close() asks again, and the answer true lets the window close without saving.
        w.close();
        QCOMPARE(f.dialogs.questions.size(), size_t(2));
        QVERIFY(!w.isVisible());
        QVERIFY(std::filesystem::is_empty(f.data));

        // Without changes it closes at once.
        WakeupFixture g;
        g.load(Today());
        ui::frmWakeup quiet(g.services, g.hooks());
        quiet.show();
        // With nothing typed, Escape sent to the window itself closes it without a question.
        QTest::keyClick(&quiet, Qt::Key_Escape);
        QVERIFY(!quiet.isVisible());
        QVERIFY(g.dialogs.questions.empty());
    }

    void testTheCalendarPicksTheDay()
    {
        WakeupFixture f;
        // A record for 2024-05-07, three days before today.
        f.writeDay(Today() - 3, "0,62.4,1800,,,,,,,,,,0,06:05,,,,,,,23.1");
        f.load(Today());
        ui::frmWakeup w(f.services, f.hooks());
        w.show();
        QWidget* calendar = w.findChild<QWidget*>(QStringLiteral("picCalender"));
        QVERIFY(calendar);
        // Clicking day 7 asks the hook to show that day; its values fill the boxes and its date
        // becomes the prompt.
        QTest::mouseClick(calendar, Qt::LeftButton, {}, dayPoint(w.CalendarLayout(), 7));
        QCOMPARE(f.shownDays, (std::vector<OleDate>{Today() - 3}));
        QCOMPARE(w.BoxTexts(), (std::array<QString, 3>{"06:05", "62.4", "23.1"}));
        QCOMPARE(w.PromptText(), QStringLiteral("2024/05/07"));
        QVERIFY(!w.UnsavedChanges());

        // Above the first day: nothing changes.
        QTest::mouseClick(calendar, Qt::LeftButton, {}, QPoint(10, 5));
        QCOMPARE(f.shownDays.size(), size_t(1));

        // A later day of the month.
        QTest::mouseClick(calendar, Qt::LeftButton, {}, dayPoint(w.CalendarLayout(), 20));
        QCOMPARE(w.BoxTexts(), (std::array<QString, 3>{"0:0", "0.0", "0.0"}));
        QCOMPARE(w.PromptText(), QStringLiteral("明日以降の体重は入力できません。"));

        // The menu's months and today.
        QMenu* menu = w.findChild<QMenu*>(QStringLiteral("mnuPop"));
        QVERIFY(menu);
        for (QAction* a : menu->actions())
            if (a->objectName() == QStringLiteral("mnuPrevMonth")) a->trigger();
        QCOMPARE(f.shownDays.back(), DateFromYmd(2024, 4, 20));
        QCOMPARE(w.PromptText(), QStringLiteral("2024/04/20"));
        // A past day with no record shows 00:00, unlike the 0:0 shown for a future day.
        QCOMPARE(w.BoxTexts()[0], QStringLiteral("00:00"));  // no record
        for (QAction* a : menu->actions())
            if (a->objectName() == QStringLiteral("mnuToday")) a->trigger();
        QCOMPARE(f.shownDays.back(), Today());
    }

    void testReachingTheTargetIsCelebrated()
    {
        WakeupFixture f;
        f.load(Today());
        ui::frmWakeup w(f.services, f.hooks());
        w.show();
        retype(box(w, 1), QStringLiteral("50.0"));
        retype(box(w, 2), QStringLiteral("21"));
        // Clicking the go image saves. 50.0 kg meets the 50 kg target, so the "sound" file plays,
        // the success phrase is spoken and a pause of 10000 is requested.
        QTest::mouseClick(label(w, "imgGo"), Qt::LeftButton);  // visible: body fat above 5
        QVERIFY(!w.isVisible());
        QCOMPARE(f.sound.played, (std::vector<std::string>{"sound"}));
        QCOMPARE(f.speech.spoken, (std::vector<std::string>{"目標体重をクリアしました"}));
        QCOMPARE(f.pauses, (std::vector<int>{10000}));
        QVERIFY(!label(w, "imgLady")->isVisible());

        // Ctrl+R plays it without saving.
        WakeupFixture g;
        g.load(Today());
        ui::frmWakeup again(g.services, g.hooks());
        again.show();
        // Ctrl+R replays the celebration without saving or closing the window.
        QTest::keyClick(box(again, 1), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(g.speech.spoken, (std::vector<std::string>{"目標体重をクリアしました"}));
        QVERIFY(again.isVisible());
        QVERIFY(std::filesystem::is_empty(g.data));
    }
};

QTEST_MAIN(TestFrmWakeup)
#include "TestFrmWakeup.moc"
