// The day-food tray: opened by a left-button release on a free place, a click
// places its food into that meal, foods dropped on it join it, its icons are
// moved and removed, and icons whose food is gone leave it.

#include <QMenu>
#include <QtTest>

#include "../main/MainWindowFixture.h"
#include "nutrition/Portion.h"
#include "ui/common/FoodDrag.h"
#include "ui/meals/frmDayFood.h"

using testsupport::MainWindowFixture;
using testsupport::Today;
using Lines = std::vector<std::string>;

namespace {

// Fixture whose Dayfood.txt is written before load(), so an opened tray reads exactly these lines;
// each line is a food name, a comma and 14, and by default there are three of them.
struct TrayFixture : MainWindowFixture {
    explicit TrayFixture(const Lines& tray = {"ざるそば,14", "かけうどん,14", "お好み焼き,14"})
    {
        foundation::WriteTextLines(folder.File("Dayfood.txt"), tray);
        load();
    }
    // Clicks the slot's picture and returns the tray the window then holds, or null when none
    // opened, which is why the cases QVERIFY it. Resizing to six cells plus 8 pixels wide and two
    // cells high gives every case the same tray size.
    ui::frmDayFood* openOn(int slot)
    {
        MainWindowFixture::click(pic(slot));
        ui::frmDayFood* tray = window->DayFoodTray();
        if (tray) tray->resize(6 * ui::frmDayFood::kCell + 8, 2 * ui::frmDayFood::kCell);
        return tray;
    }
    // Icons are found by the object name img_j, so a null result means the tray has no icon j.
    QLabel* item(ui::frmDayFood* tray, int j) const { return tray->findChild<QLabel*>(QStringLiteral("img_%1").arg(j)); }
    Lines file() const { return foundation::ReadTextLines(folder.File("Dayfood.txt")).value_or(Lines{"<none>"}); }
};

}  // namespace

class TestFrmDayFood final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Slot 22 opens the tray for meal 2, yet the clicked food is put at slot 16, not at slot 22.
    void aClickPlacesTheFoodIntoTheMealTheTrayWasOpenedFor()
    {
        TrayFixture f;
        ui::frmDayFood* tray = f.openOn(22);  // a free lunch place
        QVERIFY(tray);
        QCOMPARE(f.shown.TargetMeal, 2);
        QCOMPARE(tray->items(), (Lines{"ざるそば,14", "かけうどん,14", "お好み焼き,14"}));
        // Icon 1 is the second line of the tray file.
        MainWindowFixture::click(f.item(tray, 1));
        QCOMPARE(f.day().Slots[16].FoodName, std::string("かけうどん"));
        QVERIFY(!f.pic(16)->pixmap().isNull());
        // The next release on the sheets only closes the tray.
        MainWindowFixture::click(f.pic(0));
        // The release on slot 0 closed the tray, and slot 0 staying free shows the release was
        // spent on closing it.
        QVERIFY(!f.window->DayFoodTray());
        QVERIFY(f.day().Slots[0].IsFree());
    }

    void theTrayClosesWithEscAndWithATab()
    {
        TrayFixture f;
        QVERIFY(f.openOn(3));
        f.key(Qt::Key_Escape);
        QVERIFY(!f.window->DayFoodTray());
        QVERIFY(f.openOn(3));
        // A click on the tab label closes the tray just as Esc does.
        MainWindowFixture::click(f.child(QStringLiteral("lblTab_13")));
        QVERIFY(!f.window->DayFoodTray());
    }

    void aFoodDroppedOnTheThirdIconBecomesTheThird()
    {
        TrayFixture f;
        ui::frmDayFood* tray = f.openOn(3);
        // The dropped food is whatever shown.CurrentFood holds, so it is set before each drop.
        f.shown.CurrentFood = nutrition::ComputePortion(f.shared.groups, "きつねうどん", 14, "1").slot;
        MainWindowFixture::dropOn(f.item(tray, 2));
        // QTRY keeps the event loop running for up to 2000 ms, so the drop may finish after the
        // call returns.
        QTRY_COMPARE_WITH_TIMEOUT(tray->items().size(), size_t(4), 2000);
        QCOMPARE(f.file(), (Lines{"ざるそば,14", "かけうどん,14", "きつねうどん,14", "お好み焼き,14"}));
        // On the free area: the end.
        f.shown.CurrentFood = nutrition::ComputePortion(f.shared.groups, "ざるそば", 14, "1").slot;
        // The point {230, 70} of the sheet holds no icon, so the food goes after the last one.
        MainWindowFixture::dropOn(tray->findChild<QWidget*>(QStringLiteral("picSheet")), {230, 70});
        QTRY_COMPARE_WITH_TIMEOUT(tray->items().size(), size_t(5), 2000);
        QCOMPARE(f.file().back(), std::string("ざるそば,14"));
    }

    void iconsAreMovedAndRemoved()
    {
        TrayFixture f;
        ui::frmDayFood* tray = f.openOn(3);
        // Item 0 dropped on item 2 ends up last, and the other two move up one place.
        tray->DropOnItem(2, 0);  // the first dragged onto the last
        QCOMPARE(f.file(), (Lines{"かけうどん,14", "お好み焼き,14", "ざるそば,14"}));
        MainWindowFixture::click(f.item(tray, 1), Qt::RightButton);
        auto* menu = tray->findChild<QMenu*>(QStringLiteral("mnuPopup"));
        QVERIFY(menu->isVisible());
        menu->hide();
        // Delete acts on the icon that was right-clicked, item 1, which after the move is the
        // third food.
        menu->findChild<QAction*>(QStringLiteral("mnuPopupDelete"))->trigger();
        QCOMPARE(f.file(), (Lines{"かけうどん,14", "ざるそば,14"}));
        QCOMPARE(tray->items().size(), size_t(2));
    }

    void iconsWhoseFoodIsGoneLeaveTheTrayFile()
    {
        // A name with nothing after the comma and a name the groups don't know both leave the
        // tray, and the file is written again without them.
        TrayFixture f({"ざるそば,14", "もうない,14", "かけうどん,14", "名前だけ,", "お好み焼き,14", "きつねうどん,14"});
        ui::frmDayFood* tray = f.openOn(3);
        QCOMPARE(tray->items().size(), size_t(4));
        QVERIFY(f.item(tray, 3));
        QVERIFY(!f.item(tray, 4));
        QCOMPARE(f.file(), (Lines{"ざるそば,14", "かけうどん,14", "お好み焼き,14", "きつねうどん,14"}));
    }

    // The missing file is reported once, with its full path, when the tray opens. MoveFoodTail
    // then writes a new file holding only the current food.
    void aMissingTrayFileIsReportedOnceAndTheFirstDropCreatesIt()
    {
        TrayFixture f;
        std::filesystem::remove(f.folder.File("Dayfood.txt"));
        ui::frmDayFood* tray = f.openOn(3);
        tray->resize(300, 120);
        QCOMPARE(f.dialogs.messages, (Lines{f.folder.File("Dayfood.txt").string() + " が見つかりません。"}));
        f.shown.CurrentFood = nutrition::ComputePortion(f.shared.groups, "ざるそば", 14, "1").slot;
        tray->MoveFoodTail();
        QCOMPARE(f.file(), (Lines{"ざるそば,14"}));
    }
};

QTEST_MAIN(TestFrmDayFood)
#include "TestFrmDayFood.moc"
