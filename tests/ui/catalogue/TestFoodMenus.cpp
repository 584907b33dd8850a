/*
 * Tests the food pop-up menus and their commands against a small catalogue on disk: two plain
 * foods and two dishes whose recipes name them. Each test builds a fresh MenusFixture, queues the
 * answers the fake dialogs give, calls one command of ui::FoodMenus, then checks the files under
 * the icon folders, the recipe lines, what was spoken or shown, and the catalogueChanged signal.
 * For refused names and declined questions, Snapshot() taken before and after must be equal, so
 * nothing on disk may have moved.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "ServicesFixture.h"
#include "catalogue/FoodName.h"
#include "platform/QtText.h"
#include "ui/catalogue/FoodMenus.h"
#include "ui/iconeditor/frmIedit.h"

using catalogue::FoodRef;
using testsupport::ServicesFixture;

namespace {

namespace fs = std::filesystem;

// Spinach in group 6 is used by both dishes, while soy sauce in group 10 is used only by the dish
// in group 15. A change to spinach must therefore reach two recipe files.
struct MenusFixture : ServicesFixture {
    MenusFixture()
    {
        Food(6, "ほうれん草", "20,2.2,0.4,3.1,49,2,350,0.11,0.2,35,100,2.8,,690,,92.4,");
        Food(10, "しょうゆ", "77,7.7,,7.9,29,1.7,,0.05,0.17,,100,,14.5,390,,67,");
        // A recipe line holds name, amount and group number, with the spaces around the group kept
        // as written; later checks search for these exact lines ending in CRLF.
        Dish(15, "おひたし", {"ほうれん草,80, 6 ", "しょうゆ,5, 10 "});
        Dish(13, "定食", {"ほうれん草,40, 6 "});
    }
    // Maps each regular file under the icon root to its bytes, so two snapshots are equal only
    // when no file was added, removed or altered; an unreadable file counts as "?".
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(folder.iconRoot))
            if (e.is_regular_file()) files[e.path().string()] = foundation::ReadFileBytes(e.path()).value_or("?");
        return files;
    }
    // Member initializers run before the constructor body, so the menus object is built before the
    // foods and dishes are written.
    ui::FoodMenus menus{services, files, &owner};
};

}  // namespace

class TestFoodMenus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menusHaveTheirEntriesForStandardFoodsAndDishes()
    {
        MenusFixture f;
        QStringList standard, dish;
        // A plain food gets five entries and a dish six, with the duplicate entry added; the empty
        // text is the separator between the two blocks.
        for (QAction* a : f.menus.FoodMenu(6)->actions()) standard << a->text();
        for (QAction* a : f.menus.FoodMenu(15)->actions()) dish << a->text();
        QCOMPARE(standard, (QStringList{"成分データの登録", "アイコンの編集", "", "食品の削除", "食品名の変更"}));
        QCOMPARE(dish, (QStringList{"レシピの記入", "アイコンの編集", "", "食品の削除", "料理名の変更", "料理の２重化"}));
        // Copy and move are labelled with the target group's name, and the target group's folder
        // is created as soon as the menu is shown.
        f.menus.ShowCopyMove({6, "ほうれん草"}, 20, QPoint(10, 10));
        QCOMPARE(f.menus.CopyMoveMenu()->actions()[0]->text(), QStringLiteral("「User3」へコピー"));
        QCOMPARE(f.menus.CopyMoveMenu()->actions()[1]->text(), QStringLiteral("「User3」へ移動"));
        QVERIFY(fs::is_directory(f.groups.Folder(20)));  // made for the drop
        // Hidden so the pop-up does not outlive the fixture.
        f.menus.CopyMoveMenu()->hide();
    }

    void renameOfAFoodRewritesTheRecipesThatUseIt()
    {
        // The food's .ico and .txt get the new name, and both recipes now hold the new ingredient
        // name with amount and group unchanged. catalogueChanged fires once, and no message is
        // shown.
        MenusFixture f;
        QSignalSpy changed(&f.menus, &ui::FoodMenus::catalogueChanged);
        f.menus.SelectedFood = FoodRef{6, "ほうれん草"};
        f.dialogs.inputs = {std::string("ほうれんそう")};
        QVERIFY(f.menus.RenameCommand());
        QVERIFY(f.dialogs.prompts.back().starts_with("食品名を変更します。"));
        QVERIFY(f.dialogs.numberPrompts.empty());  // a name: the input method stays on
        QVERIFY(!f.Has(6, "ほうれん草.ico"));
        QVERIFY(f.Has(6, "ほうれんそう.ico"));
        QVERIFY(f.Has(6, "ほうれんそう.txt"));
        QVERIFY(f.Text(15, "おひたし.txt").find("ほうれんそう,80, 6 \r\n") != std::string::npos);
        QVERIFY(f.Text(13, "定食.txt").find("ほうれんそう,40, 6 \r\n") != std::string::npos);
        QCOMPARE(changed.size(), 1);
        QVERIFY(f.dialogs.messages.empty());
    }

    void renameOfADishAndItsDuplicate()
    {
        MenusFixture f;
        f.menus.SelectedFood = FoodRef{15, "おひたし"};
        f.dialogs.inputs = {std::string("おひたし２")};
        // Duplicating copies the dish's recipe file byte for byte under the new name. SelectedFood
        // still holds the original dish afterwards, since the rename below moves "おひたし.txt".
        QVERIFY(f.menus.DuplicateCommand());
        QCOMPARE(f.Text(15, "おひたし２.txt"), f.Text(15, "おひたし.txt"));
        f.dialogs.inputs = {std::string("おひたし２")};
        // A second duplicate to the same name is refused, and is both spoken and shown as a
        // message.
        QVERIFY(!f.menus.DuplicateCommand());
        QCOMPARE(f.speech.spoken.back(), std::string("同名の食品があります"));
        QCOMPARE(f.dialogs.messages.back(), std::string("同名の食品がすでにあるので変更できません。"));

        f.dialogs.inputs = {std::string("青菜のおひたし")};
        QVERIFY(f.menus.RenameCommand());
        QVERIFY(f.Has(15, "青菜のおひたし.txt"));
        QVERIFY(!f.Has(15, "おひたし.txt"));
    }

    void hostileNamesAreRefusedAndTouchNothing()
    {
        MenusFixture f;
        const auto before = f.Snapshot();
        // Six names are tried: one climbing out of the folder, both path separators, a control
        // character, an emoji and a 300-character name. Rename and duplicate must each refuse
        // every one with exactly the text FoodNameError gives for it.
        for (const std::string& name : {std::string("../x"), std::string("a/b"), std::string("a\\b"),
                                        std::string("x\x07"), std::string("😀"), std::string(300, 'a')}) {
            f.menus.SelectedFood = FoodRef{6, "ほうれん草"};
            f.dialogs.inputs = {name};
            QVERIFY(!f.menus.RenameCommand());
            QCOMPARE(f.dialogs.messages.back(), *catalogue::FoodNameError(name));
            f.menus.SelectedFood = FoodRef{15, "おひたし"};
            f.dialogs.inputs = {name};
            QVERIFY(!f.menus.DuplicateCommand());
            QCOMPARE(f.dialogs.messages.back(), *catalogue::FoodNameError(name));
        }
        f.menus.SelectedFood = FoodRef{6, "ほうれん草"};
        // Renaming to the food's own name counts as a name already taken.
        f.dialogs.inputs = {std::string("ほうれん草")};
        QVERIFY(!f.menus.RenameCommand());
        QCOMPARE(f.speech.spoken.back(), std::string("同名の食品があります"));
        f.dialogs.inputs = {std::string()};  // an empty answer ends
        QVERIFY(!f.menus.RenameCommand());
        QCOMPARE(f.Snapshot(), before);
    }

    void deleteAsksNamingTheDishesThatUseTheFood()
    {
        MenusFixture f;
        f.menus.SelectedFood = FoodRef{6, "ほうれん草"};
        // A declined question leaves the food in place. The question starts with the food's name
        // and lists a dish that uses it as group folder and dish name.
        f.dialogs.answers = {false};
        QVERIFY(!f.menus.DeleteCommand());
        QVERIFY(f.dialogs.questions.back().starts_with("ほうれん草 を削除します。よろしいですか？"));
        QVERIFY(f.dialogs.questions.back().find("献立/定食") != std::string::npos);
        QVERIFY(f.Has(6, "ほうれん草.txt"));
        f.dialogs.answers = {true};
        // Accepting removes both the .txt and the .ico.
        QVERIFY(f.menus.DeleteCommand());
        QVERIFY(!f.Has(6, "ほうれん草.txt"));
        QVERIFY(!f.Has(6, "ほうれん草.ico"));
    }

    void copyAndMoveBetweenGroupsFollowTheRecipes()
    {
        MenusFixture f;
        QSignalSpy changed(&f.menus, &ui::FoodMenus::catalogueChanged);
        // A copy leaves the source in group 10 and adds the food to group 18.
        QVERIFY(f.menus.CopyOrMove({10, "しょうゆ"}, 18, false));
        QVERIFY(f.Has(10, "しょうゆ.txt"));
        QVERIFY(f.Has(18, "しょうゆ.ico"));
        // A move into a group without a folder yet; the recipe's group is rewritten.
        QVERIFY(f.menus.CopyOrMove({6, "ほうれん草"}, 0, true));
        QVERIFY(f.dialogs.questions.empty());
        QVERIFY(!f.Has(6, "ほうれん草.ico"));
        QVERIFY(f.Has(0, "ほうれん草.ico"));
        QVERIFY(f.Text(15, "おひたし.txt").find("ほうれん草,80, 0 \r\n") != std::string::npos);
        // Across the copy and the move, catalogueChanged is emitted once in all, with true as its
        // argument.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.front().front().toBool(), true);
        // Declining the question leaves both folders as they are.
        f.dialogs.answers = {false};
        const auto before = f.Snapshot();
        // Soy sauce already sits in group 18 after the copy, so the move asks first; a "no" must
        // leave the snapshot unchanged.
        QVERIFY(!f.menus.CopyOrMove({10, "しょうゆ"}, 18, true));
        QCOMPARE(f.dialogs.questions.back(), std::string("同名の食品があります。移動しますか？"));
        QCOMPARE(f.Snapshot(), before);
    }

    void linkCheckReportsBrokenIngredientsThenDeletesTheReport()
    {
        MenusFixture f;
        // A clean catalogue gives two spoken lines and no shown report.
        f.menus.LinkCheckCommand();
        QCOMPARE(f.speech.spoken, (std::vector<std::string>{"お待ちください", "すべて正常でした。"}));
        QVERIFY(f.shown.empty());
        // With soy sauce's file gone, the dish using it becomes the one broken link. The report
        // lists the count, then the recipe path and missing name; its file no longer exists once
        // it has been shown.
        fs::remove(f.groups.Folder(10) / "しょうゆ.txt");
        f.menus.LinkCheckCommand();
        QCOMPARE(f.shown.size(), std::size_t(1));
        QCOMPARE(f.shown.front().second,
                 (std::vector<std::string>{"1 個のリンク切れがありました。", "副菜/おひたし.txt   「しょうゆ」が見つかりません。"}));
        QVERIFY(!fs::exists(f.shown.front().first));
    }

    void iconEditingOpensTheEditorOrTheExternalOne()
    {
        MenusFixture f;
        f.menus.SelectedFood = FoodRef{6, "ほうれん草"};
        // The editor opens modally on the food's icon.
        QString editedPath;
        // EditIconCommand blocks while the editor is modal, so the timer must be started before it
        // is called. The timer polls every 10 ms for up to 300 ticks (3 s), reads the editor's
        // picture path and closes the editor.
        auto* timer = new QTimer;
        // A shared counter lets the non-mutable lambda count ticks.
        auto ticks = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, timer, [&editedPath, timer, ticks] {
            auto* editor = qobject_cast<ui::frmIedit*>(QApplication::activeModalWidget());
            if (!editor && ++*ticks < 300) return;
            timer->stop();
            timer->deleteLater();
            if (!editor) return;
            editedPath = editor->PicturePath();
            editor->close();
        });
        timer->start(10);
        f.menus.EditIconCommand();
        QCOMPARE(editedPath, platform::ToQt(f.groups.Folder(6) / "ほうれん草.ico"));
        // The command clears the selection when it ends.
        QVERIFY(!f.menus.SelectedFood);

        // With the option and an "iedit" program, that program gets the icon's path.
        const fs::path args = f.tmp / "args.txt";
        // The script writes each argument followed by '|' into args.txt.
        foundation::WriteFileAtomically(f.folder.program / "iedit",
                                        "#!/bin/sh\nprintf '%s|' \"$@\" > '" + args.string() + "'\n");
        // owner_all includes the execute bit the shell needs to run the script.
        fs::permissions(f.folder.program / "iedit", fs::perms::owner_all);
        f.settings.PutSys("Iedit", true);
        f.menus.SelectedFood = FoodRef{6, "ほうれん草"};
        f.menus.EditIconCommand();
        // Waits up to 5 s because the file may appear only after the command has returned.
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(args) && fs::file_size(args) > 0, 5000);
        QCOMPARE(foundation::ReadFileBytes(args).value_or(""), (f.groups.Folder(6) / "ほうれん草.ico").string() + "|");
    }
};

QTEST_MAIN(TestFoodMenus)
#include "TestFoodMenus.moc"
