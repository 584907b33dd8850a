/*
 * Checks the main window's commands that open the weight graph, the exercise window and the diet
 * plan: their menu entries and keys, the refusal of exercise for a future day, and what each
 * dialog leaves in the day file and the settings. Each modal window is driven through OnModal,
 * whose polling timer is started before the command. It acts only once the window is shown, inside
 * that window's own modal loop. Each test builds its own fixture.
 */
#include <QLineEdit>
#include <QtTest>

#include "MainWindowFixture.h"
#include "ui/plan/frmDietPlan.h"
#include "ui/plan/frmExw.h"
#include "ui/weight/frmWtGraph.h"

using testsupport::MainWindowFixture;

namespace {

// Runs `act` on a window of type W once it is shown modally, as a user
// would; the returned flag tells whether it ran. Watching ends after 3 s, or
// when the test lets go of the flag.
template <typename W>
std::shared_ptr<bool> OnModal(std::function<void(W*)> act)
{
    auto ran = std::make_shared<bool>(false);
    // The timer holds only a weak reference, so when the test drops the returned flag the next
    // tick stops the timer.
    std::weak_ptr<bool> watch = ran;
    // The timer has no parent and removes itself with deleteLater on each path that stops it.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // 300 ticks of 10 ms make the 3 s limit.
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, watch, act, ticks] {
        std::shared_ptr<bool> flag = watch.lock();
        if (!flag || ++*ticks > 300) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) return;
        // Stopping before act keeps act to a single run, even if act enters an event loop of its
        // own.
        timer->stop();
        timer->deleteLater();
        // Lets pending show and layout events finish before act touches the window's children.
        QCoreApplication::processEvents();
        *flag = true;
        act(window);
    });
    timer->start();
    return ran;
}

void copyExerciseList(const MainWindowFixture& f)
{
    // With default options copy_file reports an error if Exw.txt is already in tmp, which with the
    // std::filesystem overload used here is thrown as filesystem_error.
    std::filesystem::copy_file(std::filesystem::path(NEMLO_SHIP_DIR) / "Exw.txt", f.tmp / "Exw.txt");
}

}  // namespace

class TestPlanCommands final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The three tool entries must be present and enabled. The hidden option entries must carry the
    // shortcuts F7, F8 and F9.
    void testMenuEntriesAreEnabledAndCarryTheKeys()
    {
        MainWindowFixture f;
        f.load();
        for (const char* name : {"mnuT_wtgraph", "mnuT_exw", "mnuT_dietplan"}) {
            auto* action = f.window->findChild<QAction*>(QString::fromLatin1(name));
            QVERIFY2(action && action->isEnabled(), name);
        }
        // The options menu's hidden entries carry the keys F7, F8 and F9.
        const std::pair<const char*, Qt::Key> keys[] = {
            {"mnuOptWtgraph", Qt::Key_F7}, {"mnuOptExw", Qt::Key_F8}, {"mnuOptDietplan", Qt::Key_F9}};
        for (const auto& [name, key] : keys)
            QCOMPARE(f.window->findChild<QAction*>(QString::fromLatin1(name))->shortcut(), QKeySequence(key));
    }

    // Rows for the three ways to open the graph: 0 the menu entry, 1 the F7 key, 2 the tool icon
    // imgTool_3.
    void testWeightGraphOpens_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("menu") << 0;
        QTest::newRow("F7") << 1;
        QTest::newRow("tool icon") << 2;
    }

    void testWeightGraphOpens()
    {
        QFETCH(int, how);
        MainWindowFixture f;
        f.load();
        auto ran = OnModal<ui::frmWtGraph>([](ui::frmWtGraph* graph) {
            // The graph gathers its data after it is shown, so the test waits up to 3 s before
            // reading the single record.
            QTRY_VERIFY_WITH_TIMEOUT(graph->Gathered(), 3000);
            QCOMPARE(graph->Data().Records.size(), std::size_t(1));
            QTest::keyClick(graph, Qt::Key_Escape);
        });
        if (how == 0) f.window->findChild<QAction*>(QStringLiteral("mnuT_wtgraph"))->trigger();
        else if (how == 1) f.key(Qt::Key_F7);
        else MainWindowFixture::click(f.child<QLabel>(QStringLiteral("imgTool_3")));
        QVERIFY(*ran);
        // Once the graph is closed, WtZone is written to the settings and the main window is ready
        // again.
        QVERIFY(!f.settings.GetSysText("WtZone").empty());
        QVERIFY(f.window->MainReady);
    }

    void testExerciseForADayAfterTodayIsRefused()
    {
        MainWindowFixture f;
        f.load();
        // Tomorrow is shown, so ExerciseCommand must refuse. The window never opens, and the
        // refusal is both spoken and shown on the status line.
        f.shown.SetShownDate(testsupport::Today() + 1);
        f.shown.Load();
        auto ran = OnModal<ui::frmExw>([](ui::frmExw* w) { w->close(); });
        f.window->ExerciseCommand();
        QVERIFY(!*ran);
        QCOMPARE(f.speech.spoken.back(), std::string("明日の運動は入力できません。"));
        QCOMPARE(f.status(), QStringLiteral("明日の運動は入力できません。"));
    }

    void testF10BooksAStepExerciseIntoToday()
    {
        MainWindowFixture f;
        copyExerciseList(f);
        f.load();
        auto ran = OnModal<ui::frmExw>([](ui::frmExw* w) {
            // F10 opens the window with item 6 selected. The time and the 20 minutes are entered,
            // Return books them, and Esc closes.
            QTRY_COMPARE_WITH_TIMEOUT(w->Selected(), 6, 3000);  // 踏み台昇降
            auto* clock = w->findChild<QLineEdit*>(QStringLiteral("txtClock"));
            auto* minutes = w->findChild<QLineEdit*>(QStringLiteral("txtMinutes"));
            clock->setText(QStringLiteral("07:20"));
            QTest::keyClicks(minutes, QStringLiteral("20"));
            QTest::keyClick(minutes, Qt::Key_Return);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        f.key(Qt::Key_F10);
        QVERIFY(*ran);
        const meals::DayRecord saved = f.day();
        bool booked = false;
        for (const meals::AnalyzerPoint& p : saved.Points)
            booked = booked || (p.ExerciseText.rfind("踏み台昇降,20,", 0) == 0 && p.Exw > 0);
        QVERIFY(booked);
        QVERIFY(f.shown.Day().ExerciseTotal > 0);
    }

    void testDietPlanChangesTheTargetOfTheMainWindow()
    {
        MainWindowFixture f;
        f.load();
        const std::int16_t before = f.shared.profile.energy.EnergyTargetValue;
        // The fixture's profile gives a target of 1181 before the plan is changed.
        QCOMPARE(before, std::int16_t(1181));
        auto ran = OnModal<ui::frmDietPlan>([](ui::frmDietPlan* plan) {
            auto* weight = plan->findChild<QLineEdit*>(QStringLiteral("txtInput_1"));
            weight->setFocus();
            // Focus and selectAll make the typed 70 replace the old value rather than add to it.
            weight->selectAll();
            QTest::keyClicks(weight, QStringLiteral("70"));
            QTest::keyClick(weight, Qt::Key_Return);
            QTest::keyClick(plan, Qt::Key_Escape);
        });
        f.key(Qt::Key_F9);
        QVERIFY(*ran);
        // The new weight of 70 is stored in Profile, the target rises above 1181, and Consumpt is
        // written.
        QCOMPARE(f.settings.GetSysText("Profile"), std::string("160,70,40,0,50,,3,0,2,"));
        QVERIFY(f.shared.profile.energy.EnergyTargetValue > before);
        QVERIFY(!f.settings.GetSysText("Consumpt").empty());
    }
};

QTEST_MAIN(TestPlanCommands)
#include "TestPlanCommands.moc"
