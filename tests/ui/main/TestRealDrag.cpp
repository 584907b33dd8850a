// Real drags under an X server: the window system runs the drag and delivers
// the drop to the widget under the pointer, which the offscreen tests cannot
// show. Run by ctest under Xvfb; skipped on any other platform.

#include <QTest>
#include <QTimer>

#include "MainWindowFixture.h"
#include "platform/Fonts.h"

using testsupport::MainWindowFixture;

namespace {

// Presses on `from`, moves far enough to begin the drag and, inside the
// drag's own loop, moves to `to` and releases there.
void dragWithTheMouse(MainWindowFixture& f, QWidget* from, QWidget* to, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers = {})
{
    QWindow* window = f.window->windowHandle();
    const QPoint start = from->mapTo(f.window.get(), QPoint(16, 16));
    const QPoint end = to->mapTo(f.window.get(), QPoint(16, 16));
    QTimer::singleShot(100, f.window.get(), [=] {
        QTest::mouseMove(window, end - QPoint(5, 5));
        QTest::mouseMove(window, end);
        QTimer::singleShot(100, window, [=] { QTest::mouseRelease(window, button, modifiers, end); });
    });
    QTest::mousePress(window, button, modifiers, start);
    QTest::mouseMove(window, start + QPoint(20, 20));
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

        dragWithTheMouse(f, f.img(3), f.pic(20), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f.shown.Day().Slots[20].FoodName, name, 3000);
        QCOMPARE(f.day().Slots[20].FoodName, name);

        // Moved from lunch to dinner.
        dragWithTheMouse(f, f.pic(20), f.pic(33), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f.shown.Day().Slots[33].FoodName, name, 3000);
        QVERIFY(f.shown.Day().Slots[20].IsFree());
        QVERIFY(f.day().Slots[20].IsFree());
        QCOMPARE(f.day().Slots[33].FoodName, name);

        // Copied with the right button.
        dragWithTheMouse(f, f.pic(33), f.pic(2), Qt::RightButton);
        QTRY_COMPARE_WITH_TIMEOUT(f.shown.Day().Slots[2].FoodName, name, 3000);
        QCOMPARE(f.day().Slots[33].FoodName, name);
        QCOMPARE(f.day().Slots[2].FoodName, name);
    }
};

QTEST_MAIN(TestRealDrag)
#include "TestRealDrag.moc"
