// Drag and drop on the main window: palette foods onto slots, foods moved and
// copied between slots or dragged off the sheets, the preview, the messages
// for past and future days, and the drag picture. On the offscreen platform a
// drag ends at once; the drop is then delivered to the target widget as the
// window system delivers it, through the same handlers.

#include <QDrag>
#include <QLabel>
#include <QTest>

#include "MainWindowFixture.h"
#include "platform/Fonts.h"
#include "ui/main/FoodPictures.h"

using namespace foundation;
using testsupport::MainWindowFixture;
using testsupport::Today;

namespace {

// Builds a slot of one portion ("1") with energy 500 and weight 300, in group 14 by default. The
// refusal test passes -1 as the group.
meals::FoodSlot food(const std::string& name, int group = 14)
{
    meals::FoodSlot s{name, static_cast<std::int16_t>(group), "1", {}};
    s.Nutrients[catalogue::kEnergy] = 500;
    s.Nutrients[catalogue::kWeight] = 300;
    return s;
}

// A day whose lunch place 3 (slot 19) holds ざるそば.
MainWindowFixture& withSobaAtLunch(MainWindowFixture& f)
{
    // Writes today's file with slot 19 as its only filled slot.
    testsupport::WriteDay(f.data(), Today(), 6, 60, {{19, food("ざるそば")}});
    return f;
}

}  // namespace

class TestDragDrop final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set once for the whole class, before any window draws food names or pictures.
    void initTestCase() { platform::SetupJapaneseFonts(); }

    // By this file's slot numbers a meal has 16 places: lunch place 3 is slot 19, and dinner place
    // 6 is slot 32 + 6 = 38. Slot 20 is therefore lunch, since 20 / 16 = 1, which matches
    // CurrentMeal 1.
    void testPaletteFoodDroppedOnASlot()
    {
        MainWindowFixture f;
        f.load();
        const std::string name = f.palette().FoodAt(3);
        f.dragFrom(f.img(3));
        f.dropOn(f.pic(20));
        const meals::FoodSlot& slot = f.shown.Day().Slots[20];
        QCOMPARE(slot.FoodName, name);
        QCOMPARE(slot.Amount, std::string("1"));
        QVERIFY(!f.pic(20)->pixmap().isNull());
        QVERIFY(f.shown.AfterDrag);
        QCOMPARE(f.shown.SelectedSlot, 20);
        QCOMPARE(f.shown.LastSlot, 20);
        QCOMPARE(f.shown.CurrentMeal, 1);
        QCOMPARE(f.shown.TargetMeal, 2);
        // Written at once.
        const meals::DayRecord onDisk = f.day();
        QCOMPARE(onDisk.Slots[20].FoodName, name);
        // The drop writes only its target slot; the other 47 slots stay free.
        for (int n = 0; n < 48; ++n)
            if (n != 20) QVERIFY(onDisk.Slots[static_cast<size_t>(n)].IsFree());
        QVERIFY(f.dialogs.messages.empty());
    }

    void testDropOnASheetsBackgroundTakesThePlaceUnderThePointer()
    {
        MainWindowFixture f;
        f.load();
        const std::string name = f.palette().FoodAt(0);
        f.dragFrom(f.img(0));
        QWidget* dinner = f.sheet(2);
        // Row 1, column 2 of the dinner sheet: place 6, slot 38.
        f.dropOn(dinner, QPoint(dinner->width() * 5 / 8, dinner->height() * 3 / 8));
        QCOMPARE(f.shown.Day().Slots[38].FoodName, name);
        QCOMPARE(f.day().Slots[38].FoodName, name);
    }

    void testSlotFoodMovesFromLunchToDinner()
    {
        MainWindowFixture f;
        withSobaAtLunch(f).load();
        // A plain left drag is a move, and it frees the source as soon as the drag begins.
        f.dragFrom(f.pic(19));
        // The place is free as soon as the drag begins, on screen and on disk.
        QVERIFY(f.shown.Day().Slots[19].IsFree());
        QVERIFY(f.pic(19)->pixmap().isNull());
        QVERIFY(f.day().Slots[19].IsFree());
        QCOMPARE(f.shown.CurrentFood.FoodName, std::string("ざるそば"));
        f.dropOn(f.pic(32));
        QCOMPARE(f.shown.Day().Slots[32].FoodName, std::string("ざるそば"));
        const meals::DayRecord onDisk = f.day();
        QVERIFY(onDisk.Slots[19].IsFree());
        QCOMPARE(onDisk.Slots[32].FoodName, std::string("ざるそば"));
        // The nutrients travel with the food, so the moved slot keeps its energy on disk.
        QVERIFY(onDisk.Slots[32].Nutrients[catalogue::kEnergy] > 0);
    }

    void testSlotFoodIsCopiedWithTheRightButtonOrCtrl_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("right button") << int(Qt::RightButton) << int(Qt::NoModifier);
        QTest::newRow("ctrl") << int(Qt::LeftButton) << int(Qt::ControlModifier);
    }

    void testSlotFoodIsCopiedWithTheRightButtonOrCtrl()
    {
        QFETCH(int, button);
        QFETCH(int, modifiers);
        MainWindowFixture f;
        withSobaAtLunch(f).load();
        // Both data rows copy, so slot 19 keeps its food while the drag is under way.
        f.dragFrom(f.pic(19), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!f.shown.Day().Slots[19].IsFree());
        f.dropOn(f.pic(32));
        const meals::DayRecord onDisk = f.day();
        QCOMPARE(onDisk.Slots[19].FoodName, std::string("ざるそば"));
        QCOMPARE(onDisk.Slots[32].FoodName, std::string("ざるそば"));
    }

    void testSlotLabelDragAlwaysCopies()
    {
        MainWindowFixture f;
        withSobaAtLunch(f).load();
        // Dragging the food's label copies even with the left button and no modifier.
        f.dragFrom(f.lblf(19));
        f.dropOn(f.lblf(33));
        QCOMPARE(f.day().Slots[19].FoodName, std::string("ざるそば"));
        QCOMPARE(f.day().Slots[33].FoodName, std::string("ざるそば"));
    }

    void testFoodDraggedOffTheSheetsIsRemoved()
    {
        MainWindowFixture f;
        withSobaAtLunch(f).load();
        f.dragFrom(f.pic(19));
        // Dropping on a palette cell the food did not come from removes it, so all 48 slots end up
        // free.
        f.dropOn(f.img(5));
        for (const meals::FoodSlot& s : f.shown.Day().Slots) QVERIFY(s.IsFree());
        for (const meals::FoodSlot& s : f.day().Slots) QVERIFY(s.IsFree());
    }

    void testPaletteFoodDroppedOnItsOwnCellIsATap()
    {
        MainWindowFixture f;
        f.load();
        const std::string name = f.palette().FoodAt(4);
        f.dragFrom(f.img(4));
        // A palette food dropped on a different palette cell places nothing.
        f.dropOn(f.img(6));  // another cell: nothing
        QVERIFY(f.shown.Day().Slots[0].IsFree());
        f.dragFrom(f.img(4));
        f.dropOn(f.img(4));
        // Dropped on its own cell, the food acts as a tap. At 07:30 a tap fills slot 0, the first
        // breakfast place.
        QCOMPARE(f.shown.Day().Slots[0].FoodName, name);  // 07:30: breakfast
        QCOMPARE(f.day().Slots[0].FoodName, name);
    }

    void testSlotFoodDroppedOnAPaletteCellItWasTappedFromIsRemoved()
    {
        MainWindowFixture f;
        f.load();
        f.tap(2);
        f.dragFrom(f.pic(0));
        // The tapped food goes to slot 0; dragging it back onto cell 2 removes it again.
        f.dropOn(f.img(2));
        for (const meals::FoodSlot& s : f.day().Slots) QVERIFY(s.IsFree());
    }

    void testPreviewIsDraggedLikeAPaletteFood()
    {
        MainWindowFixture f;
        f.load();
        const std::string name = f.palette().FoodAt(1);
        f.press(f.img(1));
        f.release(f.img(1), Qt::LeftButton, {100, 100});  // a press that placed the food too
        // picTop is the preview, which holds the food just pressed.
        f.dragFrom(f.child(QStringLiteral("picTop")));
        f.dropOn(f.pic(40));
        QCOMPARE(f.day().Slots[40].FoodName, name);
        // A click on the preview places the food again, one portion, in the
        // meal it was last dropped on.
        f.click(f.child(QStringLiteral("picTop")));
        QCOMPARE(f.day().Slots[32].FoodName, name);
        // The click path writes the amount as " 1" with a leading space, while a drop writes "1".
        // Slot 32 is dinner place 0, the meal of the drop on slot 40 (40 / 16 = 2).
        QCOMPARE(f.day().Slots[32].Amount, std::string(" 1"));
    }

    void testDropOnAPastDayWithoutWakeUpTimeAsksForIt()
    {
        MainWindowFixture f;
        f.load();
        // Left steps the shown day back one, from the fixture's 2024/01/05 to 2024/01/04.
        f.key(Qt::Key_Left);
        QCOMPARE(f.shown.ShownDate(), DateFromYmd(2024, 1, 4));
        const std::string name = f.palette().FoodAt(0);
        f.dragFrom(f.img(0));
        f.dropOn(f.pic(0));
        QCOMPARE(f.dialogs.messages,
                 std::vector<std::string>{"2024/01/04 の起床時刻を入力してください。旅行中の食事を遡って入力するときは、"
                                          "先に起床時刻を入力してください。"});
        QCOMPARE(f.shown.Day().Slots[0].FoodName, name);
        QVERIFY(!f.pic(0)->pixmap().isNull());
        QCOMPARE(f.speech.spoken, std::vector<std::string>{"起床時刻がないので保存できませんでした。"});
        // The food stays on screen, but nothing is saved for that day: one message, one spoken
        // line and no file.
        QVERIFY(!std::filesystem::exists(f.data() / "20240104.txt"));
    }

    void testDropOnADayAfterTodayWarnsOnlyOnce()
    {
        MainWindowFixture f;
        f.load();
        f.shown.SetShownDate(DateFromYmd(2024, 1, 6));
        // The shown date is set to the day after today before LoadDiet reloads the sheets.
        f.window->LoadDiet();
        f.dragFrom(f.img(0));
        f.dropOn(f.pic(0));
        f.dragFrom(f.img(1));
        f.dropOn(f.pic(1));
        // Two drops give a single warning. The second drop still shows its food, but no file is
        // written.
        QCOMPARE(f.dialogs.messages, std::vector<std::string>{"明日以降の食事記録は保存できません。"});
        QCOMPARE(f.shown.Day().Slots[1].FoodName, f.palette().FoodAt(1));
        QVERIFY(!std::filesystem::exists(f.data() / "20240106.txt"));
    }

    void testPaletteDragEndsThePlacement()
    {
        MainWindowFixture f;
        f.load();
        f.tap(0);
        QVERIFY(f.shown.AfterDrag);
        f.dragFrom(f.img(7));  // dropped nowhere
        // The tap sets AfterDrag, and a palette drag that lands nowhere clears it.
        QVERIFY(!f.shown.AfterDrag);
        auto idle = testsupport::OnCutter([](ui::frmCut* cut) { cut->reject(); });
        f.key('3');
        QTest::qWait(50);
        // With the placement over, '3' opens no portion cutter within 50 ms. The OnCutter handler
        // would reject any cutter that did open.
        QVERIFY(!*idle);
    }

    void testDropWithoutAFoodIsRefused()
    {
        MainWindowFixture f;
        f.load();
        // A drop with no current food is refused aloud. A food in group -1 is refused with another
        // line, and slot 0 stays free.
        f.dropOn(f.pic(0));
        QCOMPARE(f.speech.spoken, std::vector<std::string>{"食品名がありません"});
        f.shown.CurrentFood = food("ざるそば", -1);
        f.dropOn(f.pic(0));
        QCOMPARE(f.speech.spoken.back(), std::string("食品群がマイナス１になっています"));
        QVERIFY(f.shown.Day().Slots[0].IsFree());
    }

    void testDragPictureFollowsTheOption()
    {
        MainWindowFixture f;
        f.load();
        auto dragPicture = [&](QWidget* source) {
            f.dragFrom(source);
            // The drag object is looked for as a child of the source widget.
            auto* drag = source->findChild<QDrag*>();
            return drag ? drag->pixmap().toImage() : QImage();
        };
        QCOMPARE(dragPicture(f.img(3)), ui::ArrowPicture().toImage());
        // Deletes the first drag object, so findChild below returns the second drag, not the
        // first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // mnuSysArrow switches the drag picture from the arrow to the food's own picture.
        f.window->findChild<QAction*>(QStringLiteral("mnuSysArrow"))->trigger();
        QCOMPARE(dragPicture(f.img(3)), f.img(3)->pixmap().toImage());
    }
};

QTEST_MAIN(TestDragDrop)
#include "TestDragDrop.moc"
