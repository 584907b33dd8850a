// The meal pop-up menu (cut, copy, paste, same as yesterday), the day
// commands of the options menu, the meal nutrient line, and undo and redo of
// the sheets, each checked against the day files.

#include <QClipboard>
#include <QMenu>
#include <QtTest>

#include "../main/MainWindowFixture.h"
#include "meals/MealClipboard.h"
#include "nutrition/Portion.h"
#include "ui/recipes/frmFoodWiz.h"

using testsupport::MainWindowFixture;
using testsupport::Today;

namespace {

// Builds the slot a day file stores for a food: its portion at 14 and the given amount, with "1"
// when none is given.
meals::FoodSlot food(MainWindowFixture& f, const std::string& name, const std::string& amount = "1")
{
    return nutrition::ComputePortion(f.shared.groups, name, 14, amount).slot;
}

// The meal lines of a day file, as written.
std::vector<std::string> mealLines(const MainWindowFixture& f, foundation::OleDate day, int meal)
{
    // Each line is the text SlotLine gives for one slot, from FirstSlotOfMeal(meal) on for
    // kSlotsPerMeal slots, so two meals compare equal only when every slot matches in the same
    // place.
    meals::DayRecord record = f.day(day);
    std::vector<std::string> lines;
    for (int k = 0; k < meals::kSlotsPerMeal; ++k)
        lines.push_back(meals::SlotLine(record.Slots[static_cast<size_t>(meals::FirstSlotOfMeal(meal) + k)]));
    return lines;
}

std::string fileBytes(const MainWindowFixture& f, foundation::OleDate day)
{
    return foundation::ReadFileBytes(meals::DayFilePath(f.data(), day)).value_or("<none>");
}

// Opens the meal menu on free slot n as a right-button release does, and
// runs its entry `index`.
void mealMenu(MainWindowFixture& f, int n, int index)
{
    // The right-button release opens the menu for the meal that holds slot n. Entries are looked
    // up as mnuPopRtButton_index, and the indexes used here follow the caption order of
    // theMenuHasItsEntries, separators included: 0 cut, 1 copy, 2 paste, 4 same as yesterday, 6
    // wizard.
    MainWindowFixture::click(f.pic(n), Qt::RightButton);
    QMenu* menu = f.window->MealMenu();
    QVERIFY(menu->isVisible());
    QAction* entry = menu->findChild<QAction*>(QStringLiteral("mnuPopRtButton_%1").arg(index));
    QVERIFY(entry);
    // The menu is hidden before its action runs, as happens when a user picks an entry.
    menu->hide();
    entry->trigger();
}

}  // namespace

class TestMealCommands final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theMenuHasItsEntries()
    {
        MainWindowFixture f;
        f.load();
        QStringList captions;
        // Separators are written as "-" so the menu's layout is compared along with its captions.
        for (QAction* a : f.window->MealMenu()->actions()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(captions, (QStringList{"食事を切り取る", "食事をコピーする", "食事を貼り付ける", "-", "昨日と同じ", "-",
                                        "レシピ登録ウィザード"}));
    }

    // Slot 12 copies all of breakfast, not just that slot. Slot 5 lands at 21 in lunch, the same
    // place within its meal, so its amount ("150g") must arrive unchanged.
    void aBreakfastCopiedIsPastedIntoAnotherDaysLunch()
    {
        MainWindowFixture f;
        testsupport::WriteDay(f.data(), Today() - 1, 6, 60,
                              {{0, food(f, "ざるそば")}, {5, food(f, "かけうどん", "150g")}, {9, food(f, "お好み焼き", "0.5")}});
        f.load();
        f.key(Qt::Key_Left);
        mealMenu(f, 12, 1);  // copy breakfast
        f.key(Qt::Key_Right);
        QVERIFY(foundation::SameDay(f.shown.ShownDate(), Today()));
        mealMenu(f, 30, 2);  // paste into lunch
        QCOMPARE(mealLines(f, Today(), 1), mealLines(f, Today() - 1, 0));
        QCOMPARE(f.shown.Slot(21).Amount, f.day(Today() - 1).Slots[5].Amount);
        QVERIFY(!f.pic(21)->pixmap().isNull());
    }

    // The lines are taken before the cut, because the cut empties the breakfast that is compared
    // after the paste into meal 2 through slot 40.
    void aCutMealIsPastedIntoAnotherMealOfTheSameDay()
    {
        MainWindowFixture f;
        testsupport::WriteDay(f.data(), Today(), 6, 60, {{2, food(f, "ざるそば")}});
        f.load();
        const std::vector<std::string> breakfast = mealLines(f, Today(), 0);
        mealMenu(f, 0, 0);  // cut
        QVERIFY(f.day().Slots[2].IsFree());
        QVERIFY(f.pic(2)->pixmap().isNull());
        mealMenu(f, 40, 2);
        QCOMPARE(mealLines(f, Today(), 2), breakfast);
    }

    // Today's slot 33 is replaced by yesterday's meal 2, while slot 1, in another meal, is left as
    // it was.
    void sameAsYesterdayReplacesTheMeal()
    {
        MainWindowFixture f;
        testsupport::WriteDay(f.data(), Today() - 1, 6, 60, {{32, food(f, "ざるそば")}});
        testsupport::WriteDay(f.data(), Today(), 6, 60, {{33, food(f, "かけうどん")}, {1, food(f, "お好み焼き")}});
        f.load();
        mealMenu(f, 40, 4);
        QCOMPARE(mealLines(f, Today(), 2), mealLines(f, Today() - 1, 2));
        QCOMPARE(f.day().Slots[1].FoodName, std::string("お好み焼き"));

        // Yesterday without a record empties the meal.
        f.key(Qt::Key_Left);  // to yesterday; the day before has no record
        mealMenu(f, 40, 4);
        QVERIFY(f.day(Today() - 1).Slots[32].IsFree());
    }

    // A clipboard text with a meal-like first line but further foreign text is refused with
    // kClipboardNotAMeal. An empty clipboard is only spoken about. In both cases slot 16, slot 17
    // and the day file's bytes stay exactly as they were.
    void textFromAnotherProgramIsRefused()
    {
        MainWindowFixture f;
        testsupport::WriteDay(f.data(), Today(), 6, 60, {{16, food(f, "ざるそば")}});
        f.load();
        const std::string before = fileBytes(f, Today());
        QGuiApplication::clipboard()->setText(QStringLiteral("ざるそば,14,1,\r\nほかのアプリの文字"));
        mealMenu(f, 20, 2);
        QCOMPARE(f.dialogs.messages, (std::vector<std::string>{std::string(meals::kClipboardNotAMeal)}));
        QGuiApplication::clipboard()->clear();
        mealMenu(f, 20, 2);
        QCOMPARE(f.speech.spoken.back(), std::string("データがありません"));
        QCOMPARE(f.day().Slots[16].FoodName, std::string("ざるそば"));
        QCOMPARE(f.shown.Slot(17).FoodName, std::string());
        QCOMPARE(fileBytes(f, Today()), before);
    }

    // Ctrl+Z and Ctrl+Y undo and redo the drop of palette food 3 onto slot 5.
    void undoAndRedoADropACutterAnswerAndAPaste()
    {
        MainWindowFixture f;
        f.load();
        const std::string name = f.palette().FoodAt(3);
        f.dragFrom(f.img(3));
        f.dropOn(f.pic(5));
        QCOMPARE(f.day().Slots[5].FoodName, name);
        QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(f.day().Slots[5].IsFree());
        QVERIFY(f.pic(5)->pixmap().isNull());
        QTest::keyClick(f.window.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.day().Slots[5].FoodName, name);

        // The cutter's answer.
        auto ran = testsupport::OnCutter([](ui::frmCut* cut) {
            MainWindowFixture::click(cut->findChild<QLabel*>(QStringLiteral("lblc_4")));  // a tablespoon
        });
        MainWindowFixture::click(f.pic(5), Qt::RightButton);
        QVERIFY(*ran);
        // The day file keeps amounts with a leading blank.
        QCOMPARE(QString::fromStdString(f.day().Slots[5].Amount).trimmed(), QStringLiteral("15g"));
        QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(QString::fromStdString(f.day().Slots[5].Amount).trimmed(), QStringLiteral("1"));

        // A paste.
        f.window->CopyMeal(0);
        mealMenu(f, 40, 2);
        QCOMPARE(f.day().Slots[37].FoodName, name);
        // The undo stack now holds the redone drop, the undone cutter answer and the paste. So the
        // first undo removes the paste, the second removes the drop, and the third finds nothing
        // left to undo.
        f.window->UndoCommand();
        QVERIFY(f.day().Slots[37].IsFree());
        QCOMPARE(f.day().Slots[5].FoodName, name);
        f.window->UndoCommand();  // the drop that was redone
        f.window->UndoCommand();  // nothing more
        QVERIFY(f.day().Slots[5].IsFree());
    }

    // Answering No leaves today's file in place. Answering Yes deletes it, clears slot 3 and its
    // picture, and speaks "OK".
    void deletingTheDaysRecordAsksFirst()
    {
        MainWindowFixture f;
        testsupport::WriteDay(f.data(), Today(), 6, 60, {{3, food(f, "ざるそば")}});
        testsupport::WriteDay(f.data(), Today() - 1, 6, 60, {{3, food(f, "ざるそば")}});
        f.load();
        QAction* kill = f.window->findChild<QAction*>(QStringLiteral("mnuOptKillFile"));
        f.dialogs.answers = {false};
        kill->trigger();
        QCOMPARE(f.dialogs.questions, (std::vector<std::string>{"今日の食事記録を削除します。よろしいですか？"}));
        QVERIFY(std::filesystem::exists(meals::DayFilePath(f.data(), Today())));
        f.dialogs.answers = {true};
        kill->trigger();
        QVERIFY(!std::filesystem::exists(meals::DayFilePath(f.data(), Today())));
        QVERIFY(f.shown.Slot(3).IsFree());
        QVERIFY(f.pic(3)->pixmap().isNull());
        QCOMPARE(f.speech.spoken.back(), std::string("OK"));

        // For a day other than today, the question and the closing message name the shown day, and
        // a different word is spoken.
        f.key(Qt::Key_Left);
        f.dialogs.answers = {true};
        kill->trigger();
        QCOMPARE(f.dialogs.questions.back(), std::string("2024/01/04 の食事記録を削除します。よろしいですか？"));
        QVERIFY(!std::filesystem::exists(meals::DayFilePath(f.data(), Today() - 1)));
        QCOMPARE(f.speech.spoken.back(), std::string("削除しました"));
        QCOMPARE(f.dialogs.messages.back(), std::string("2024/01/04 の食事記録を削除しました。"));
        const size_t asked = f.dialogs.questions.size();
        // Once the record is gone the command asks nothing, so the number of questions stays the
        // same.
        kill->trigger();  // no record: nothing is asked
        QCOMPARE(f.dialogs.questions.size(), asked);
    }

    void theMealReportIsShownAndDeleted()
    {
        MainWindowFixture f;
        std::vector<std::string> shownLines;
        // The text-window service only records the lines of the file it is given.
        f.services.showTextFile = [&](QWidget*, const std::filesystem::path& file) {
            shownLines = foundation::ReadTextLines(file).value_or(std::vector<std::string>{});
        };
        testsupport::WriteDay(f.data(), Today(), 6, 60, {{3, food(f, "ざるそば")}});
        // The window is built again so it uses the services changed above.
        f.window = std::make_unique<ui::frmMain>(f.services);  // with the text window above
        f.load();
        QAction* report = f.window->findChild<QAction*>(QStringLiteral("mnuOptCSVMeals"));
        report->trigger();
        // Four lines: the day, one line left unchecked, the food row with its name cut short, and
        // the total row. The temporary Meal.txt is gone once the report has been shown.
        QCOMPARE(shownLines.size(), size_t(4));
        QCOMPARE(shownLines[0], std::string("2024/01/05"));
        QVERIFY(shownLines[2].starts_with("ざるそ ,1    ,"));
        QVERIFY(shownLines[3].starts_with("合計   ,     ,"));
        QVERIFY(!std::filesystem::exists(f.tmp.path() / "Meal.txt"));

        // A day without food shows nothing, says so aloud and leaves no Meal.txt.
        f.window->MoveYesterday();  // no food
        shownLines.clear();
        report->trigger();
        QVERIFY(shownLines.empty());
        QCOMPARE(f.speech.spoken.back(), std::string("食事データがありません。"));
        QVERIFY(!std::filesystem::exists(f.tmp.path() / "Meal.txt"));
    }

    void theWizardOpensForTheMealOfTheMenuAndF5ForTheLastOne()
    {
        MainWindowFixture f;
        f.load();
        // Before any menu use, F5 opens a modal wizard for meal 0.
        f.key(Qt::Key_F5);
        QVERIFY(f.window->FoodWizard());
        QCOMPARE(f.window->FoodWizard()->meal(), 0);
        QVERIFY(f.window->FoodWizard()->isModal());
        QVERIFY(f.window->FoodWizard()->close());
        // Opened from the menu on slot 45, the wizard is for meal 2 and not modal, and F5 then
        // opens it for that same meal 2.
        mealMenu(f, 45, 6);
        QVERIFY(f.window->FoodWizard());
        QCOMPARE(f.window->FoodWizard()->meal(), 2);
        QVERIFY(!f.window->FoodWizard()->isModal());
        QVERIFY(f.window->FoodWizard()->close());
        f.key(Qt::Key_F5);
        QCOMPARE(f.window->FoodWizard()->meal(), 2);
        QVERIFY(f.window->FoodWizard()->close());
    }

    void shiftOverALabelShowsTheMealsNutrientLine()
    {
        MainWindowFixture f;
        testsupport::WriteDay(f.data(), Today(), 6, 60, {{16, food(f, "ざるそば")}});
        f.load();
        // Moving with Shift held over a lunch label shows lunch's nutrient line. Over breakfast,
        // which has no food, only the meal's bracketed name and a blank are shown.
        MainWindowFixture::move(f.lblf(18), {5, 5}, Qt::NoButton, Qt::ShiftModifier);
        QVERIFY(f.status().startsWith(QStringLiteral("[昼食] ｶﾛﾘｰ=")));
        QVERIFY(f.status().contains(QStringLiteral(" 水分=")));
        MainWindowFixture::move(f.lblf(2), {5, 5}, Qt::NoButton, Qt::ShiftModifier);
        QCOMPARE(f.status(), QStringLiteral("[朝食] "));
    }
};

QTEST_MAIN(TestMealCommands)
#include "TestMealCommands.moc"
