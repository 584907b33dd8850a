/*
 * Exercises the dish wizard against the recipe fixture's small catalogue. Typing a name, picking a
 * sample icon and clicking a group label moves the prompt along step by step until the wizard
 * reports ready. Saving then writes the dish file and copies the sample's icon. Other tests cover
 * refused saves, the same-name question, the question on closing, and the sample list kept in
 * FoodWiz.txt. The nested Fixture fills day slots 16 and 18 before any wizard opens, and answers
 * queued on f.dialogs are taken by the wizard's questions in the order they are asked.
 */
#include <QtTest>

#include "RecipeWindowFixture.h"
#include "ui/main/FoodPalette.h"
#include "ui/recipes/frmFoodWiz.h"

using testsupport::RecipeWindowFixture;

class TestFrmFoodWiz : public QObject {
    Q_OBJECT

private:
    struct Fixture : RecipeWindowFixture {
        // samples writes a FoodWiz.txt with a comment line and two sample entries, egg and
        // spinach; started loads the main window before the slots are filled, and only the first
        // test asks for it.
        explicit Fixture(bool samples = true, bool started = false)
        {
            if (samples) foundation::WriteTextLines(folder.File("FoodWiz.txt"), {";見本", "卵,0", "ほうれん草,6"});
            if (started) load();
            // Lunch: three icons of egg (150 g) and half a spinach icon (50 g).
            put(16, "卵", 0, "3");
            put(18, "ほうれん草", 6, "0.5");
        }
        void put(int n, const std::string& name, int group, const std::string& amount)
        {
            // ComputePortion turns a count of icons into a slot: 3 egg icons at 50 g each give 150
            // g, and 0.5 of a 100 g spinach icon gives 50 g, the amounts checked in the saved dish
            // lines.
            shown.Day().Slots[static_cast<size_t>(n)] = nutrition::ComputePortion(shared.groups, name, group, amount).slot;
        }
        ui::frmFoodWiz* open(int meal = 1)
        {
            // With the default meal 1, the wizard's dish is built from the slots filled above, as
            // the saved lines in the first test show; the wizard is parented to the main window,
            // and each test closes it itself.
            auto* wizard = new ui::frmFoodWiz(services, meal, window.get());
            wizard->show();
            return wizard;
        }
    };
    template <typename T = QLabel>
    static T* child(QWidget* w, const QString& name)
    {
        // A missing child aborts the whole run and names the child, instead of failing later on a
        // null pointer.
        T* c = w->findChild<T*>(name);
        if (!c) qFatal("no %s", qPrintable(name));
        return c;
    }
    static QString prompt(QWidget* w) { return child(w, QStringLiteral("lblPrompt"))->text(); }
    static QLabel* sample(QWidget* w, int i) { return child(w, QStringLiteral("img_%1").arg(i)); }

private Q_SLOTS:
    void makesADishOfTheMealThatThePaletteShows()
    {
        Fixture f(true, true);
        ui::frmFoodWiz* wizard = f.open();
        // Each prompt names the next piece still missing, in order: the name, then the icon, then
        // the group, then save.
        QCOMPARE(prompt(wizard), QStringLiteral("料理名を入力してください。"));
        RecipeWindowFixture::typeText(child<QLineEdit>(wizard, QStringLiteral("txtFoodName")), QStringLiteral("昼の卵"));
        QCOMPARE(prompt(wizard), QStringLiteral("料理アイコンをダブルクリックしてください。"));
        RecipeWindowFixture::click(sample(wizard, 0));
        QVERIFY(!child(wizard, QStringLiteral("picTarget"))->pixmap().isNull());
        QCOMPARE(prompt(wizard), QStringLiteral("食品グループのラベルをクリックしてください。"));
        RecipeWindowFixture::click(child(wizard, QStringLiteral("lblTab_13")));
        QCOMPARE(child(wizard, QStringLiteral("lblGrp"))->text(), QStringLiteral("献立"));
        QCOMPARE(prompt(wizard), QStringLiteral("データが揃いました。「保存」「終了」の順でクリックしてください。"));
        QVERIFY(wizard->ready());
        QSignalSpy saved(wizard, &ui::frmFoodWiz::dishSaved);
        RecipeWindowFixture::click(child(wizard, QStringLiteral("lblSave")));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(f.speech.spoken, (std::vector<std::string>{"OK"}));
        QVERIFY(!wizard->ready());

        const auto lines = f.dishLines("昼の卵");
        // The header's figures come from the two portions: 250 kcal is 3 × 80 kcal of egg plus 50
        // g of spinach at 20 kcal per 100 g (10 kcal), and 200 g is 150 g plus 50 g.
        QCOMPARE(lines.size(), size_t(19));
        QVERIFY(lines[0].starts_with("昼の卵, 200, 13,250,19.1,"));
        QCOMPARE(lines[1], std::string("卵,150,0"));
        QCOMPARE(lines[3], std::string("ほうれん草,50,6"));
        // The saved dish icon is a byte-for-byte copy of sample 0's icon, which is egg.
        QCOMPARE(foundation::ReadFileBytes(f.iconRoot() / "献立" / "昼の卵.ico"),
                 foundation::ReadFileBytes(f.iconRoot() / "たまご" / "卵.ico"));

        // In the palette of 献立 with its icon; one icon is the whole meal.
        QVERIFY(f.palette().LoadMarkIcon(13, "昼の卵"));
        QCOMPARE(f.palette().FoodAt(f.palette().MarkedCell()), std::string("昼の卵"));
        QVERIFY(!f.palette().Picture(f.palette().MarkedCell()).isNull());
        // One icon of the new dish stands for the whole meal, so a one-icon portion carries the
        // full 250 kcal and 200 g.
        const auto portion = nutrition::ComputePortion(f.shared.groups, "昼の卵", 13, "1");
        QCOMPARE(portion.slot.Nutrients[catalogue::kEnergy], 250.0f);
        QCOMPARE(portion.slot.Nutrients[catalogue::kWeight], 200.0f);
        QVERIFY(wizard->close());
    }

    void nothingIsSavedBeforeTheDataIsComplete()
    {
        Fixture f;
        auto files = [&] {
            int n = 0;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(f.iconRoot())) n += entry.is_regular_file();
            return n;
        };
        // Counting every regular file under the icon root before and after shows that no save
        // attempt wrote anything at all, not only that no dish file appeared.
        const int before = files();
        ui::frmFoodWiz* wizard = f.open();
        RecipeWindowFixture::click(child(wizard, QStringLiteral("lblSave")));
        RecipeWindowFixture::click(sample(wizard, 0));
        RecipeWindowFixture::click(child(wizard, QStringLiteral("lblTab_13")));
        RecipeWindowFixture::click(child(wizard, QStringLiteral("lblSave")));
        // Both save clicks, one before and one after the icon and group were chosen, are refused
        // with the same missing-name message.
        QCOMPARE(f.dialogs.messages, (std::vector<std::string>{"料理名を入力してください。", "料理名を入力してください。"}));
        QCOMPARE(files(), before);
        QVERIFY(wizard->close());
    }

    void anExistingNameIsAskedAboutAndNoKeepsItFromBeingSaved()
    {
        Fixture f;
        ui::frmFoodWiz* wizard = f.open();
        RecipeWindowFixture::typeText(child<QLineEdit>(wizard, QStringLiteral("txtFoodName")), QStringLiteral("卵とほうれん草"));
        RecipeWindowFixture::click(sample(wizard, 1));
        // Answering no to the same-name question leaves the wizard not ready, so the following
        // save click must leave the existing dish's bytes untouched.
        f.dialogs.answers = {false};
        RecipeWindowFixture::click(child(wizard, QStringLiteral("lblTab_13")));
        QCOMPARE(f.dialogs.questions, (std::vector<std::string>{"献立に同名のアイコンがあります。続けますか？"}));
        QVERIFY(!wizard->ready());
        const std::string before = f.dishBytes("卵とほうれん草");
        RecipeWindowFixture::click(child(wizard, QStringLiteral("lblSave")));
        QCOMPARE(f.dishBytes("卵とほうれん草"), before);
        QVERIFY(wizard->close());
    }

    void closingAReadyWizardAsksFirst()
    {
        Fixture f;
        QPointer<ui::frmFoodWiz> wizard = f.open();
        RecipeWindowFixture::typeText(child<QLineEdit>(wizard, QStringLiteral("txtFoodName")), QStringLiteral("夜食"));
        RecipeWindowFixture::click(sample(wizard, 0));
        // Clicking group 18's label is what creates the User1 folder under the icon root.
        RecipeWindowFixture::click(child(wizard, QStringLiteral("lblTab_18")));
        QVERIFY(std::filesystem::is_directory(f.iconRoot() / "User1"));
        QVERIFY(wizard->ready());
        // The first close is refused by answering no to the unsaved-quit question; the second
        // close is accepted with yes.
        f.dialogs.answers = {false, true};
        QVERIFY(!wizard->close());
        QVERIFY(wizard->isVisible());
        QVERIFY(wizard->close());
        QCOMPARE(f.dialogs.questions.back(), std::string("保存しないで終了します。よろしいですか？"));
    }

    void foodsJoinTheSamplesOnceAndSamplesAreRemovedAndReordered()
    {
        Fixture f;
        ui::frmFoodWiz* wizard = f.open();
        f.holdFood("ざるそば", 14);
        // Dropping on sample 1 inserts the held food at index 1, pushing spinach to index 2.
        RecipeWindowFixture::dropFood(sample(wizard, 1));
        QCOMPARE(wizard->samples(), (std::vector<catalogue::FoodRef>{{0, "卵"}, {14, "ざるそば"}, {6, "ほうれん草"}}));
        f.holdFood("卵", 0);
        // A drop on an empty part of the sample picture is still checked for duplicates, so egg is
        // refused and the list keeps three entries.
        RecipeWindowFixture::dropFood(child<QWidget>(wizard, QStringLiteral("picSamples")), {400, 300});
        QCOMPARE(f.dialogs.messages, (std::vector<std::string>{"卵 はすでに収録されているので収録できません。"}));
        QCOMPARE(wizard->samples().size(), size_t(3));

        // Moving sample 0 onto position 2 swaps the first and last entries here, leaving ざるそば in
        // the middle.
        wizard->DropSampleOn(0, 2);
        QCOMPARE(wizard->samples(), (std::vector<catalogue::FoodRef>{{6, "ほうれん草"}, {14, "ざるそば"}, {0, "卵"}}));

        f.dialogs.answers = {true};
        // The removal happens only after the yes answer and lands later, hence the waiting
        // compare; FoodWiz.txt is then rewritten in the new order under its own header line.
        RecipeWindowFixture::click(sample(wizard, 2), Qt::RightButton);
        QTRY_COMPARE_WITH_TIMEOUT(wizard->samples().size(), size_t(2), 2000);
        QCOMPARE(foundation::ReadTextLines(f.folder.File("FoodWiz.txt")).value_or(std::vector<std::string>{}),
                 (std::vector<std::string>{";食品登録ウィザードサンプルアイコン", "ほうれん草,6", "ざるそば,14"}));
        QVERIFY(wizard->close());
    }

    void withoutASampleFileTheListStartsEmpty()
    {
        Fixture f(false);
        ui::frmFoodWiz* wizard = f.open();
        // The missing-file message names the program folder with a trailing separator; the list
        // starts empty, and the first accepted drop creates FoodWiz.txt.
        QCOMPARE(f.dialogs.messages, (std::vector<std::string>{(f.tmp.path() / "").string() + "FoodWiz.txtが見つかりません。"}));
        QVERIFY(wizard->samples().empty());
        f.holdFood("卵", 0);
        RecipeWindowFixture::dropFood(child<QWidget>(wizard, QStringLiteral("picSamples")), {10, 10});
        QCOMPARE(wizard->samples(), (std::vector<catalogue::FoodRef>{{0, "卵"}}));
        QVERIFY(std::filesystem::exists(f.folder.File("FoodWiz.txt")));
        QVERIFY(wizard->close());
    }
};

QTEST_MAIN(TestFrmFoodWiz)
#include "TestFrmFoodWiz.moc"
