// The food search, the food menus on the palette, drops on the tabs and the
// icon editor, used from the main window as a user does.

#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "FakeFileDialogs.h"
#include "MainWindowFixture.h"
#include "platform/QtText.h"
#include "ui/catalogue/FoodFinder.h"
#include "ui/catalogue/FoodIconGrid.h"
#include "ui/catalogue/FoodMenus.h"
#include "ui/catalogue/frmFind.h"
#include "ui/catalogue/frmFound.h"
#include "ui/catalogue/frmRegist100.h"
#include "ui/iconeditor/frmIedit.h"
#include "ui/main/FoodPictures.h"
#include "ui/recipes/frmRecipe.h"

using testsupport::MainWindowFixture;
namespace fs = std::filesystem;

namespace {

// Group numbers passed to the fixture and turned into folder paths through
// catalogue::GroupCaption. The menus use entries named mnuImgFoodSub1_* for the vegetables and
// mnuImgFoodSub2_* for the side dishes.
constexpr int kVegetables = 6;
constexpr int kSideDishes = 15;

// A main window on 外食, 野菜 and 副菜, whose dish おひたし holds ほうれん草.
struct Fixture : MainWindowFixture {
    // Only these three groups are handed to the fixture. The tests look up foods in them and use
    // tab 20 (User3) as an empty drop target.
    Fixture() : MainWindowFixture({14, kVegetables, kSideDishes})
    {
        // The fake file dialogs and a home folder inside the temporary folder are set before
        // load(), so the window uses them from its first command on.
        window->SetFileDialogs(files);
        window->HomeFolder = tmp.path() / "home";
        load();
    }
    std::string text(int group, const std::string& name) const
    {
        // Reads the food's text file under iconRoot/<group caption>/<name>.txt and converts it
        // from CP932. A missing file gives "<missing>", so find() checks on it fail instead of
        // matching.
        return foundation::Cp932ToUtf8(
            foundation::ReadFileBytes(iconRoot() / std::string(catalogue::GroupCaption(group)) / (name + ".txt"))
                .value_or("<missing>"));
    }
    bool has(int group, const std::string& file) const
    {
        // Tests for any file, such as "トマト.ico" or "おひたし.txt", in the group's folder.
        return fs::exists(iconRoot() / std::string(catalogue::GroupCaption(group)) / file);
    }
    // Shows group g and gives the palette cell of `name`.
    int cellOf(int group, const std::string& name)
    {
        // LoadMarkIcon with the food's group shows that group on the palette. The loop then scans
        // all 48 cells for the name.
        window->LoadMarkIcon(group, name);
        for (int c = 0; c < 48; ++c)
            if (palette().FoodAt(c) == name) return c;
        // Gives -1 when no cell holds the name. Callers check cell >= 0 or pass the cell straight
        // to img().
        return -1;
    }
    QAction* entry(QMenu* menu, const char* name) const
    {
        // Entries are matched by object name, not caption. Gives nullptr when no entry has that
        // name.
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(name)) return a;
        return nullptr;
    }
    // Runs `act` on the modal window of type W once it shows; gives up after 3 s.
    template <typename W>
    static void onModal(std::function<void(W*)> act)
    {
        // The timer has no parent and polls every 10 ms. It must be armed before the command that
        // opens the modal window, because that command only returns after the window closes; the
        // callback runs inside the modal loop.
        auto* timer = new QTimer;
        // The tick count is shared, so every copy of the lambda counts the same ticks. At 10 ms a
        // tick, 300 ticks gives the 3 s limit.
        auto ticks = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, act, ticks] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            // Keeps polling while no window of type W is modal. On the 300th empty tick it falls
            // through with w null, stops and deletes itself without calling act.
            if (!w && ++*ticks < 300) return;
            timer->stop();
            timer->deleteLater();
            if (w) act(w);
        });
        timer->start(10);
    }

    // The fake file dialogs handed to the window in the constructor.
    testsupport::FakeFileDialogs files;
};

}  // namespace

// Each test builds its own Fixture, so each one works on a fresh temporary folder and window.
class TestCatalogueCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Right-clicking a palette food selects it and opens its group's menu. Entry 1_4 renames it,
    // taking the new name from the fake input queue. The rename moves the icon and rewrites the
    // ingredient line in every dish file that uses it.
    void renameFromThePaletteMenuFollowsTheRecipes()
    {
        Fixture f;
        // Precondition: the shipped おひたし lists ほうれん草 as an ingredient line starting "ほうれん草,".
        QVERIFY(f.text(kSideDishes, "おひたし").find("ほうれん草,") != std::string::npos);
        const int cell = f.cellOf(kVegetables, "ほうれん草");
        QVERIFY(cell >= 0);
        // A right-button release on the palette cell is what opens the food menu.
        f.release(f.img(cell), Qt::RightButton);
        ui::FoodMenus& menus = f.window->FoodMaintenance();
        QCOMPARE(menus.SelectedFood, (std::optional<catalogue::FoodRef>{{kVegetables, "ほうれん草"}}));
        QVERIFY(menus.FoodMenu(kVegetables)->isVisible());
        // A standard food's name becomes the next search word.
        QCOMPARE(f.window->Finder().SearchWord, QStringLiteral("ほうれん草"));
        // The menu is hidden before its entries are triggered, so it does not stay up over later
        // steps.
        menus.FoodMenu(kVegetables)->hide();

        // The next input dialog takes its text from this queue, one entry per dialog.
        f.dialogs.inputs = {std::string("ほうれんそう")};
        f.entry(menus.FoodMenu(kVegetables), "mnuImgFoodSub1_4")->trigger();
        QVERIFY(!f.has(kVegetables, "ほうれん草.ico"));
        QVERIFY(f.has(kVegetables, "ほうれんそう.ico"));
        QVERIFY(f.text(kSideDishes, "おひたし").find("ほうれんそう,") != std::string::npos);
        // The old name must be absent as well as the new one present; this proves the line was
        // replaced, not added.
        QVERIFY(f.text(kSideDishes, "おひたし").find("ほうれん草,") == std::string::npos);
        // The palette shows the new name.
        bool shown = false;
        for (int c = 0; c < 48; ++c) shown = shown || f.palette().FoodAt(c) == "ほうれんそう";
        QVERIFY(shown);
    }

    // Pressing and releasing the cell makes it the current food. Dropping that on a tab opens the
    // copy/move menu. Action 1 of that menu is the move.
    void aFoodDroppedOnATabIsMovedWithItsRecipes()
    {
        Fixture f;
        const int cell = f.cellOf(kVegetables, "ほうれん草");
        f.press(f.img(cell));  // the food becomes the current food, as a drag begins
        f.release(f.img(cell));
        // Group 20 has no folder yet; the drop itself creates it, as checked below.
        QWidget* tab = f.child(QStringLiteral("lblTab_20"));  // User3, no folder yet
        MainWindowFixture::dropOn(tab);
        QMenu* menu = f.window->FoodMaintenance().CopyMoveMenu();
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->actions()[1]->text(), QStringLiteral("「User3」へ移動"));
        QVERIFY(fs::is_directory(f.iconRoot() / "User3"));
        menu->hide();
        // The action is triggered directly after the menu is hidden. Its caption, checked above,
        // shows it is the move.
        menu->actions()[1]->trigger();
        QVERIFY(!f.has(kVegetables, "ほうれん草.ico"));
        QVERIFY(f.has(20, "ほうれん草.ico"));
        QVERIFY(f.has(20, "ほうれん草.txt"));
        // The dish still names the food under the same name, with its amounts unchanged.
        QVERIFY(f.text(kSideDishes, "おひたし").find("ほうれん草,80, 20 ") != std::string::npos);
    }

    // Entry 2_5 duplicates the dish under the name from the input queue. Entry 2_3 deletes the
    // original after a yes from the answer queue.
    void aDishIsDuplicatedAndDeletedFromItsMenu()
    {
        Fixture f;
        const int cell = f.cellOf(kSideDishes, "おひたし");
        f.release(f.img(cell), Qt::RightButton);
        QMenu* menu = f.window->FoodMaintenance().FoodMenu(kSideDishes);
        QVERIFY(menu->isVisible());
        menu->hide();
        f.dialogs.inputs = {std::string("おひたし（減塩）")};
        f.entry(menu, "mnuImgFoodSub2_5")->trigger();
        // The copy's text equals the original's; it is read before the delete removes the
        // original.
        QCOMPARE(f.text(kSideDishes, "おひたし（減塩）"), f.text(kSideDishes, "おひたし"));
        // The delete asks for confirmation, and this queued true answers it.
        f.dialogs.answers = {true};
        f.entry(menu, "mnuImgFoodSub2_3")->trigger();
        QVERIFY(!f.has(kSideDishes, "おひたし.txt"));
        QVERIFY(!f.has(kSideDishes, "おひたし.ico"));
        QVERIFY(f.has(kSideDishes, "おひたし（減塩）.txt"));
    }

    // onModal is armed before entry 1_1, because that entry opens the icon editor modally. The
    // callback draws and saves inside the editor's loop, so edited is set by the time trigger()
    // returns.
    void anIconDrawnInTheEditorShowsInThePalette()
    {
        Fixture f;
        const int cell = f.cellOf(kVegetables, "トマト");
        f.release(f.img(cell), Qt::RightButton);
        ui::FoodMenus& menus = f.window->FoodMaintenance();
        menus.FoodMenu(kVegetables)->hide();
        bool edited = false;
        Fixture::onModal<ui::frmIedit>([&f, &edited](ui::frmIedit* editor) {
            // A filled red rectangle over the top-left quarter, then "上書き保存".
            QWidget* palette = editor->findChild<QWidget*>(QStringLiteral("picPalet"));
            // Colour column from the palette width: for a width of 160, (160 - 10) / 15 = 10, so x
            // = 2 * 10 + 2 = 22.
            MainWindowFixture::release(palette, Qt::LeftButton, {2 * ((palette->width() - 10) / 15) + 2, 5});
            MainWindowFixture::release(editor->findChild<QWidget*>(QStringLiteral("imgTab1_5")));
            QWidget* grid = editor->findChild<QWidget*>(QStringLiteral("picEdit"));
            MainWindowFixture::press(grid, Qt::LeftButton, {6, 6});
            // Drags on picEdit from (6, 6) to (186, 186), since 15 * 12 + 6 = 186. The release
            // below ends the stroke at the same point.
            MainWindowFixture::move(grid, {15 * 12 + 6, 15 * 12 + 6}, Qt::LeftButton);
            MainWindowFixture::release(grid, Qt::LeftButton, {15 * 12 + 6, 15 * 12 + 6});
            // Queued inside the callback, so it answers the confirmation that SaveOverCommand asks
            // for.
            f.dialogs.answers = {true};
            edited = editor->SaveOverCommand();
            editor->close();
        });
        f.entry(menus.FoodMenu(kVegetables), "mnuImgFoodSub1_1")->trigger();
        QVERIFY(edited);
        QCOMPARE(f.palette().SelectedGroup(), kVegetables);  // the tab of the group saved into
        // The cell is looked up again through LoadMarkIcon, so the picture is the one the palette
        // shows after the save.
        const int shownAt = f.cellOf(kVegetables, "トマト");
        QVERIFY(shownAt >= 0);
        const QImage picture = f.palette().Picture(shownAt).toImage();
        QCOMPARE(picture.pixelColor(3, 3), QColor(255, 0, 0));
        QCOMPARE(picture.pixelColor(15, 15), QColor(255, 0, 0));
        // (3, 3) and (15, 15) lie inside the drawn block and (20, 20) lies outside it.
        QVERIFY(picture.pixelColor(20, 20) != QColor(255, 0, 0));
    }

    // Entry 1_0 on a standard food opens registration modally, with the name in cell 0. Entry 2_0
    // on a dish opens the recipe editor, which is still open after trigger() returns. Enter in a
    // quantity field then searches with the held word.
    void theFoodMenusOpenRegistrationAndTheRecipeEditorWhoseEnterSearches()
    {
        Fixture f;
        ui::FoodMenus& menus = f.window->FoodMaintenance();
        QString registered;
        // Armed before the trigger of 1_0, which returns only after the registration window
        // closes.
        Fixture::onModal<ui::frmRegist100>([&registered](ui::frmRegist100* window) {
            registered = window->cell(0)->text();
            window->close();
        });
        f.release(f.img(f.cellOf(kVegetables, "トマト")), Qt::RightButton);
        menus.FoodMenu(kVegetables)->hide();
        f.entry(menus.FoodMenu(kVegetables), "mnuImgFoodSub1_0")->trigger();
        QCOMPARE(registered, QStringLiteral("トマト"));

        f.release(f.img(f.cellOf(kSideDishes, "おひたし")), Qt::RightButton);
        menus.FoodMenu(kSideDishes)->hide();
        f.entry(menus.FoodMenu(kSideDishes), "mnuImgFoodSub2_0")->trigger();
        QPointer<ui::frmRecipe> editor = f.window->RecipeEditor();
        QVERIFY(editor);
        QCOMPARE(editor->dish(), (catalogue::FoodRef{kSideDishes, "おひたし"}));
        auto* quantity = editor->findChild<QLineEdit*>(QStringLiteral("txtf_0"));
        QVERIFY(quantity);

        // With a standard food right-clicked, Enter finds the dishes that hold it.
        f.release(f.img(f.cellOf(kVegetables, "ほうれん草")), Qt::RightButton);
        // The right-click makes ほうれん草 the search word, as the first test shows, and the Return
        // below runs that search.
        menus.FoodMenu(kVegetables)->hide();
        QTest::keyClick(quantity, Qt::Key_Return);
        ui::frmFound* found = f.window->Finder().Found();
        QVERIFY(found);
        // The found window may show after a delay, so the check waits up to 3 s for it.
        QTRY_VERIFY_WITH_TIMEOUT(found->isVisible(), 3000);
        const std::vector<catalogue::FoodRef>& foods = found->Grid().Foods();
        QVERIFY(std::find(foods.begin(), foods.end(), catalogue::FoodRef{kSideDishes, "おひたし"}) != foods.end());
        found->close();

        // Without a held word Enter asks for none: no keyword window opens.
        bool asked = false;
        // scope owns the watch timer and its connection, so both end when scope goes out of scope,
        // unlike onModal's parentless timer.
        QObject scope;  // the watch ends with this test
        auto* watch = new QTimer(&scope);
        QObject::connect(watch, &QTimer::timeout, &scope, [&asked] {
            if (auto* find = qobject_cast<ui::frmFind*>(QApplication::activeModalWidget())) {
                asked = true;
                find->close();
            }
        });
        watch->start(10);
        QTest::keyClick(quantity, Qt::Key_Return);
        // The watch would close any frmFind that opened. Fifty milliseconds gives it about five 10
        // ms ticks to see one.
        QTest::qWait(50);
        QVERIFY(!asked);
        QVERIFY(!found->isVisible());
        QVERIFY(editor);
        editor->close();
    }

    // Renaming an ingredient first saves a quantity typed in the open editor and shows the new
    // name. Renaming the dish itself closes the editor.
    void anOpenRecipeFollowsRenamesAndClosesWhenItsDishIsRenamed()
    {
        Fixture f;
        f.window->OpenRecipeEditor({kSideDishes, "おひたし"});
        QPointer<ui::frmRecipe> editor = f.window->RecipeEditor();
        QVERIFY(editor);
        int k = 0;
        while (k < recipes::kIngredientCount && editor->recipe().Slots[static_cast<size_t>(k)].FoodName != "ほうれん草") ++k;
        // Proves the dish holds ほうれん草. txtf_k is the quantity field of that row.
        QVERIFY(k < recipes::kIngredientCount);
        // A quantity typed but not saved yet.
        editor->findChild<QLineEdit*>(QStringLiteral("txtf_%1").arg(k))->setText(QStringLiteral("123"));

        ui::FoodMenus& menus = f.window->FoodMaintenance();
        f.release(f.img(f.cellOf(kVegetables, "ほうれん草")), Qt::RightButton);
        menus.FoodMenu(kVegetables)->hide();
        f.dialogs.inputs = {std::string("ほうれんそう")};
        f.entry(menus.FoodMenu(kVegetables), "mnuImgFoodSub1_4")->trigger();
        // The typed quantity was saved before the rewrite, and the editor shows the new name.
        QVERIFY(f.text(kSideDishes, "おひたし").find("ほうれんそう,123,") != std::string::npos);
        QVERIFY(editor);
        QCOMPARE(editor->recipe().Slots[static_cast<size_t>(k)].FoodName, std::string("ほうれんそう"));
        editor->close();
        // Closing the editor does not write the old name back.
        QVERIFY(f.text(kSideDishes, "おひたし").find("ほうれんそう,123,") != std::string::npos);

        // Renaming the dish being edited ends the editing; nothing is written under the old name.
        f.window->OpenRecipeEditor({kSideDishes, "おひたし"});
        editor = f.window->RecipeEditor();
        QVERIFY(editor);
        f.release(f.img(f.cellOf(kSideDishes, "おひたし")), Qt::RightButton);
        menus.FoodMenu(kSideDishes)->hide();
        f.dialogs.inputs = {std::string("青菜のおひたし")};
        f.entry(menus.FoodMenu(kSideDishes), "mnuImgFoodSub2_4")->trigger();
        // QPointer turns null once the editor widget is deleted; the check waits up to 2 s for
        // that.
        QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 2000);
        QVERIFY(!f.has(kSideDishes, "おひたし.txt"));
        QVERIFY(f.has(kSideDishes, "青菜のおひたし.txt"));
        QVERIFY(!f.window->RecipeOpen());
    }

    // F3 opens the keyword window modally, so onModal is armed first. The callback types the
    // half-width "ﾄﾏﾄ" and presses Return, and トマト is expected as the first result.
    void f3FindsAFoodAndPlacesItOnTheSheet()
    {
        Fixture f;
        Fixture::onModal<ui::frmFind>([](ui::frmFind* find) {
            auto* box = find->findChild<QLineEdit*>(QStringLiteral("txtKwd"));
            box->setText(QStringLiteral("ﾄﾏﾄ"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        f.key(Qt::Key_F3);
        ui::frmFound* found = f.window->Finder().Found();
        QTRY_VERIFY_WITH_TIMEOUT(found->isVisible(), 3000);
        QVERIFY(!found->Grid().Foods().empty());
        QCOMPARE(found->Grid().Foods().front(), (catalogue::FoodRef{kVegetables, "トマト"}));
        QLabel* first = found->findChild<QLabel*>(QStringLiteral("img_0"));
        // Pressing and releasing the first result hides the found window and places the food.
        f.press(first);
        f.release(first);
        QVERIFY(!found->isVisible());
        // Read back from disk; the food may sit in any slot.
        const meals::DayRecord day = f.day();
        bool placed = false;
        for (const meals::FoodSlot& slot : day.Slots) placed = placed || slot.FoodName == "トマト";
        QVERIFY(placed);
    }
};

QTEST_MAIN(TestCatalogueCommands)
#include "TestCatalogueCommands.moc"
