// The side panels, the nutrient strip, the gadget list and the Detroit grid
// as parts of the main window.

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

#include "MainWindowFixture.h"
#include "gadgets/GadgetKinds.h"
#include "platform/Fonts.h"
#include "ui/catalogue/FoodFinder.h"
#include "ui/catalogue/frmRanking.h"
#include "ui/diary/frmDetroit.h"
#include "ui/gadgets/GadgetBox.h"
#include "ui/gadgets/GadgetPanels.h"
#include "ui/gadgets/frmGadget.h"

using testsupport::MainWindowFixture;
using testsupport::Today;
using namespace gadgets;

namespace {

// Panels are named picGadget_0 to picGadget_N-1, where N is kPanelCount.
ui::GadgetBox* panel(MainWindowFixture& f, int i)
{
    return f.child<ui::GadgetBox>(QStringLiteral("picGadget_%1").arg(i));
}

// Only a visible list counts, so a list that is hidden but not yet deleted reads as closed.
ui::frmGadget* gadgetList()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* list = qobject_cast<ui::frmGadget*>(w); list && list->isVisible()) return list;
    return nullptr;
}

// Only the low 24 bits are compared, so alpha is ignored: 0xFF00FFFF and 0x8000FFFF both match
// 0x00FFFF.
int countColour(const QPixmap& picture, QRgb colour)
{
    const QImage image = picture.toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
}

// Runs `act` on the Detroit grid once it is shown modally (bounded: 3 s).
std::shared_ptr<bool> OnDetroit(std::function<void(ui::frmDetroit*)> act)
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
        auto* grid = qobject_cast<ui::frmDetroit*>(QApplication::activeModalWidget());
        if (!grid || !grid->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        QCoreApplication::processEvents();
        *flag = true;
        act(grid);
    });
    timer->start();
    return ran;
}

// Sends a FocusIn event by hand, since setFocus alone may deliver no focus event when the window
// is not active. selectAll then makes the committed string replace the old text, as input from the
// input method would.
void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(box, &in);
    box->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

}  // namespace

class TestMainGadgets final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::SetupJapaneseFonts(); }

    // A tap must redraw every panel exactly once, turn cyan on the first panel, and fill the strip
    // labels lblGrd_13 to lblGrd_25 with the tapped portion's thirteen values. lblGrd_0 keeps its
    // caption.
    void testATapRedrawsThePanelsAndTheStrip()
    {
        MainWindowFixture f;
        f.load();
        std::array<long long, kPanelCount> before{};
        for (int i = 0; i < kPanelCount; ++i) {
            QCOMPARE(panel(f, i)->Kind(), kDefaultPanelKinds[static_cast<size_t>(i)]);
            before[static_cast<size_t>(i)] = panel(f, i)->DrawCount();
        }
        QCOMPARE(countColour(panel(f, 0)->Picture(), kChartCyan), 0);  // nothing eaten yet

        f.tap(0);
        for (int i = 0; i < kPanelCount; ++i) QCOMPARE(panel(f, i)->DrawCount(), before[static_cast<size_t>(i)] + 1);
        QVERIFY(countColour(panel(f, 0)->Picture(), kChartCyan) > 0);
        // The strip shows the tapped food's values.
        const std::string name = f.palette().FoodAt(0);
        const nutrition::PortionDisplay display = nutrition::ShowPortion(f.shared.groups, name, 14, "1");
        QCOMPARE(f.child<QLabel>(QStringLiteral("lblGrd_13"))->text().toStdString(), display.labels[0]);
        QCOMPARE(f.child<QLabel>(QStringLiteral("lblGrd_25"))->text().toStdString(), display.labels[12]);
        QCOMPARE(f.child<QLabel>(QStringLiteral("lblGrd_0"))->text(), QStringLiteral("ｶﾛﾘｰ"));

        // A day without food clears them.
        f.key(Qt::Key_Left);
        QCOMPARE(f.child<QLabel>(QStringLiteral("lblGrd_13"))->text(), QString());
        QCOMPARE(countColour(panel(f, 0)->Picture(), kChartCyan), 0);
    }

    void testPanelsShowTheSettingsKinds()
    {
        MainWindowFixture f;
        f.settings.PutSys("Gadget", "8,9,10,11,12,13,14,15,");
        f.load();
        QCOMPARE(panel(f, 0)->Kind(), kProteinHistory);
        QCOMPARE(panel(f, 7)->Kind(), kSaltHistory);
        // With only three entries in the list, panel 7 falls back to kWeightForecast once DispAllx
        // reads the setting again.
        f.settings.PutSys("Gadget", "8,8,8");
        f.window->DispAllx();
        QCOMPARE(panel(f, 7)->Kind(), kWeightForecast);
    }

    void testTheGadgetListRearrangesThePanels()
    {
        MainWindowFixture f;
        f.load();
        QVERIFY(!gadgetList());
        f.key(Qt::Key_F12);
        ui::frmGadget* list = gadgetList();
        QVERIFY(list);
        QCOMPARE(list->ShownDate(), Today());
        // Left in the list moves only the list's own day.
        QTest::keyClick(list, Qt::Key_Left);
        QCOMPARE(list->ShownDate(), Today() - 1);
        QCOMPARE(f.shown.ShownDate(), Today());  // the main window's day stays

        // The water history dragged onto panel 6.
        std::unique_ptr<QMimeData> data(ui::frmGadget::DragData(kWaterHistory));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel(f, 6), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel(f, 6), &drop);
        // Entry 6 of the gadget setting becomes 12, the stored number of kWaterHistory.
        QCOMPARE(f.settings.GetSysText("Gadget"), std::string("0,1,2,3,4,5,12,7,"));
        QCOMPARE(panel(f, 6)->Kind(), kWaterHistory);

        // A food dragged onto a panel is not a gadget.
        f.dropOn(panel(f, 5));
        QCOMPARE(f.settings.GetSysText("Gadget"), std::string("0,1,2,3,4,5,12,7,"));

        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!gadgetList(), 3000);
    }

    void testPanelClicks()
    {
        MainWindowFixture f;
        f.load();
        f.tap(0);
        // The stars speak the advice.
        f.click(panel(f, 4));
        QVERIFY(!f.speech.spoken.empty());
        QCOMPARE(f.speech.spoken.back(), f.window->Advice().text);
        // The carbohydrate count asks for the insulin ratio on a right click.
        f.dialogs.inputs = {std::string("12")};
        f.click(panel(f, 2), Qt::RightButton);
        QCOMPARE(f.settings.GetSysText("CarboUnit"), std::string("12"));
        // The forecast opens the weight graph.
        bool graphShown = false;
        // The click opens the graph modally and does not return until it closes. This queued check
        // therefore runs inside that modal loop, waits up to about 3 s for the graph, notes its
        // name and closes it.
        QTimer::singleShot(0, [&] {
            for (int i = 0; i < 300 && !QApplication::activeModalWidget(); ++i) QTest::qWait(10);
            if (QWidget* graph = QApplication::activeModalWidget()) {
                graphShown = graph->objectName() == QStringLiteral("frmWtGraph");
                graph->close();
            }
        });
        f.click(panel(f, 7));
        QVERIFY(graphShown);
        // A radar label opens the ranking of its nutrient.
        const QPoint label = [&] {
            // Scans the first panel pixel by pixel for a point where RadarNutrientAt reports
            // nutrient 3, which is the label that is clicked next.
            for (int y = 0; y < panel(f, 0)->height(); ++y)
                for (int x = 0; x < panel(f, 0)->width(); ++x)
                    if (RadarNutrientAt(panel(f, 0)->width(), panel(f, 0)->height(), x, y, 15) == 3) return QPoint(x, y);
            return QPoint(-1, -1);
        }();
        QVERIFY(label.x() >= 0);
        f.click(panel(f, 0), Qt::LeftButton, label);
        QVERIFY(f.window->Finder().Ranking() != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(f.window->Finder().Ranking()->isVisible(), 3000);
        QCOMPARE(f.window->Finder().Ranking()->eNo, 3);  // 糖質
        f.window->Finder().Ranking()->close();
        // The carbohydrate history opens the gadget list.
        f.click(panel(f, 6));
        QTRY_VERIFY_WITH_TIMEOUT(gadgetList() != nullptr, 3000);
        gadgetList()->close();
    }

    void testADiaryEditLandsInItsDayAndTheMainWindowReadsItsDayAgain()
    {
        MainWindowFixture f;
        for (int i = 1; i <= 4; ++i) testsupport::WriteDay(f.data(), Today() - i, 6, 61);
        f.load();
        f.tap(0);
        std::map<foundation::OleDate, std::string> before;
        for (int i = 0; i <= 4; ++i)
            before[Today() - i] = foundation::ReadFileBytes(meals::DayFilePath(f.data(), Today() - i)).value();

        // A box in the grid is named txtGrd_(column - 5 + 3*row), so columns 5 to 7 map to offsets
        // 0 to 2. For example, column 7 in row 10 gives txtGrd_32. The checks below tie row
        // count-3 to today and row count-5 to two days earlier.
        auto ran = OnDetroit([](ui::frmDetroit* grid) {
            const int count = grid->GridRowCount();
            auto box = [&](int column, int row) {
                return grid->findChild<QLineEdit*>(QStringLiteral("txtGrd_%1").arg(column - 5 + 3 * row));
            };
            typeInto(box(7, count - 3 - 2), QStringLiteral("二日前"));
            // Return after typing in column 7 enters the diary text, and then Escape closes the
            // grid.
            QTest::keyClick(box(7, count - 3 - 2), Qt::Key_Return);
            typeInto(box(5, count - 3), QStringLiteral("58.5"));
            QTest::keyClick(grid, Qt::Key_Escape);
        });
        // F6 opens the grid modally, and the timer set up above acts on it inside that loop.
        f.key(Qt::Key_F6);
        QVERIFY(*ran);

        QCOMPARE(f.day(Today() - 2).DiaryText, std::string("二日前"));
        QCOMPARE(f.day(Today()).DayWeight, 58.5f);
        // Days 1, 3 and 4 stay byte for byte as they were before the grid opened.
        for (int i : {1, 3, 4})
            QCOMPARE(foundation::ReadFileBytes(meals::DayFilePath(f.data(), Today() - i)).value(), before[Today() - i]);
        // The main window shows its day as the grid left it, food included.
        QCOMPARE(f.shown.Day().DayWeight, 58.5f);
        // The main window reads today again from the file the grid wrote, with the tapped food
        // still in the first slot of meal 0.
        QCOMPARE(f.shown.Day().Slots[meals::FirstSlotOfMeal(0)].FoodName, f.palette().FoodAt(0));
        QVERIFY(f.status().startsWith(QStringLiteral("[合計]")));
    }
};

QTEST_MAIN(TestMainGadgets)
#include "TestMainGadgets.moc"
