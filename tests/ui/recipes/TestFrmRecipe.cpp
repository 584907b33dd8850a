#include <QPlainTextEdit>
#include <QtTest>

#include "RecipeWindowFixture.h"
#include "ui/recipes/frmRecipe.h"

using testsupport::RecipeWindowFixture;

class TestFrmRecipe : public QObject {
    Q_OBJECT

private:
    // The editor on the fixture's dish, shown.
    static ui::frmRecipe* open(RecipeWindowFixture& f, const std::string& dish = "卵とほうれん草")
    {
        // The editor is built directly on the fixture's services and parented to the main window;
        // only the last test opens it through the main window itself.
        auto* editor = new ui::frmRecipe(f.services, {13, dish}, f.window.get());
        editor->show();
        return editor;
    }
    template <typename T = QLabel>
    static T* child(ui::frmRecipe* editor, const QString& name)
    {
        T* w = editor->findChild<T*>(name);
        // A missing child aborts the run with its name, rather than leaving a null pointer to
        // crash on later.
        if (!w) qFatal("no %s", qPrintable(name));
        return w;
    }
    static QLabel* picf(ui::frmRecipe* e, int k) { return child(e, QStringLiteral("picf_%1").arg(k)); }
    static QLineEdit* txtf(ui::frmRecipe* e, int k) { return child<QLineEdit>(e, QStringLiteral("txtf_%1").arg(k)); }
    // Index 0 of these totals labels is energy in kcal, and index 10 is weight shown with one
    // decimal, as the 250 and 200.0 checked below show.
    static QString total(ui::frmRecipe* e, int i) { return child(e, QStringLiteral("lblGrd_%1").arg(i))->text(); }

private Q_SLOTS:
    void opensTheDishAndSavesItUnchangedOnClosing()
    {
        RecipeWindowFixture f;
        const std::string before = f.dishBytes("卵とほうれん草");
        ui::frmRecipe* editor = open(f);
        QVERIFY(!editor->readOnly());
        QVERIFY(!picf(editor, 0)->pixmap().isNull());
        QCOMPARE(txtf(editor, 0)->text(), QStringLiteral("150"));
        QCOMPARE(txtf(editor, 4)->text(), QStringLiteral("50"));
        // Egg at 160 kcal per 100 g gives 240 kcal for 150 g, and spinach at 20 kcal per 100 g
        // gives 10 kcal for 50 g.
        QCOMPARE(total(editor, 0), QStringLiteral("250"));  // 240 + 10 kcal
        QCOMPARE(total(editor, 10), QStringLiteral("200.0"));
        QCOMPARE(picf(editor, 0)->toolTip(), QStringLiteral("卵 240Kcal"));
        // The recipe text was saved with CR LF, and the box shows it with a plain line feed.
        QCOMPARE(child<QPlainTextEdit>(editor, QStringLiteral("txtRecipe"))->toPlainText(), QStringLiteral("ゆでる。\n"));
        QSignalSpy closed(editor, &ui::frmRecipe::closed);
        QVERIFY(editor->close());
        QCOMPARE(closed.count(), 1);
        // Closing writes the dish even when nothing changed, and the bytes must equal what the
        // recipe core wrote in the fixture.
        QCOMPARE(f.dishBytes("卵とほうれん草"), before);
    }

    void droppedFoodTakesAQuantityTypedInFullWidthDigits()
    {
        RecipeWindowFixture f;
        ui::frmRecipe* editor = open(f);
        f.holdFood("卵", 0);
        RecipeWindowFixture::dropFood(picf(editor, 3));
        QCOMPARE(child(editor, QStringLiteral("lblName_3"))->text(), QStringLiteral("卵"));
        // lblSys echoes the dropped food and, once typing starts, the typed text exactly as
        // entered, full-width digits included.
        QCOMPARE(child(editor, QStringLiteral("lblSys"))->text(), QStringLiteral("卵"));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(txtf(editor, 3)), 2000);
        RecipeWindowFixture::typeText(txtf(editor, 3), QStringLiteral("１００"));
        QCOMPARE(child(editor, QStringLiteral("lblSys"))->text(), QStringLiteral("卵 １００"));
        // Return turns the full-width digits into 100, and 100 g of egg adds 160 kcal: 240 + 10 +
        // 160 = 410.
        QTest::keyClick(txtf(editor, 3), Qt::Key_Return);
        QCOMPARE(txtf(editor, 3)->text(), QStringLiteral("100"));
        QCOMPARE(total(editor, 0), QStringLiteral("410"));
        editor->close();
        QCOMPARE(f.dishLines("卵とほうれん草")[4], std::string("卵,100, 0 "));
        QVERIFY(f.dishLines("卵とほうれん草")[0].starts_with("卵とほうれん草,300.0, 13 ,410,"));
    }

    void theDishItselfAndOtherDishesAreRefused()
    {
        RecipeWindowFixture f;
        ui::frmRecipe* editor = open(f);
        // Each refused drop adds one message, in order: the dish onto itself, a group-14 food onto
        // the sheet, onto a totals label, and onto the recipe text's viewport.
        f.holdFood("卵とほうれん草", 13);
        RecipeWindowFixture::dropFood(picf(editor, 6));
        f.holdFood("ざるそば", 14);
        RecipeWindowFixture::dropFood(child<QWidget>(editor, QStringLiteral("picSheet")), {600, 200});
        RecipeWindowFixture::dropFood(child(editor, QStringLiteral("lblGrd_2")));
        RecipeWindowFixture::dropFood(child<QPlainTextEdit>(editor, QStringLiteral("txtRecipe"))->viewport());
        QCOMPARE(f.dialogs.messages,
                 (std::vector<std::string>{
                     "卵とほうれん草 - 自分自身はドラッグできません。",
                     "標準食品をドラッグしてください。「献立」以上のグループはドラッグできません。",
                     "この欄にドラッグできません。",
                     "ここにドラッグできません。左側のボックスにドラッグしてください。"}));
        QVERIFY(editor->recipe().Slots[6].IsFree());
        editor->close();
    }

    void aDropOnTheSheetFindsTheSlotUnderThePoint()
    {
        RecipeWindowFixture f;
        ui::frmRecipe* editor = open(f);
        QWidget* sheet = child<QWidget>(editor, QStringLiteral("picSheet"));
        // These points pin the sheet's layout: the top-left corner is slot 0, the bottom-right
        // corner is slot 17, and just above the centre is slot 8; the drop near the top-right
        // lands in slot 12.
        QCOMPARE(editor->SlotAtSheetPoint({1, 1}), 0);
        QCOMPARE(editor->SlotAtSheetPoint({sheet->width() - 1, sheet->height() - 1}), 17);
        QCOMPARE(editor->SlotAtSheetPoint({sheet->width() / 2, sheet->height() / 2 - 1}), 8);
        f.holdFood("ほうれん草", 6);
        RecipeWindowFixture::dropFood(sheet, {sheet->width() - 10, 10});
        QCOMPARE(editor->recipe().Slots[12].FoodName, std::string("ほうれん草"));
        editor->close();
    }

    void anIngredientDraggedToAnotherSlotKeepsItsQuantity()
    {
        RecipeWindowFixture f;
        ui::frmRecipe* editor = open(f);
        // The drag lifts the ingredient at once; on this platform it ends
        // without a drop, which the next step delivers as the window system would.
        RecipeWindowFixture::dragFrom(picf(editor, 0));
        // The drag lifts the egg out of slot 0 into the held food, with its 150 g and 240 kcal, so
        // the energy total falls to the spinach's 10 kcal.
        QVERIFY(editor->recipe().Slots[0].IsFree());
        QCOMPARE(total(editor, 0), QStringLiteral("10"));
        QCOMPARE(f.shown.CurrentFood.FoodName, std::string("卵"));
        QCOMPARE(f.shown.CurrentFood.Amount, std::string("150g"));
        QCOMPARE(f.shown.CurrentFood.Nutrients[catalogue::kEnergy], 240.0f);
        // The drop carries the lifted quantity "150" in the recipe-quantity format, and slot 9
        // takes it, bringing the total back to 250.
        RecipeWindowFixture::dropFood(picf(editor, 9), {16, 16}, "150");
        QCOMPARE(editor->recipe().Slots[9].FoodName, std::string("卵"));
        QCOMPARE(txtf(editor, 9)->text(), QStringLiteral("150"));
        QCOMPARE(total(editor, 0), QStringLiteral("250"));
        editor->close();
        QCOMPARE(f.dishLines("卵とほうれん草")[1], std::string(",,,"));
        QCOMPARE(f.dishLines("卵とほうれん草")[10], std::string("卵,150, 0 "));
    }

    void aRightClickRemovesAnIngredientAfterAsking()
    {
        RecipeWindowFixture f;
        ui::frmRecipe* editor = open(f);
        RecipeWindowFixture::click(picf(editor, 7), Qt::RightButton);  // free: nothing asked
        QVERIFY(f.dialogs.questions.empty());
        // The first right click on slot 4 gets no and keeps the spinach; the second gets yes and
        // removes it, leaving only the egg's 240 kcal.
        f.dialogs.answers = {false, true};
        RecipeWindowFixture::click(picf(editor, 4), Qt::RightButton);
        QVERIFY(!editor->recipe().Slots[4].IsFree());
        RecipeWindowFixture::click(picf(editor, 4), Qt::RightButton);
        QCOMPARE(f.dialogs.questions, (std::vector<std::string>{"削除します。よろしいですか？", "削除します。よろしいですか？"}));
        QVERIFY(editor->recipe().Slots[4].IsFree());
        QCOMPARE(total(editor, 0), QStringLiteral("240"));
        editor->close();
    }

    void viewShowsTheTableAndLeavesNoFileBehind()
    {
        RecipeWindowFixture f;
        std::filesystem::path shownFile;
        std::string shownText;
        // The file is read inside the hook because it no longer exists once the click returns, as
        // checked below.
        f.services.showTextFile = [&](QWidget*, const std::filesystem::path& file) {
            shownFile = file;
            shownText = foundation::Cp932ToUtf8(foundation::ReadFileBytes(file).value_or(""));
        };
        ui::frmRecipe* editor = open(f);
        RecipeWindowFixture::click(child(editor, QStringLiteral("lblView")));
        QCOMPARE(shownFile.filename().string(), std::string("卵とほうれん草.txt"));
        QVERIFY(shownText.starts_with("食材           分量 群 熱量"));
        // The egg row scales the per-100 g values 12 and 10 by 1.5 for 150 g, giving 18.0 and
        // 15.0.
        QVERIFY(shownText.find("卵     ,    , 0, 240,18.0,15.0,") != std::string::npos);
        QVERIFY(!std::filesystem::exists(shownFile));
        QVERIFY(!std::filesystem::exists(f.tmp.path() / "卵とほうれん草.txt"));
        editor->close();
    }

    void saveAnswersOkAndCloses()
    {
        RecipeWindowFixture f;
        QPointer<ui::frmRecipe> editor = open(f);
        f.holdFood("卵", 0);
        RecipeWindowFixture::dropFood(picf(editor, 1), {16, 16}, "50");
        // Saving speaks OK and closes the editor later, so the test waits on the guarded pointer
        // before reading slot 1's saved line.
        RecipeWindowFixture::click(child(editor, QStringLiteral("lblSave")));
        QCOMPARE(f.speech.spoken, (std::vector<std::string>{"OK"}));
        QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 2000);
        QCOMPARE(f.dishLines("卵とほうれん草")[2], std::string("卵,50, 0 "));
    }

    void anUnreadableDishOpensOnlyForLooking()
    {
        RecipeWindowFixture f;
        testsupport::WriteFood(f.iconRoot(), 13, "読めない献立", "");
        // A directory in place of the dish text makes the recipe unreadable, so the editor opens
        // read-only with one message and a disabled save label. It ignores drops, and closing it
        // leaves the directory in place.
        std::filesystem::create_directory(f.iconRoot() / "献立" / "読めない献立.txt");
        ui::frmRecipe* editor = open(f, "読めない献立");
        QVERIFY(editor->readOnly());
        QCOMPARE(f.dialogs.messages.size(), size_t(1));
        QVERIFY(f.dialogs.messages[0].starts_with("読めない献立 のレシピが読めません。"));
        QVERIFY(!child(editor, QStringLiteral("lblSave"))->isEnabled());
        f.holdFood("卵", 0);
        RecipeWindowFixture::dropFood(picf(editor, 0));
        QVERIFY(editor->recipe().Slots[0].IsFree());
        editor->close();
        QVERIFY(std::filesystem::is_directory(f.iconRoot() / "献立" / "読めない献立.txt"));

        // A dish whose icon cannot be read is not saved either.
        f.writeDish("絵のない献立", {{0, "卵", 0, "100"}}, "");
        // An icon file that is not a picture also makes the editor read-only, even though the
        // recipe itself loads, and closing leaves the dish bytes unchanged.
        foundation::WriteFileAtomically(f.iconRoot() / "献立" / "絵のない献立.ico", "no picture");
        const std::string before = f.dishBytes("絵のない献立");
        ui::frmRecipe* second = open(f, "絵のない献立");
        QVERIFY(second->readOnly());
        QCOMPARE(second->recipe().Slots[0].FoodName, std::string("卵"));
        second->close();
        QCOMPARE(f.dishBytes("絵のない献立"), before);
    }

    void aFoodThatIsGoneKeepsItsLineAndIsLeftOutOfTheTotals()
    {
        RecipeWindowFixture f;
        f.writeDish("古い献立", {{0, "卵", 0, "100"}, {1, "ほうれん草", 6, "100"}}, "");
        // With spinach's files gone, its line is shown as not found and its picture label shows
        // the first four characters of its name as text. The totals keep only the 100 g of egg,
        // 160 kcal. The line is still saved as it was, and the log records the missing food.
        std::filesystem::remove(f.iconRoot() / "野菜" / "ほうれん草.txt");
        std::filesystem::remove(f.iconRoot() / "野菜" / "ほうれん草.ico");
        ui::frmRecipe* editor = open(f, "古い献立");
        QVERIFY(!editor->readOnly());
        QCOMPARE(child(editor, QStringLiteral("lblName_1"))->text(), QStringLiteral("ほうれん草 (見つかりません)"));
        QCOMPARE(child(editor, QStringLiteral("picf_1"))->text(), QStringLiteral("ほうれん"));
        QVERIFY(child(editor, QStringLiteral("lblSys"))->text().startsWith(QStringLiteral("ほうれん草 は成分データが見つからない")));
        QCOMPARE(total(editor, 0), QStringLiteral("160"));
        editor->close();
        QCOMPARE(f.dishLines("古い献立")[2], std::string("ほうれん草,100, 6 "));
        QVERIFY(f.dishLines("古い献立")[0].starts_with("古い献立,100.0, 13 ,160,"));
        const std::string log = foundation::Cp932ToUtf8(foundation::ReadFileBytes(f.tmp.path() / "log.txt").value_or(""));
        QVERIFY(log.find("古い献立 内で ほうれん草 が見つかりません") != std::string::npos);
    }

    void theDishIsDraggedOnlyWhenItHasCompositionData()
    {
        RecipeWindowFixture f;
        testsupport::WriteFood(f.iconRoot(), 13, "新しい献立", "");
        ui::frmRecipe* editor = open(f, "新しい献立");
        // A dish with only an icon and no composition data refuses to be dragged; the fixture's
        // saved dish is lifted instead, with its full 250 kcal.
        RecipeWindowFixture::dragFrom(child(editor, QStringLiteral("picFood")));
        QCOMPARE(f.dialogs.messages, (std::vector<std::string>{"成分データが登録されていないのでドラッグできません。"}));
        editor->close();

        ui::frmRecipe* dish = open(f);
        RecipeWindowFixture::dragFrom(child(dish, QStringLiteral("picFood")));
        QCOMPARE(f.shown.CurrentFood.FoodName, std::string("卵とほうれん草"));
        QCOMPARE(f.shown.CurrentFood.Nutrients[catalogue::kEnergy], 250.0f);
        dish->close();
    }

    void theMainWindowOpensOneEditorAndHoldsItsSheetsDragsBack()
    {
        RecipeWindowFixture f;
        // Today's slot 19 holds one icon of ざるそば, so the day has something that could be lifted.
        testsupport::WriteDay(f.data(), testsupport::Today(), 6, 60,
                              {{19, nutrition::ComputePortion(f.shared.groups, "ざるそば", 14, "1").slot}});
        f.load();
        f.window->OpenRecipeEditor({13, "卵とほうれん草"});
        QPointer<ui::frmRecipe> editor = f.window->RecipeEditor();
        QVERIFY(editor);
        // A second open request keeps the first editor and its dish rather than opening another.
        f.window->OpenRecipeEditor({13, "ほかの献立"});
        QCOMPARE(f.window->RecipeEditor(), editor.data());
        QCOMPARE(editor->dish().name, std::string("卵とほうれん草"));
        // While the editor is open, a drag from the day's slot leaves the food where it is; after
        // the editor closes, the same drag lifts it.
        RecipeWindowFixture::dragFrom(f.pic(19));
        QCOMPARE(f.shown.Slot(19).FoodName, std::string("ざるそば"));  // not lifted
        // Switching the palette to group 13 while the editor is open is undone on closing, which
        // brings back group 14.
        f.window->LoadGrpIcons(13);
        editor->close();
        QVERIFY(!f.window->RecipeOpen());
        QCOMPARE(f.palette().SelectedGroup(), 14);  // the palette as it was when the editor opened
        RecipeWindowFixture::dragFrom(f.pic(19));
        QVERIFY(f.shown.Slot(19).IsFree());
    }

    void enterRunsTheSearchHookAndEscCloses()
    {
        RecipeWindowFixture f;
        QPointer<ui::frmRecipe> editor = open(f);
        int searches = 0;
        editor->setSearchHook([&] {
            ++searches;
            return true;
        });
        // Return in an ingredient box runs the search hook once; in the recipe text it only breaks
        // the line, and Esc closes and deletes the editor.
        QTest::keyClick(txtf(editor, 0), Qt::Key_Return);
        QCOMPARE(searches, 1);
        QTest::keyClick(child<QPlainTextEdit>(editor, QStringLiteral("txtRecipe")), Qt::Key_Return);
        QCOMPARE(searches, 1);  // a line break in the recipe text
        QTest::keyClick(txtf(editor, 0), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 2000);
    }
};

QTEST_MAIN(TestFrmRecipe)
#include "TestFrmRecipe.moc"
