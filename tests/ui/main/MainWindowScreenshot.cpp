// Draws the main window with a day of meals into a PNG, for the README:
//
//   QT_QPA_PLATFORM=offscreen ./tests/ui/main/main_window_screenshot docs/screenshot.png [cutter.png]
//
// A second path also draws the portion cutter as it opens for a food.
//
// The window runs on a temporary program folder holding the whole shipped
// catalogue; breakfast, lunch and dinner are tapped from the palette, each
// booked with Space when it is eaten, and a few portions cut, as a user
// would. The picture is taken in the evening, so the side panels show the
// day's glycogen and the blood sugar after lunch.

#include <QApplication>
#include <QTimer>

#include "MainWindowFixture.h"
#include "platform/Fonts.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::SetupJapaneseFonts();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshot.png");

    std::vector<int> groups;
    for (int g = 0; g < 18; ++g) groups.push_back(g);
    testsupport::MainWindowFixture f({});
    for (int g : groups) testsupport::CopyShippedGroup(f.iconRoot(), g);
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
    return saved ? 0 : 1;
}
