/*
 * Tests the gadget panels and the gadget list window by sending Qt mouse, drop and key events
 * straight to their widgets. The Panels fixture puts eight GadgetBox widgets in a window and gives
 * GadgetPanels hooks that count gatherings, keep the last status text and append each command to
 * `calls`, so a test reads back what a click or drop asked for. Settings live in a temporary
 * folder, so the "Gadget" entry starts unset on each test. The last test builds a frmGadget on a
 * prepared program folder and steps it through days with the arrow keys.
 */
#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QtTest>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "foundation/ProgramFolder.h"
#include "meals/DayRecordFile.h"
#include "platform/Fonts.h"
#include "ui/gadgets/GadgetPanels.h"
#include "ui/gadgets/frmGadget.h"

using foundation::DateFromYmd;
using foundation::OleDate;
using namespace gadgets;

namespace {

// A fixed day keeps the gathered context and the times from timeAtX the same on every run; it
// shows as "2024/5/20" in the status text.
const OleDate kToday = DateFromYmd(2024, 5, 20);

// The held buttons are NoButton on a release and the button itself otherwise, as a real press and
// release pair carries them; sendEvent delivers at once, so effects can be checked on the next
// line.
void send(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The enter event goes first, as the window system sends it, then the drop at the same point; the
// kind travels as text under the gadget mime type.
void dropKind(QWidget* target, const QByteArray& kind)
{
    QMimeData data;
    data.setData(ui::GadgetBox::GadgetMimeType, kind);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// Eight panels in a window, with hooks that note what they were asked.
struct Panels {
    testsupport::TempFolder tmp;
    foundation::Settings settings{tmp / "Nemlo.ini"};
    QWidget window;
    // The boxes are children of `window`, which deletes them; the array only holds the pointers.
    std::array<ui::GadgetBox*, kPanelCount> boxes{};
    std::vector<std::string> calls;
    std::string status;
    int gathered = 0;
    // Declared last, so it is destroyed first, before the window and boxes it refers to.
    std::unique_ptr<ui::GadgetPanels> panels;

    Panels()
    {
        window.resize(400, 800);
        for (int i = 0; i < kPanelCount; ++i) {
            boxes[static_cast<size_t>(i)] = new ui::GadgetBox(&window);
            boxes[static_cast<size_t>(i)]->setGeometry(0, i * 100, 200, 96);
        }
        ui::GadgetPanelHooks h;
        // Each call is counted, so a test can check that one gathering serves all eight panels.
        h.gather = [this] {
            ++gathered;
            GadgetContext c;
            c.Today = c.ShownDate = kToday;
            return c;
        };
        h.setStatus = [this](const std::string& t, int) { status = t; };
        h.adviceText = [] { return std::string("たいへん良い食事です"); };
        h.speak = [this](const std::string& t) { calls.push_back("speak " + t); };
        h.recordNow = [this] { calls.push_back("now"); };
        h.recordAt = [this](OleDate t) { calls.push_back("at " + foundation::FormatDate(t, "h:nn")); };
        h.removeLastPoint = [this] { calls.push_back("remove"); };
        // The first argument is ignored and x counts minutes after 06:00 of kToday: x = 120 gives
        // 08:00, which the click test expects as "at 8:00", and x = 60 gives the 7:00 the
        // mouse-move test expects.
        h.timeAtX = [](int, double x) { return std::optional<OleDate>(kToday + foundation::TimeFromHms(6, 0) + x / 1440); };
        h.askCarboUnit = [this] {
            calls.push_back("carbo");
            return true;
        };
        h.openRanking = [this](int n) { calls.push_back("ranking " + std::to_string(n)); };
        h.openWeightGraph = [this] { calls.push_back("weight graph"); };
        h.openGadgetList = [this] { calls.push_back("gadget list"); };
        // Redrawing through `panels` lets a drop show its new kind at once; `panels` is set before
        // any hook can fire.
        h.redrawDay = [this] {
            calls.push_back("redraw");
            panels->Redraw();
        };
        panels = std::make_unique<ui::GadgetPanels>(settings, boxes, h);
    }
    void click(int panel, QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(boxes[static_cast<size_t>(panel)], QEvent::MouseButtonPress, at, button);
        send(boxes[static_cast<size_t>(panel)], QEvent::MouseButtonRelease, at, button);
    }
};

}  // namespace

class TestGadgetWindows final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::SetupJapaneseFonts(); }

    void testPanelsDrawTheSettingsKinds()
    {
        Panels p;
        p.panels->Redraw();
        QCOMPARE(p.gathered, 1);  // one gathering for all eight
        for (int i = 0; i < kPanelCount; ++i) QCOMPARE(p.boxes[static_cast<size_t>(i)]->Kind(), kDefaultPanelKinds[static_cast<size_t>(i)]);
        QVERIFY(p.boxes[6]->toolTip().startsWith(QStringLiteral("炭水化物")));
        // The next Redraw reads this entry, so box 0 then shows kind 8.
        p.settings.PutSys("Gadget", "8,9,10,11,12,13,14,15,");
        p.panels->Redraw();
        QCOMPARE(p.boxes[0]->Kind(), 8);
        p.panels->RedrawKind(kBloodSugar);  // shown nowhere: nothing gathered
        QCOMPARE(p.gathered, 2);
        // With drawing off, Redraw gathers nothing and the count stays at 2.
        p.panels->SetDrawing(false);
        p.panels->Redraw();
        QCOMPARE(p.gathered, 2);
    }

    void testADropStoresTheSettingAndSwapsARepeat()
    {
        Panels p;
        // The entry holds eight comma-terminated kinds; dropping 12 on box 6 replaces only the
        // seventh and redraws once.
        dropKind(p.boxes[6], "12");
        QCOMPARE(p.settings.GetSysText("Gadget"), std::string("0,1,2,3,4,5,12,7,"));
        QCOMPARE(p.calls, std::vector<std::string>{"redraw"});
        QCOMPARE(p.boxes[6]->Kind(), kWaterHistory);
        // Kind 4 already shows in box 4, so the two swap: box 0 takes 4 and box 4 takes the 0 that
        // box 0 held.
        dropKind(p.boxes[0], "4");
        QCOMPARE(p.settings.GetSysText("Gadget"), std::string("4,1,2,3,0,5,12,7,"));
        // Not a gadget: nothing.
        dropKind(p.boxes[0], "x");
        // Out of range, like the non-number before it, so the entry stays as it was.
        dropKind(p.boxes[0], "16");
        QCOMPARE(p.settings.GetSysText("Gadget"), std::string("4,1,2,3,0,5,12,7,"));
    }

    void testClicksRunThePanelsCommands()
    {
        Panels p;
        p.panels->Redraw();
        p.click(7, {50, 50});                    // forecast
        p.click(6, {50, 50});                    // carbohydrate history
        p.click(4, {50, 50});                    // stars
        p.click(2, {50, 50});                    // carbohydrate count, left: nothing
        p.click(2, {50, 50}, Qt::RightButton);   // right: the ratio
        p.click(3, {50, 30});                    // glycogen above the strip
        p.click(3, {120, 90});                   // in the time strip
        p.click(3, {50, 30}, Qt::RightButton);
        p.click(5, {50, 50});                    // day review: nothing
        p.click(0, {100, 48});                   // radar centre: no label
        // Only clicks that ran a command appear; "redraw" follows "carbo" because askCarboUnit
        // answers true.
        const std::vector<std::string> expected = {"weight graph", "gadget list", "speak たいへん良い食事です",
                                                   "carbo",        "redraw",      "now",
                                                   "at 8:00",      "remove"};
        QCOMPARE(p.calls, expected);

        // A radar label opens the ranking with its nutrient.
        p.calls.clear();
        // For each of the 11 nutrients, the first pixel of the 200 x 96 box that RadarNutrientAt
        // gives to it is clicked; each click adds one "ranking n" call, ending with nutrient 10.
        for (int n = 0; n < 11; ++n) {
            const QPointF hit = [&] {
                for (int y = 0; y < 96; ++y)
                    for (int x = 0; x < 200; ++x)
                        if (RadarNutrientAt(200, 96, x, y, 15) == n) return QPointF(x, y);
                return QPointF(-1, -1);
            }();
            // A nutrient without any hit area fails here, not later as a missing call.
            QVERIFY(hit.x() >= 0);
            p.click(0, hit);
        }
        QCOMPARE(p.calls.size(), size_t(11));
        QCOMPARE(p.calls.back(), std::string("ranking 10"));
    }

    void testMovingTheMouseShowsTheirTexts()
    {
        Panels p;
        p.panels->Redraw();
        // The stars panel shows the advice text, the glycogen strip the time under the pointer (x
        // = 60 gives 7:00), and the radar away from a label clears the status.
        send(p.boxes[4], QEvent::MouseMove, {20, 20}, Qt::NoButton);
        QCOMPARE(p.status, std::string("たいへん良い食事です"));
        send(p.boxes[3], QEvent::MouseMove, {60, 90}, Qt::NoButton);
        QCOMPARE(p.status, std::string("2024/5/20 7:00"));
        send(p.boxes[0], QEvent::MouseMove, {20, 20}, Qt::NoButton);
        QCOMPARE(p.status, std::string());
    }

    void testGadgetListStepsThroughItsOwnDays()
    {
        testsupport::TempFolder tmp;
        foundation::ProgramFolder folder(tmp.path());
        folder.Prepare();
        foundation::Settings settings(folder.settingsFile);
        settings.PutSys("Profile", "160,55,40,0,50,,3,0,2,");
        // The clock stands at noon of kToday.
        foundation::ManualClock clock(kToday + 0.5);
        int curves = 0;
        // The window is not owned by the test: it deletes itself on close, which the QPointer
        // guard observes; the callback counts each curve it is asked to draw.
        auto* w = new ui::frmGadget(folder, settings, clock, kToday,
                                    [&](GadgetContext&, const meals::DayRecord&, foundation::OleDate) { ++curves; });
        QPointer<ui::frmGadget> guard(w);
        QSignalSpy closed(w, &ui::frmGadget::closed);
        w->resize(808, 416);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("2024/05/20"));
        QCOMPARE(w->Box(5)->geometry(), QRect(2 + 200, 2 + 100, 201, 101));  // column 1, row 1
        for (int n = 0; n < kGadgetKindCount; ++n) QCOMPARE(w->Box(n)->Kind(), n);
        const int drawnBefore = curves;
        // Right goes to the next day even past today; two Lefts then reach kToday - 1, and each of
        // the three steps draws one curve.
        QTest::keyClick(w, Qt::Key_Right);
        QCOMPARE(w->windowTitle(), QStringLiteral("2024/05/21"));
        QTest::keyClick(w, Qt::Key_Left);
        QTest::keyClick(w, Qt::Key_Left);
        QCOMPARE(w->ShownDate(), kToday - 1);
        QCOMPARE(curves, drawnBefore + 3);
        QTest::keyClick(w, Qt::Key_F4);  // F4 alone does not close
        QVERIFY(w->isVisible());
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 3000);  // deleted on close
        // Closing stores the window's placement under "wGadget".
        QVERIFY(!settings.GetWinText("wGadget").empty());
    }
};

QTEST_MAIN(TestGadgetWindows)
#include "TestGadgetWindows.moc"
