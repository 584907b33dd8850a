/*
 * Drives the diet plan window through its widgets, the way a user would. PlanWindow builds
 * frmDietPlan on ToolWindowFixture's services, finds its boxes by object name, and types into them
 * as key events that end in Return. The cases check the default figures, how a changed weight
 * recomputes BMR, BMI and target, that bad values only bring up a prompt, how activity minutes
 * raise the daily use, the sex and pregnancy controls, closing with an empty target, and short
 * Work strings. After each step they read back the stored Profile, Consumpt, Work1, Work2, Daily
 * and PAL texts through the fixture's settings.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "ToolWindowFixture.h"
#include "foundation/Numbers.h"
#include "platform/Fonts.h"
#include "plan/BasalMetabolism.h"
#include "ui/plan/frmDietPlan.h"

namespace {

struct PlanWindow : testsupport::ToolWindowFixture {
    // Held by pointer so each case decides when the window is built, after any settings it puts
    // first.
    std::unique_ptr<ui::frmDietPlan> window;

    // The window takes the fixture's services, so its settings, dialogs and profile are the ones
    // the cases inspect. Waiting for exposure lets focus and grab() work on a window that is
    // really shown.
    void open()
    {
        window = std::make_unique<ui::frmDietPlan>(services);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Looks up a child by object name, as a QWidget unless another type is given; the result is
    // null when no child has that name and type.
    template <typename T = QWidget>
    T* child(const QString& name) const
    {
        return window->findChild<T*>(name);
    }
    QLineEdit* input(int i) const { return child<QLineEdit>(QStringLiteral("txtInput_%1").arg(i)); }
    QLineEdit* minutes(int i) const { return child<QLineEdit>(QStringLiteral("txtMin_%1").arg(i)); }
    QString text(const char* label) const { return child<QLabel>(QString::fromLatin1(label))->text(); }
    // selectAll makes the typed text replace the old value, and Delete clears the box when the
    // text is empty. Each character goes in as a key event carrying that character, so full-width
    // digits take the same path as typing. Return commits the value and moves the focus on.
    void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
        // Characters one by one as key events, full-width ones included.
        for (QChar c : text) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Reads one system text of the fixture's settings by its key.
    std::string sys(const char* key) const { return settings.GetSysText(key); }
};

// The basal metabolism per day the plan shows for the default body (160 cm,
// 40 years, female) at the weight.
float defaultBmr(float kg) { return plan::DailyBmr(kg, {160, 40, 0}); }

}  // namespace

class TestFrmDietPlan final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Japanese fonts are set up once, before any window is built.
    void initTestCase() { platform::SetupJapaneseFonts(); }

    void testOpensWithTheDefaultProfile()
    {
        PlanWindow f;
        f.open();
        // The default body is 160 cm, 55 kg, age 40 and a target of 50 kg.
        QCOMPARE(f.input(0)->text(), QStringLiteral("160"));
        QCOMPARE(f.input(1)->text(), QStringLiteral("55"));
        QCOMPARE(f.input(2)->text(), QStringLiteral("40"));
        QCOMPARE(f.input(3)->text(), QStringLiteral("50"));
        QVERIFY(f.child<QRadioButton>(QStringLiteral("optSex_1"))->isChecked());
        QVERIFY(f.child<QComboBox>(QStringLiteral("cboLife_1"))->isEnabled());
        QCOMPARE(f.child<QComboBox>(QStringLiteral("cboLife_2"))->currentText(), QStringLiteral("基礎代謝"));
        QCOMPARE(f.text("lblBmr"), QStringLiteral("基礎代謝 1153"));
        // BMI is the weight over the height in metres squared: 55 / 1.6² = 21.48, shown as 21.5.
        QCOMPARE(f.text("lblBmi"), QStringLiteral("BMI 21.5"));
        // 1181 comes from the target formula of the next case with a BMR of 1153.
        QCOMPARE(f.text("lblTarget"), QStringLiteral("目標 1181kcal"));
        QCOMPARE(f.child<QLabel>(QStringLiteral("Label_33"))->text(), QStringLiteral("ジョギング"));
        QVERIFY(!f.child<QLabel>(QStringLiteral("img_33"))->pixmap().isNull());
        QVERIFY(f.window->windowTitle().startsWith(QStringLiteral("ダイエットプラン  Ver.")));
        QVERIFY(!f.child<QLabel>(QStringLiteral("picGraph"))->pixmap().isNull());
        // The focus goes to the first minutes box.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(f.minutes(0)), 5000);
        // When NEMLO_TEST_PICTURES names a folder, the window is kept there to be looked at.
        const QByteArray keep = qgetenv("NEMLO_TEST_PICTURES");
        if (!keep.isEmpty()) QVERIFY(f.window->grab().save(QString::fromLocal8Bit(keep) + "/diet-plan.png"));
    }

    void testChangingTheWeightUpdatesTheFiguresAndSaves()
    {
        PlanWindow f;
        f.open();
        // The redraw count is taken before the change, so a rise proves the change asked for a
        // full redraw.
        const int redraws = f.dispAllxRequests;
        f.type(f.input(1), QStringLiteral("70"));
        // Return in the weight box sends the focus on to the age box, input 2.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.input(2)));
        QCOMPARE(f.sys("Profile"), std::string("160,70,40,0,50,,3,0,2,"));
        QCOMPARE(f.text("lblBmr"), QStringLiteral("基礎代謝 %1").arg(defaultBmr(70)));
        // 70 / 1.6² = 27.34, shown as 27.3.
        QCOMPARE(f.text("lblBmi"), QStringLiteral("BMI 27.3"));
        // The target follows the new basal metabolism (diet mode 2, bedtime 3).
        const double bmr = defaultBmr(70);
        // Worked at the default BMR of 1153: upper = 1326 and lower = 1038, then 1038 + 288 / 2.4
        // = 1158, and 1158 × 1.02 = 1181.16, which rounds to 1181.
        const double upper = foundation::RoundEven(bmr * 1.15), lower = foundation::RoundEven(bmr * 0.9);
        const double target = foundation::RoundEven(foundation::RoundEven(lower + (upper - lower) / 2.4) * 1.02);
        QCOMPARE(f.text("lblTarget"), QStringLiteral("目標 %1kcal").arg(target));
        QCOMPARE(f.profile.energy.EnergyTargetValue, static_cast<std::int16_t>(target));
        QVERIFY(f.dispAllxRequests > redraws);

        // Closing writes Consumpt as the rounded BMR followed by ",0,0", with Work1 and Work2
        // holding only commas (24 and 16), since every minutes box is empty.
        f.window->close();
        QVERIFY(!f.window->isVisible());
        QCOMPARE(f.sys("Profile"), std::string("160,70,40,0,50,,3,0,2,"));
        QCOMPARE(f.sys("Consumpt"), foundation::FormatNumber(bmr, "0") + ",0,0");
        QCOMPARE(f.sys("Work1"), std::string(24, ','));
        QCOMPARE(f.sys("Work2"), std::string(16, ','));
        QVERIFY(!f.settings.GetWinText("DietPlan").empty());
    }

    // Each row names the input box, the text typed into it and the prompt that lblSys must show.
    void testValuesOutOfRangeOnlyPrompt_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("height 59") << 0 << QStringLiteral("59") << QStringLiteral("身長を入力してください。");
        QTest::newRow("height as text") << 0 << QStringLiteral("abc") << QStringLiteral("身長を入力してください。");
        QTest::newRow("full-width digits") << 0 << QStringLiteral("１７０") << QStringLiteral("身長を入力してください。");
        QTest::newRow("blank weight") << 1 << QStringLiteral(" ") << QStringLiteral("体重を入力してください。");
        QTest::newRow("comma in the age") << 2 << QStringLiteral("0,40") << QStringLiteral("年齢を入力してください。");
        QTest::newRow("age 120") << 2 << QStringLiteral("120") << QStringLiteral("年齢を入力してください。");
        QTest::newRow("huge target") << 3 << QStringLiteral("1e999") << QStringLiteral("目標体重を入力してください。");
    }

    // A bad value only changes lblSys. BMI, BMR and the stored Profile all keep their earlier
    // values.
    void testValuesOutOfRangeOnlyPrompt()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, prompt);
        PlanWindow f;
        f.open();
        const std::string profile = f.sys("Profile");
        const QString bmi = f.text("lblBmi"), bmr = f.text("lblBmr");
        f.type(f.input(box), typed);
        QCOMPARE(f.text("lblSys"), prompt);
        QCOMPARE(f.text("lblBmi"), bmi);
        QCOMPARE(f.text("lblBmr"), bmr);
        QCOMPARE(f.sys("Profile"), profile);
        // Closing does not store the bad value either.
        f.dialogs.answers = {true};
        f.window->close();
        QCOMPARE(f.sys("Profile"), profile);
        // No row, 1e999 included, may leave BmrDay infinite or not positive.
        QVERIFY(std::isfinite(f.profile.energy.BmrDay) && f.profile.energy.BmrDay > 0);
    }

    void testMinutesOfJoggingRaiseTheDailyConsumption()
    {
        PlanWindow f;
        f.open();
        const double hourly = f.profile.energy.UserHourlyBmr;
        f.minutes(33)->setFocus();
        // keyClicks with no Return is enough, because the daily use follows each keystroke.
        QTest::keyClicks(f.minutes(33), QStringLiteral("30"));
        // Box 33 costs 7 times the hourly BMR for the time. At an hourly 49.7 kcal, 7 × 30 / 60 ×
        // 49.7 = 173.95, which rounds to 174.
        const double kcal = foundation::RoundEven(7 * 30 / 60.0 * hourly);
        QCOMPARE(f.text("lblWork"), QStringLiteral("日常消費 %1").arg(kcal));
        QCOMPARE(f.sys("Consumpt"), "1153,0," + foundation::FormatNumber(kcal, "0"));
        // Work1 holds boxes 0 to 23 and Work2 boxes 24 to 39, so box 33 is field 9 of Work2.
        QCOMPARE(f.sys("Work2"), std::string(",,,,,,,,,30,,,,,,,"));
        QCOMPARE(f.sys("Daily"), std::string("0"));
        // PAL is (BMR + activity kcal) / BMR with two decimals; with 174 that is 1327 / 1153 =
        // 1.15.
        QCOMPARE(f.sys("PAL"), foundation::FormatNumber((1153 + kcal) / 1153, "0.00"));
        // The tooltip of its picture gives the energy of the minutes.
        QCOMPARE(plan::ActivityTooltip(33, hourly, "30"), " " + foundation::FormatNumber(kcal, "0") + "Kcal");

        // Enter and the arrows move between the boxes; the last one keeps the focus.
        f.minutes(38)->setFocus();
        // Return moves from box 38 to 39. Box 39 is the last, so Return keeps the focus there,
        // while Left goes back to 38.
        QTest::keyClick(f.minutes(38), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.minutes(39)));
        QTest::keyClick(f.minutes(39), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.minutes(39)));
        QTest::keyClick(f.minutes(39), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.minutes(38)));
        QCOMPARE(f.minutes(38)->text(), QString());
    }

    void testChoosingMaleResetsThePregnancy()
    {
        PlanWindow f;
        // The eighth Profile field, 2, preselects pregnancy entry 2.
        f.settings.PutSys("Profile", "160,55,30,0,50,,3,2,2,");
        f.open();
        auto* pregnancy = f.child<QComboBox>(QStringLiteral("cboLife_1"));
        QCOMPARE(pregnancy->currentIndex(), 2);
        // Choosing male sets the pregnancy list to entry 0 and disables it. It also stores 1 in
        // the fourth field and 0 in the eighth.
        QTest::mouseClick(f.child<QRadioButton>(QStringLiteral("optSex_0")), Qt::LeftButton);
        QCOMPARE(pregnancy->currentIndex(), 0);
        QVERIFY(!pregnancy->isEnabled());
        QCOMPARE(f.sys("Profile"), std::string("160,55,30,1,50,,3,0,2,"));
        // A click on the picture goes back to female, with the list enabled again.
        QTest::mouseClick(f.child<QLabel>(QStringLiteral("imgSex")), Qt::LeftButton);
        QVERIFY(pregnancy->isEnabled());
        QCOMPARE(f.sys("Profile"), std::string("160,55,30,0,50,,3,0,2,"));
    }

    // The minutes are typed before the target is emptied, which shows the activities are saved
    // even when the close is refused.
    void testClosingWithAnEmptyTargetAsks()
    {
        PlanWindow f;
        f.open();
        f.minutes(0)->setFocus();
        QTest::keyClicks(f.minutes(0), QStringLiteral("20"));
        f.type(f.input(3), QString());
        f.dialogs.answers = {false};
        // With No, the close shows the missing-target message and then the question, and the
        // window stays open.
        f.window->close();
        QCOMPARE(f.dialogs.messages, std::vector<std::string>{"目標体重が入力されていません。"});
        QCOMPARE(f.dialogs.questions.back(), std::string("入力されていない項目があります。このまま終了しますか？"));
        QVERIFY(f.window->isVisible());
        // The activities have been saved all the same; the stored profile keeps its target.
        QCOMPARE(f.sys("Work1").substr(0, 3), std::string("20,"));
        QCOMPARE(f.sys("Profile"), std::string("160,55,40,0,50,,3,0,2,"));
        f.dialogs.answers = {true};
        f.window->close();
        QVERIFY(!f.window->isVisible());
    }

    // Stored Work strings with fewer fields fill boxes from the first one, and any box without a
    // field stays empty.
    void testWorkWithFewerPiecesFillsTheFirstBoxes()
    {
        PlanWindow f;
        f.settings.PutSys("Work1", "10,20,");
        f.settings.PutSys("Work2", ",,,,,,,,,45,");
        f.open();
        QCOMPARE(f.minutes(0)->text(), QStringLiteral("10"));
        QCOMPARE(f.minutes(1)->text(), QStringLiteral("20"));
        QCOMPARE(f.minutes(2)->text(), QString());
        QCOMPARE(f.minutes(33)->text(), QStringLiteral("45"));
        QVERIFY(f.text("lblWork").startsWith(QStringLiteral("日常消費 ")));
        // A box that holds minutes has a white base; an empty one does not.
        QVERIFY(f.minutes(33)->palette().color(QPalette::Base) == QColor(Qt::white));
        QVERIFY(f.minutes(34)->palette().color(QPalette::Base) != QColor(Qt::white));
    }
};

QTEST_MAIN(TestFrmDietPlan)
#include "TestFrmDietPlan.moc"
