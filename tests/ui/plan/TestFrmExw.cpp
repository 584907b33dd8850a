/*
 * Drives the exercise window frmExw on ToolWindowFixture's services, over a shown day written
 * beforehand as analyzer points. ExerciseWindow writes that day, builds the window with the mode
 * set before it is shown, and waits for the window's timer to fill the clock box. The cases choose
 * an exercise by index, type a clock time and minutes, and press Return. They then check the
 * window's List and Table, the day file read back through readDay, and the messages, questions and
 * speech the fixture records. The expected energy is worked out with plan::ExerciseEnergy from the
 * factor of the exercise list the window loaded.
 */
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "ToolWindowFixture.h"
#include "foundation/Cp932.h"
#include "foundation/Numbers.h"
#include "platform/Fonts.h"
#include "plan/BasalMetabolism.h"
#include "ui/plan/frmExw.h"

using foundation::DateFromCivil;
using foundation::DateFromYmd;

namespace {

struct ExerciseWindow : testsupport::ToolWindowFixture {
    std::unique_ptr<ui::frmExw> window;

    // The day is written before any window exists, so open() reads these points.
    explicit ExerciseWindow(const std::vector<meals::AnalyzerPoint>& points = {})
    {
        writeShownDay(60, DateFromYmd(2024, 1, 5), points);
    }

    void open(const QString& mode = {})
    {
        // eMode is set before show(), since the chosen mode must already pick its exercise once
        // the window is shown.
        window = std::make_unique<ui::frmExw>(services);
        window->eMode = mode;
        window->show();
        // The clock box is filled by the window's timer.
        QTRY_VERIFY_WITH_TIMEOUT(!box("txtClock")->text().isEmpty(), 5000);
    }
    QLineEdit* box(const char* name) const { return window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QLabel* label(const QString& name) const { return window->findChild<QLabel*>(name); }
    // kcal of the shipped exercise i for the minutes, at the profile's hourly basal metabolism.
    double kcalOf(int i, double minutes) const
    {
        // The factor is taken from the window's own Table, so the expected kcal follows whatever
        // list the window loaded, at the profile's hourly BMR.
        return plan::ExerciseEnergy(window->Table().Exercises[static_cast<size_t>(i)].Factor,
                                    profile.energy.UserHourlyBmr, minutes);
    }
    // The clock is set directly, while the minutes go in as keystrokes and Return records the
    // entry.
    void enter(int exercise, const char* clock, const char* minutes)
    {
        window->ChooseExercise(exercise);
        box("txtClock")->setText(QString::fromLatin1(clock));
        QTest::keyClicks(box("txtMinutes"), QString::fromLatin1(minutes));
        QTest::keyClick(box("txtMinutes"), Qt::Key_Return);
    }
};

}  // namespace

class TestFrmExw final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::SetupJapaneseFonts(); }

    void testAnEnteredExerciseLandsInTheTimelineWithItsEnergy()
    {
        ExerciseWindow f;
        f.open();
        // The clock opens at 08:00, and the minutes box stays hidden until an exercise is chosen.
        QCOMPARE(f.box("txtClock")->text(), QStringLiteral("08:00"));
        QVERIFY(f.box("txtMinutes")->isHidden());
        // The default profile (55 kg): about 49.7 kcal an hour of basal metabolism.
        QVERIFY(std::fabs(f.profile.energy.UserHourlyBmr - 49.70) < 0.01);

        f.window->ChooseExercise(8);  // ウォーキング
        QVERIFY(f.box("txtMinutes")->isVisible());
        f.box("txtClock")->setText(QStringLiteral("07:45"));
        QTest::keyClicks(f.box("txtMinutes"), QStringLiteral("3x0"));  // a letter is not taken
        QCOMPARE(f.box("txtMinutes")->text(), QStringLiteral("30"));
        const double kcal = f.kcalOf(8, 30);
        // PendingKcal already holds the energy before Return, and lblTotal shows it cut down to a
        // whole number.
        QCOMPARE(f.window->PendingKcal(), kcal);
        QCOMPARE(f.label(QStringLiteral("lblTotal"))->text(),
                 QString::number(static_cast<int>(kcal)) + QStringLiteral(" kcal"));
        QTest::keyClick(f.box("txtMinutes"), Qt::Key_Return);

        QCOMPARE(f.speech.spoken.back(), std::string("OK"));
        QVERIFY(f.box("txtMinutes")->isHidden());
        const meals::DayRecord saved = f.readDay(DateFromYmd(2024, 1, 5));
        // A saved point's exercise text is the name, the minutes, the kcal rounded to a whole
        // number and a trailing comma.
        const std::string text = "ウォーキング,30," + foundation::FormatNumber(kcal, "0") + ",";
        bool found = false;
        for (const meals::AnalyzerPoint& p : saved.Points)
            if (p.ExerciseText == text) {
                found = true;
                QVERIFY(foundation::SameMinute(p.Time, DateFromCivil({2024, 1, 5, 7, 45, 0})));
                QCOMPARE(static_cast<double>(p.Exw), kcal);
            }
        QVERIFY2(found, text.c_str());
        QCOMPARE(static_cast<double>(saved.ExerciseTotal), kcal);
        QCOMPARE(f.window->List().Entries.size(), std::size_t(1));
        // The hour label has no leading zero: 7:45.
        QCOMPARE(f.label(QStringLiteral("lblHrs_0"))->text(), QStringLiteral("7:45"));
        // When NEMLO_TEST_PICTURES names a folder, the window is kept there to be looked at.
        const QByteArray keep = qgetenv("NEMLO_TEST_PICTURES");
        if (!keep.isEmpty()) QVERIFY(f.window->grab().save(QString::fromLocal8Bit(keep) + "/exercise.png"));
    }

    void testHoursAndRefusals()
    {
        ExerciseWindow f;
        f.open();
        // Minutes with a decimal point are taken as hours, so 1.5 gives 90.
        f.enter(0, "9:00", "1.5");  // 散歩, 90 minutes
        QCOMPARE(f.window->List().Entries.size(), std::size_t(1));
        QCOMPARE(f.window->List().Entries[0].Minutes, 90.0);

        // 1441 is over a day's 1440 minutes, so the entry is refused with a message.
        f.enter(0, "10:00", "1441");
        QCOMPARE(f.dialogs.messages.back(), std::string("運動時間は1日(1440分)以内で入力してください。"));
        QCOMPARE(f.window->List().Entries.size(), std::size_t(1));
        // A refused entry stays to be put right.
        QCOMPARE(f.box("txtMinutes")->text(), QStringLiteral("1441"));

        // An empty clock is refused, and so is 25:10. Neither one adds an entry.
        f.box("txtMinutes")->clear();
        f.box("txtClock")->clear();
        QTest::keyClicks(f.box("txtMinutes"), QStringLiteral("20"));
        QTest::keyClick(f.box("txtMinutes"), Qt::Key_Return);
        QCOMPARE(f.dialogs.messages.back(), std::string("運動時刻が入力されていません。"));
        f.box("txtClock")->setText(QStringLiteral("25:10"));
        QTest::keyClick(f.box("txtMinutes"), Qt::Key_Return);
        QCOMPARE(f.dialogs.messages.back(), std::string("運動時刻に誤りがあります。「7:30」のように入力してください。"));
        QCOMPARE(f.window->List().Entries.size(), std::size_t(1));
    }

    void testTenEntriesAtMost()
    {
        std::vector<meals::AnalyzerPoint> points;
        for (int i = 0; i < 10; ++i) {
            meals::AnalyzerPoint p;
            p.Time = DateFromCivil({2024, 1, 5, 7 + i, 0, 0});
            p.ExerciseText = "散歩,10,20,";
            p.Exw = 20;
            points.push_back(p);
        }
        // Ten exercise points of 20 kcal give the 200 total. A choice is refused once ten are
        // held, and the minutes box stays hidden.
        ExerciseWindow f(points);
        f.open();
        QCOMPARE(f.label(QStringLiteral("lblTotal"))->text(), QStringLiteral("200 kcal"));
        f.window->ChooseExercise(3);
        QCOMPARE(f.dialogs.messages.back(), std::string("10回以上は記録できません。"));
        QVERIFY(f.box("txtMinutes")->isHidden());
    }

    void testDeletingKeepsTheFoodOfThePoint()
    {
        // The wake point has no exercise, so only the second point becomes a list entry.
        meals::AnalyzerPoint wake;
        wake.Time = DateFromCivil({2024, 1, 5, 6, 30, 0});
        meals::AnalyzerPoint both;
        both.Time = DateFromCivil({2024, 1, 5, 7, 30, 0});
        both.Intake = 350;
        both.ExerciseText = "散歩,20,40,";
        both.Exw = 40;
        ExerciseWindow f({wake, both});
        f.open();
        QCOMPARE(f.window->List().Entries.size(), std::size_t(1));

        // A right click asks first; No keeps it.
        f.dialogs.answers = {false};
        testsupport::ToolWindowFixture::mouse(f.label(QStringLiteral("img_0")), QEvent::MouseButtonPress, {8, 8},
                                              Qt::RightButton, Qt::RightButton);
        QCOMPARE(f.dialogs.questions.back(), std::string("削除します。よろしいですか？"));
        QCOMPARE(f.window->List().Entries.size(), std::size_t(1));

        // A left double click deletes the entry and asks for one redraw. Both points stay in the
        // day, and the second keeps its intake of 350 while its exercise text and Exw are cleared.
        QTest::mouseDClick(f.label(QStringLiteral("img_0")), Qt::LeftButton);
        QCOMPARE(f.speech.spoken.back(), std::string("削除しました"));
        QCOMPARE(f.window->List().Entries.size(), std::size_t(0));
        QCOMPARE(f.dispAllxRequests, 1);
        const meals::DayRecord saved = f.readDay(DateFromYmd(2024, 1, 5));
        QCOMPARE(saved.Points.size(), std::size_t(2));
        QCOMPARE(saved.Points[1].ExerciseText, std::string());
        QCOMPARE(saved.Points[1].Exw, 0.0f);
        QCOMPARE(saved.Points[1].Intake, 350.0f);
    }

    // StepExw picks exercise 6, Walk picks 8, and no mode leaves nothing chosen (-1).
    void testModesChooseTheirExercise_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("chosen");
        QTest::newRow("F10 step") << QStringLiteral("StepExw") << 6;
        QTest::newRow("F11 walk") << QStringLiteral("Walk") << 8;
        QTest::newRow("none") << QString() << -1;
    }

    void testModesChooseTheirExercise()
    {
        QFETCH(QString, mode);
        QFETCH(int, chosen);
        ExerciseWindow f;
        f.open(mode);
        QCOMPARE(f.window->Selected(), chosen);
        QCOMPARE(f.box("txtMinutes")->isVisible(), chosen >= 0);
        // Esc drops the choice first, and closes the window next.
        QTest::keyClick(f.window.get(), Qt::Key_Escape);
        QCOMPARE(f.window->Selected(), -1);
        if (chosen >= 0) {
            QVERIFY(f.window->isVisible());
            QTest::keyClick(f.window.get(), Qt::Key_Escape);
        }
        QVERIFY(!f.window->isVisible());
        QVERIFY(f.window->eMode.isEmpty());
        QVERIFY(!f.settings.GetWinText("wExw").empty());
    }

    void testClosingWithAnUnenteredDurationAsks()
    {
        ExerciseWindow f;
        f.open();
        f.window->ChooseExercise(1);
        QTest::keyClicks(f.box("txtMinutes"), QStringLiteral("15"));
        // The first answer, No, keeps the window open after the question about an unpressed Enter.
        // The second close uses the Yes.
        f.dialogs.answers = {false, true};
        f.window->close();
        QCOMPARE(f.dialogs.questions.back(), std::string("Enterキーが押されていません。このまま終了してよろしいですか？"));
        QVERIFY(f.window->isVisible());
        f.window->close();
        QVERIFY(!f.window->isVisible());
    }

    // Each block builds its own fixture, so the missing-file case and the bad-file case don't
    // share a folder.
    void testMissingOrBadExerciseList()
    {
        {
            ExerciseWindow f;
            std::filesystem::remove(f.tmp / "Exw.txt");
            f.open();
            // The missing list is reported with its full path, and every choice is then refused.
            QCOMPARE(f.dialogs.messages.at(0), (f.tmp / "Exw.txt").string() + "が見つかりません。");
            f.window->ChooseExercise(2);
            QCOMPARE(f.dialogs.messages.back(), std::string("この絵の運動は「Exw.txt」にないため記録できません。"));
            QCOMPARE(f.window->Selected(), -1);
        }
        {
            ExerciseWindow f;
            QVERIFY(foundation::WriteTextLines(f.tmp / "Exw.txt", {";list", "散歩,2.2,", "ジョギング,速い,", "水泳,6,"}));
            f.open();
            QCOMPARE(f.dialogs.messages.at(0),
                     std::string("運動の一覧に使えない行があります。\nExw.txt 3行目: 「ジョギング」の代謝亢進率が正の数ではありません。"));
            // The bad line is reported when the window opens, and the window then works with the
            // rest: choice 1 is refused while choice 2 is accepted.
            f.window->ChooseExercise(1);
            QCOMPARE(f.window->Selected(), -1);
            f.window->ChooseExercise(2);
            QCOMPARE(f.window->Selected(), 2);
        }
    }
};

QTEST_MAIN(TestFrmExw)
#include "TestFrmExw.moc"
