// The main window's weigh-in: its once-a-day opening at start-up (also on the
// very first start), 起床 / F2 / the tool icon, what the status line says
// afterwards, Space without a wake-up time; and the glycogen and blood-sugar
// curves in the side panels.

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "MainWindowFixture.h"
#include "analyzer/GlycogenGraph.h"
#include "platform/Fonts.h"
#include "platform/QtText.h"
#include "ui/weight/frmWakeup.h"

using namespace foundation;
using testsupport::MainWindowFixture;
using testsupport::Today;

namespace {

constexpr int kEatingOut = 14;

// Today's record woken at 06:30 with the wake-up point and a breakfast of
// 60 g net carbohydrate booked at 07:00.
void WriteBookedDay(const std::filesystem::path& data)
{
    meals::DayRecord record;
    record.DayWeight = 60;
    record.WakeTime = Today() + TimeFromHms(6, 30);
    meals::AnalyzerPoint wake, breakfast;
    wake.Time = record.WakeTime;
    breakfast.Time = Today() + TimeFromHms(7, 0);
    breakfast.Intake = 300;
    breakfast.NetCarbs = 60;
    record.Points = {wake, breakfast};
    record.Slots[0].FoodName = "ごはん";
    record.Slots[0].Group = 9;
    record.Slots[0].Amount = "1";
    record.Slots[0].Nutrients[catalogue::kEnergy] = 300;
    record.Slots[0].Nutrients[catalogue::kCarbohydrate] = 60;
    std::filesystem::create_directories(data);
    WriteFileAtomically(meals::DayFilePath(data, Today()), meals::DayRecordBytes(record, {}));
}

// Counts the weigh-in's openings instead of showing it.
struct CountedWakeup {
    int opened = 0;
    std::function<void(foundation::OleDate)> showDay;
    void attach(MainWindowFixture& f)
    {
        f.services.showWakeup = [this](QWidget*, const std::function<void(foundation::OleDate)>& show) {
            ++opened;
            showDay = show;
        };
        f.window = std::make_unique<ui::frmMain>(f.services);
    }
};

// Runs `act` on the weigh-in window once it is up (at most 3 s of polling).
std::shared_ptr<bool> OnWakeup(std::function<void(ui::frmWakeup*)> act)
{
    auto ran = std::make_shared<bool>(false);
    std::weak_ptr<bool> watch = ran;
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, watch, act, ticks] {
        std::shared_ptr<bool> flag = watch.lock();
        if (!flag || ++*ticks > 300) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        auto* w = qobject_cast<ui::frmWakeup*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        QCoreApplication::processEvents();
        *flag = true;
        act(w);
    });
    timer->start();
    return ran;
}

QColor statusColour(MainWindowFixture& f)
{
    return f.child<QLabel>(QStringLiteral("lblSys"))->palette().color(QPalette::WindowText);
}

}  // namespace

class TestWakeupAndCurves final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::SetupJapaneseFonts(); }

    void testOpensOnceADayAtStartAlsoOnTheFirstStart()
    {
        {
            // A fresh program folder: no record, no settings yet.
            MainWindowFixture f({kEatingOut}, false);
            std::filesystem::remove(f.folder.settingsFile);
            CountedWakeup wakeup;
            wakeup.attach(f);
            f.load();
            QCOMPARE(wakeup.opened, 1);
            // Closed without a wake-up time: the status line says what to do.
            QCOMPARE(f.status(), QString::fromUtf8(ui::frmMain::kWakeTimeFirst));
            QCOMPARE(statusColour(f), QColor(255, 0, 0));
        }
        {
            // Today already weighed: not again.
            MainWindowFixture f;
            CountedWakeup wakeup;
            wakeup.attach(f);
            f.load();
            QCOMPARE(wakeup.opened, 0);
        }
    }

    void testWakeupCommandsOpenIt()
    {
        MainWindowFixture f;
        CountedWakeup wakeup;
        wakeup.attach(f);
        f.load();
        QAction* menu = f.window->findChild<QAction*>(QStringLiteral("mnuT_wakeup"));
        QVERIFY(menu && menu->isEnabled());
        menu->trigger();
        QCOMPARE(wakeup.opened, 1);
        f.key(Qt::Key_F2);
        QCOMPARE(wakeup.opened, 2);
        f.click(f.child(QStringLiteral("imgTool_0")));
        QCOMPARE(wakeup.opened, 3);
        // A day picked in the weigh-in is shown behind it; closing it shows today again.
        f.key(Qt::Key_Left);
        QVERIFY(f.shown.ShownDate() < Today());
        f.key(Qt::Key_F2);
        QCOMPARE(f.shown.ShownDate(), Today());
    }

    void testTheWeighInSavesTheFirstDay()
    {
        MainWindowFixture f({kEatingOut}, false);
        f.services.showWakeup = [&f](QWidget* owner, const std::function<void(foundation::OleDate)>& showDay) {
            ui::WakeupHooks hooks{showDay, [](int) {}};
            ui::ShowWakeup(f.services, hooks, owner);
        };
        f.window = std::make_unique<ui::frmMain>(f.services);
        auto typed = OnWakeup([](ui::frmWakeup* w) {
            QLineEdit* weight = w->findChild<QLineEdit*>(QStringLiteral("txtInput_1"));
            QLineEdit* fat = w->findChild<QLineEdit*>(QStringLiteral("txtInput_2"));
            weight->setText(QStringLiteral("58.5"));
            fat->setText(QStringLiteral("22.5"));
            w->SaveEntry();
        });
        f.load();
        QVERIFY(*typed);
        const meals::DayRecord day = f.day();
        QCOMPARE(day.DayWeight, 58.5f);
        QCOMPARE(day.DayBodyFat, 22.5f);
        QVERIFY(SameMinute(day.WakeTime, Today() + TimeFromHms(7, 30)));
        QCOMPARE(day.Points.size(), size_t(1));
        // The day's (empty) totals replace the start-up time; no request for a wake-up time.
        QCOMPARE(f.status(), QString());
        QCOMPARE(f.shared.profile.profile.BodyWeight, 58.5f);

        // A tapped food is saved now that the day has a wake-up time.
        f.tap(0);
        QVERIFY(!f.day().Slots[0].IsFree());
    }

    void testSpaceWithoutAWakeUpTimeSaysWhatToDo()
    {
        MainWindowFixture f({kEatingOut}, false);
        f.load();
        f.tap(0);
        f.speech.spoken.clear();
        f.key(Qt::Key_Space);
        QCOMPARE(f.speech.spoken, (std::vector<std::string>{ui::frmMain::kWakeTimeFirst}));
        QVERIFY(!f.status().contains(QStringLiteral("InsertDA")));
        QVERIFY(f.shown.Day().Points.empty());
    }

    void testTheHelpGoesToItsOpener()
    {
        MainWindowFixture f;
        std::vector<std::filesystem::path> help;
        f.services.openHelp = [&](QWidget*, const std::filesystem::path& p) { help.push_back(p); };
        f.window = std::make_unique<ui::frmMain>(f.services);
        f.load();
        f.key(Qt::Key_F1);
        QCOMPARE(help, (std::vector<std::filesystem::path>{f.folder.File("help.mht")}));
    }

    void testTheCurvesAreDrawnInTwoSidePanels()
    {
        MainWindowFixture f({kEatingOut}, false);
        WriteBookedDay(f.data());
        // The glycogen on the fourth panel (as by default), the blood sugar on the seventh.
        f.settings.PutSys("Gadget", "0,1,2,3,4,5,6,7,");
        f.window = std::make_unique<ui::frmMain>(f.services);
        f.load();
        QWidget* glycogen = f.child(QStringLiteral("picGadget_3"));
        QWidget* bloodSugar = f.child(QStringLiteral("picGadget_6"));
        const QImage g = glycogen->grab().toImage();
        const QImage b = bloodSugar->grab().toImage();
        auto holds = [](const QImage& image, QRgb colour) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
            return false;
        };
        QVERIFY(holds(g, qRgb(192, 255, 192)));  // the band up to 30
        QVERIFY(holds(g, qRgb(255, 255, 0)));    // breakfast's bar
        QVERIFY(holds(g, qRgb(255, 0, 0)));      // its rise
        QVERIFY(holds(b, qRgb(255, 0, 0)));      // the rice's curve
        // The carry of the day was computed: 48 → 18 at 06:00, 15 at 07:00, up to 75.
        QVERIFY(f.shown.Day().GlycogenCarry > 0);

        // The time strip tells the moment under the pointer and books there.
        const int y = glycogen->height() - 8;
        MainWindowFixture::move(glycogen, QPoint(24, y), Qt::NoButton);
        QCOMPARE(f.status(), QStringLiteral("2024/1/5 6:00"));
        QCOMPARE(statusColour(f), QColor(0, 0, 255));
        f.shown.CurrentFood = nutrition::ComputePortion(f.shared.groups, "ざるそば", kEatingOut, "1").slot;
        f.window->MoveTapFood();
        f.speech.spoken.clear();
        const int x = static_cast<int>(24 + (glycogen->width() - 36) / 16.0 * 6);  // 12:00
        MainWindowFixture::click(glycogen, Qt::LeftButton, QPoint(x, y));
        QCOMPARE(f.speech.spoken, (std::vector<std::string>{"OK"}));
        const meals::DayRecord saved = f.day();
        QCOMPARE(saved.Points.size(), size_t(3));
        QCOMPARE(MinuteOfDay(saved.Points.back().Time) / 60, 12);
    }
};

QTEST_MAIN(TestWakeupAndCurves)
#include "TestWakeupAndCurves.moc"
