// Draws the main window with a day of meals into a PNG, for the README:
//
//   QT_QPA_PLATFORM=offscreen ./tests/ui/main/main_window_screenshot docs/screenshot.png
//       [cutter.png [detroit.png [gadget-list.png]]]
//
// The further paths also draw the portion cutter as it opens for a food, the
// Detroit diary grid and the gadget list.
//
// The window runs on a temporary program folder holding the whole shipped
// catalogue and three weeks of earlier days (foods, weights, exercise, a few
// diary lines, one day left out); breakfast, lunch and dinner of today are
// tapped from the palette, each booked with Space when it is eaten, and a few
// portions cut, as a user would.

#include <QApplication>
#include <QTimer>
#include <random>

#include "MainWindowFixture.h"
#include "nutrition/Portion.h"
#include "platform/Fonts.h"
#include "ui/diary/frmDetroit.h"
#include "ui/gadgets/frmGadget.h"

namespace {

// Three weeks before today: three meals of shipped foods a day, a weight
// going down slowly, a walk on some days and a diary line on others; the
// day eight days ago has no record.
void writeEarlierDays(testsupport::MainWindowFixture& f)
{
    const catalogue::FoodGroups groups(f.iconRoot());
    std::mt19937 random(20240105);
    const foundation::OleDate today = testsupport::Today();
    const char* diary[] = {"外食が続いた", "よく歩いた", "", "早寝", "", "体調よし", ""};
    for (int back = 21; back >= 1; --back) {
        if (back == 8) continue;
        const foundation::OleDate day = today - back;
        meals::DayRecord record;
        record.DayWeight = 61.1f - 0.045f * static_cast<float>(21 - back) + static_cast<float>(random() % 4) / 10.0f;
        record.WakeTime = day + foundation::TimeFromHms(6, 30, 1);
        const int menu[][2] = {{9, 2}, {0, 1}, {1, 0}, {14, 7}, {16, 3}, {12, 9}, {9, 0}, {3, 12}, {6, 4}, {17, 2}};
        int n = 0;
        for (const auto& [group, cell] : menu) {
            if (random() % 4 == 0) continue;
            const std::vector<std::string> names = groups.FoodNames(group);
            const std::string& name = names[(static_cast<size_t>(cell) + random() % 5) % names.size()];
            const int slot = (n < 3 ? 0 : n < 6 ? meals::kSlotsPerMeal : 2 * meals::kSlotsPerMeal) + n % 3;
            record.Slots[static_cast<size_t>(slot)] = nutrition::ComputePortion(groups, name, group, "1").slot;
            ++n;
        }
        meals::AnalyzerPoint breakfast;
        breakfast.Time = day + foundation::TimeFromHms(7, 15, 0);
        breakfast.Intake = 500;
        breakfast.NetCarbs = 70;
        record.Points.push_back(breakfast);
        if (back % 3 != 0) {
            meals::AnalyzerPoint walk;
            walk.Time = day + foundation::TimeFromHms(17, 30, 0);
            walk.Exw = 120 + static_cast<float>(random() % 150);
            walk.ExerciseText = "ウォーキング,40," + std::to_string(static_cast<int>(walk.Exw)) + ",";
            record.Points.push_back(walk);
        }
        record.ExerciseTotal = meals::ExerciseTotalOf(record.Points);
        record.DiaryText = diary[back % 7];
        foundation::WriteFileAtomically(meals::DayFilePath(f.data(), day), meals::DayRecordBytes(record, {}));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::SetupJapaneseFonts();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshot.png");

    std::vector<int> groups;
    for (int g = 0; g < 18; ++g) groups.push_back(g);
    testsupport::MainWindowFixture f({});
    for (int g : groups) testsupport::CopyShippedGroup(f.iconRoot(), g);
    writeEarlierDays(f);
    // The blood-sugar curve of the latest meal takes the seventh panel.
    f.settings.PutSys("Gadget", "0,1,2,3,4,5,6,7,");
    f.window = std::make_unique<ui::frmMain>(f.services);
    f.load();
    f.window->resize(1100, 720);
    QCoreApplication::processEvents();

    auto tapFrom = [&](int tab, std::initializer_list<int> cells) {
        f.click(f.child(QStringLiteral("lblTab_%1").arg(tab)));
        for (int c : cells) f.tap(c);
    };
    // The day's record holds the weigh-in's wake-up time (06:30); its first
    // booking starts the timeline there, as saving the weigh-in does.
    f.clock.Set(foundation::DateFromCivil({2024, 1, 5, 6, 31, 0}));
    f.key(Qt::Key_Space);
    f.clock.Set(foundation::DateFromCivil({2024, 1, 5, 7, 30, 0}));
    tapFrom(9, {2});          // 穀類
    tapFrom(0, {1});          // たまご
    tapFrom(1, {0});          // 牛乳
    tapFrom(8, {5, 20});      // 果物
    f.key(Qt::Key_Space);     // eaten now
    f.clock.Set(foundation::DateFromCivil({2024, 1, 5, 12, 15, 0}));
    tapFrom(14, {7});         // 外食
    tapFrom(16, {3});         // サラダ
    tapFrom(12, {9});         // 飲料
    f.key(Qt::Key_Space);
    f.clock.Set(foundation::DateFromCivil({2024, 1, 5, 18, 40, 0}));
    tapFrom(9, {0});
    tapFrom(3, {12});         // 魚介
    tapFrom(6, {4, 17, 30});  // 野菜
    tapFrom(17, {2});         // スープ
    f.key('h');
    tapFrom(10, {6});         // 調味料
    f.key(Qt::Key_Space);
    tapFrom(8, {});
    f.clock.Set(foundation::DateFromCivil({2024, 1, 5, 20, 30, 0}));
    f.press(f.img(14));       // a picked food: preview and mark
    f.move(f.sheet(1), {60, 150}, Qt::NoButton);
    f.window->DispAllx();     // the curves as they stand at 20:30, lunch's blood sugar

    QCoreApplication::processEvents();
    bool saved = f.window->grab().save(out);
    if (argc > 2) {
        const QString cutterOut = QString::fromLocal8Bit(argv[2]);
        auto ran = testsupport::OnCutter([&](ui::frmCut* cut) {
            saved = cut->grab().save(cutterOut) && saved;
            cut->reject();
        });
        f.click(f.pic(32), Qt::RightButton);
        saved = saved && *ran;
    }
    if (argc > 3) {
        const QString detroitOut = QString::fromLocal8Bit(argv[3]);
        bool grabbed = false;
        QTimer::singleShot(300, [&] {
            if (auto* grid = qobject_cast<ui::frmDetroit*>(QApplication::activeModalWidget())) {
                QCoreApplication::processEvents();
                grabbed = grid->grab().save(detroitOut);
                grid->close();
            }
        });
        QTimer::singleShot(5000, [] {  // never waits longer
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        f.window->DetroitCommand();
        saved = saved && grabbed;
    }
    if (argc > 4) {
        const QString listOut = QString::fromLocal8Bit(argv[4]);
        f.window->GadgetListCommand();
        auto* list = f.window->findChild<ui::frmGadget*>();
        bool grabbed = false;
        if (list) {
            list->resize(720, 520);
            QTest::qWait(200);
            grabbed = list->grab().save(listOut);
            list->close();
        }
        saved = saved && grabbed;
    }
    return saved ? 0 : 1;
}
