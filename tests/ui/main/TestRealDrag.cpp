// Real drags under an X server: the window system runs the drag and delivers
// the drop to the widget under the pointer, which the offscreen tests cannot
// show. Run by ctest under Xvfb; skipped on any other platform.

#include <QDrag>
#include <QTest>
#include <QTimer>

#include "MainWindowFixture.h"
#include "platform/Fonts.h"

using testsupport::MainWindowFixture;

namespace {

// Presses on `from` and moves far enough to begin the drag. Only once the
// window has started its drag loop does the pointer move to `to` and release
// there (a release that came earlier would leave the drag waiting for one
// forever). A drag still running after 200 ticks of 50 ms is cancelled, so
// the test fails instead of hanging. False when no drag began.
bool dragWithTheMouse(MainWindowFixture& f, QWidget* from, QWidget* to, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers = {})
{
    QWindow* window = f.window->windowHandle();
    const QPoint start = from->mapTo(f.window.get(), QPoint(16, 16));
    const QPoint end = to->mapTo(f.window.get(), QPoint(16, 16));
    bool started = false;
    QObject guard;  // ends the ticks with the drag
    QTimer ticks(&guard);
    ticks.setInterval(50);
    int tick = 0;
    QObject::connect(&ticks, &QTimer::timeout, &guard, [&] {
        // These run inside the drag's own event loop.
        ++tick;
        if (tick == 1) {
            QTest::mouseMove(window, end - QPoint(5, 5));
            QTest::mouseMove(window, end);
        } else if (tick < 200) {
            // Again only if the drag did not take the first release.
            QTest::mouseRelease(window, button, modifiers, end);
        } else {
            QDrag::cancel();
        }
    });
    const QMetaObject::Connection connection =
        QObject::connect(f.window.get(), &ui::frmMain::dragStarted, &guard, [&] {
            started = true;
            ticks.start();
        });
    QTest::mousePress(window, button, modifiers, start);
    // Returns when the drag has ended.
    QTest::mouseMove(window, start + QPoint(20, 20));
    QObject::disconnect(connection);
    ticks.stop();
    return started;
}

}  // namespace

class TestRealDrag final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("needs an X server");
        platform::SetupJapaneseFonts();
    }

    void testFoodsDraggedWithTheMouse()
    {
        MainWindowFixture f;
        f.load();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const std::string name = f.palette().FoodAt(3);

        QVERIFY(dragWithTheMouse(f, f.img(3), f.pic(20), Qt::LeftButton));
        QTRY_COMPARE_WITH_TIMEOUT(f.shown.Day().Slots[20].FoodName, name, 3000);
        QCOMPARE(f.day().Slots[20].FoodName, name);

        // Moved from lunch to dinner.
        QVERIFY(dragWithTheMouse(f, f.pic(20), f.pic(33), Qt::LeftButton));
        QTRY_COMPARE_WITH_TIMEOUT(f.shown.Day().Slots[33].FoodName, name, 3000);
        QVERIFY(f.shown.Day().Slots[20].IsFree());
        QVERIFY(f.day().Slots[20].IsFree());
        QCOMPARE(f.day().Slots[33].FoodName, name);

        // Copied with the right button.
        QVERIFY(dragWithTheMouse(f, f.pic(33), f.pic(2), Qt::RightButton));
        QTRY_COMPARE_WITH_TIMEOUT(f.shown.Day().Slots[2].FoodName, name, 3000);
        QCOMPARE(f.day().Slots[33].FoodName, name);
        QCOMPARE(f.day().Slots[2].FoodName, name);
    }
};

QTEST_MAIN(TestRealDrag)
#include "TestRealDrag.moc"
