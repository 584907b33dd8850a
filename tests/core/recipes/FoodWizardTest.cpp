/*
 * Tests the food wizard's dish export, its save into a dish group, its sample-icon list and its
 * step prompts. Meals are built from hand-made FoodSlot values, and the RecipeCatalogue fixture
 * supplies three foods. WizardDishLines turns a 16-slot meal into dish lines. SaveWizardDish
 * writes those lines and a copied sample icon, reporting problems through the fake dialogs, and
 * LoadRecipe then reads the result back. The sample tests cover reading and writing the sample
 * file and the list edits made in memory between the read and the write.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "FakeUserInterface.h"
#include "RecipeFixture.h"
#include "foundation/Cp932.h"
#include "recipes/DishFile.h"
#include "recipes/FoodWizard.h"

using namespace recipes;
using catalogue::FoodRef;

namespace {

// Builds one meal slot with only the fields these tests read. Protein is set to a twentieth of the
// energy so the dish header's protein sum can be checked: 240 kcal gives 12 g.
meals::FoodSlot food(const char* name, int group, const char* amount, float kcal, float grams, float purine = 0)
{
    meals::FoodSlot s;
    s.FoodName = name;
    s.Group = static_cast<std::int16_t>(group);
    s.Amount = amount;
    s.Nutrients[catalogue::kEnergy] = kcal;
    s.Nutrients[catalogue::kProtein] = kcal / 20;
    s.Nutrients[catalogue::kWeight] = grams;
    s.Nutrients[catalogue::kPurine] = purine;
    return s;
}

// Every slot but 0 and 2 stays default, so the dish must write those as empty ",0,0" lines. 150 g
// of egg at 240 kcal plus 50 g of spinach at 10 kcal makes 200 g and 250 kcal.
std::array<meals::FoodSlot, 16> twoFoodMeal()
{
    std::array<meals::FoodSlot, 16> meal;
    meal[0] = food("卵", 0, "150g", 240, 150, 0);
    meal[2] = food("ほうれん草", 6, "0.5", 10, 50, 25.5f);
    return meal;
}

TEST(WizardDishLines, DishKeepsTheMealsSumsAndAStandardFoodIsPer100g)
{
    auto meal = twoFoodMeal();
    // For group 13 the header keeps the plain sums: 250 kcal, 12 + 0.5 = 12.5 g protein, 200.0 g
    // and 25.5 purine. One "name,grams,group" line follows per slot, with meal slot k on line k+1,
    // then two ",,," lines, 19 lines in all.
    std::vector<std::string> dish = WizardDishLines(meal, "朝の卵", 13);
    ASSERT_EQ(dish.size(), 19u);
    EXPECT_EQ(dish[0], "朝の卵, 200, 13,250,12.5,,,,,,,,,200.0,,,,,,25.5,");
    EXPECT_EQ(dish[1], "卵,150,0");
    EXPECT_EQ(dish[2], ",0,0");
    EXPECT_EQ(dish[3], "ほうれん草,50,6");
    EXPECT_EQ(dish[16], ",0,0");
    EXPECT_EQ(dish[17], ",,,");
    EXPECT_EQ(dish[18], ",,,");

    // For group 6 the sums are scaled to 100 g of the 200 g dish, which halves each one: 250
    // becomes 125, 12.5 becomes 6.25 (written 6.3), 25.5 becomes 12.75 (written 12.8), and the
    // weight becomes 100.0.
    std::vector<std::string> vegetable = WizardDishLines(meal, "卵の野菜", 6);
    EXPECT_EQ(vegetable[0], "卵の野菜, 200, 6,125,6.3,,,,,,,,,100.0,,,,,,12.8,");
}

TEST(WizardDishLines, SpoonsCountTheirGramsAndAnEmptyMealGivesNothing)
{
    std::array<meals::FoodSlot, 16> meal;
    // A negative amount is a spoon measure; its grams come out as 15, and that is the figure the
    // slot line carries.
    meal[5] = food("しょうゆ", 10, "-15", 11, 15);
    EXPECT_EQ(WizardGrams(meal[5]), 15);
    EXPECT_EQ(WizardDishLines(meal, "たれ", 13)[6], "しょうゆ,15,10");

    std::array<meals::FoodSlot, 16> empty;
    EXPECT_TRUE(WizardDishLines(empty, "空", 13).empty());
    // The slot keeps its name but now weighs 0 g, so the meal also counts as empty for a group 6
    // dish.
    meal[5].Nutrients[catalogue::kWeight] = 0;  // foods that weigh nothing
    EXPECT_TRUE(WizardDishLines(meal, "空", 6).empty());
}

TEST(SaveWizardDish, WritesADishTheRecipeEditorReadsWithTheSampleIcon)
{
    recipetest::RecipeCatalogue cat;
    testsupport::FakeDialogs dialogs;
    auto meal = twoFoodMeal();
    // One egg icon in the fixture is 50 g, so "3" icons must come back as 150 g after reloading.
    meal[0].Amount = "3";  // three icons of 50 g
    cat.WriteBytes(11, "ケーキ.ico", "picture bytes");
    // The sample icon sits in group 11's folder and is copied into group 13 under the dish's own
    // name.
    WizardSave saved = SaveWizardDish(cat.groups, meal, "朝の卵", 13, cat.Folder(11) / "ケーキ.ico", dialogs);
    EXPECT_TRUE(saved.composition && saved.icon);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(cat.Bytes(13, "朝の卵.ico"), "picture bytes");

    LoadedRecipe loaded = LoadRecipe(cat.groups, "朝の卵", 13);
    ASSERT_TRUE(loaded.readable);
    EXPECT_EQ(loaded.recipe.Slots[0].FoodName, "卵");
    EXPECT_EQ(loaded.recipe.Slots[0].Quantity, "150");
    EXPECT_TRUE(loaded.recipe.Slots[1].IsFree());
    EXPECT_EQ(loaded.recipe.Slots[2].Quantity, "50");
    // Recomputed from the catalogue: 3 icons of egg and half a spinach icon.
    EXPECT_NEAR(loaded.recipe.Totals[catalogue::kEnergy], 250, 1e-4);
    EXPECT_NEAR(loaded.recipe.Totals[catalogue::kWeight], 200, 1e-4);
}

TEST(SaveWizardDish, RefusesAndReportsWithoutLeavingHalfAFood)
{
    recipetest::RecipeCatalogue cat;
    testsupport::FakeDialogs dialogs;
    auto meal = twoFoodMeal();
    cat.WriteBytes(11, "ケーキ.ico", "picture bytes");
    std::filesystem::path icon = cat.Folder(11) / "ケーキ.ico";

    // An empty dish name and a meal with no foods are each refused before anything is written, and
    // each refusal adds one message.
    EXPECT_FALSE(SaveWizardDish(cat.groups, meal, "", 13, icon, dialogs).composition);
    std::array<meals::FoodSlot, 16> empty;
    EXPECT_FALSE(SaveWizardDish(cat.groups, empty, "空の食事", 13, icon, dialogs).composition);
    // User1 has no folder yet: neither file is written.
    WizardSave noFolder = SaveWizardDish(cat.groups, meal, "朝の卵", 18, icon, dialogs);
    // This case adds only one message, the one about the text file, which is why exactly four
    // messages are expected below.
    EXPECT_FALSE(noFolder.composition || noFolder.icon);
    // The sample icon has gone since it was chosen.
    WizardSave noIcon = SaveWizardDish(cat.groups, meal, "朝の卵", 13, cat.Folder(11) / "消えた.ico", dialogs);
    // The composition is still written when the icon source is gone; only the icon copy fails, and
    // it is reported.
    EXPECT_TRUE(noIcon.composition);
    EXPECT_FALSE(noIcon.icon);

    ASSERT_EQ(dialogs.messages.size(), 4u);
    EXPECT_EQ(dialogs.messages[1], "この食事には食品がありません。");
    EXPECT_TRUE(dialogs.messages[2].ends_with("朝の卵.txt が書けません。"));
    EXPECT_TRUE(dialogs.messages[3].ends_with("朝の卵.ico が書けません。"));
}

TEST(WizardSamples, ReadsSkipsAndWritesTheSampleFile)
{
    recipetest::RecipeCatalogue cat;
    std::filesystem::path file = cat.program.File("FoodWiz.txt");
    EXPECT_FALSE(ReadSamples(file, cat.groups).found);

    // Lines starting with ';' are comments. A name with no group and a food the catalogue lacks
    // (消えた) are dropped, while the space before 6 is accepted.
    EXPECT_TRUE(foundation::WriteTextLines(file, {";コメント", "卵,0", "名前だけ,", "消えた,0", "ほうれん草, 6", "; もう一つ", "麦茶,12"}));
    SampleLoad load = ReadSamples(file, cat.groups);
    EXPECT_TRUE(load.found);
    EXPECT_EQ(load.samples, (std::vector<FoodRef>{{0, "卵"}, {6, "ほうれん草"}, {12, "麦茶"}}));

    // Removes index 2 (麦茶). The rewritten file starts with a fixed comment header and ends each
    // line with CRLF, encoded in CP932.
    RemoveSample(load.samples, 2);
    ASSERT_TRUE(WriteSamples(file, load.samples));
    EXPECT_EQ(foundation::ReadFileBytes(file).value_or(""),
              cataloguetest::Cp932(";食品登録ウィザードサンプルアイコン\r\n卵,0\r\nほうれん草,6\r\n"));
}

TEST(WizardSamples, AddingRefusesDuplicatesAndDraggingSwapsOrMovesToTheEnd)
{
    std::vector<FoodRef> s{{0, "a"}, {6, "b"}, {12, "c"}};
    // Position 1 inserts before b; -1 appends at the end.
    EXPECT_EQ(AddSample(s, {9, "d"}, 1), SampleAdd::Added);
    // D counts as the existing d even though its group differs, so the comparison ignores ASCII
    // case and the group.
    EXPECT_EQ(AddSample(s, {3, "D"}, -1), SampleAdd::AlreadyThere);
    EXPECT_EQ(AddSample(s, {3, "e"}, -1), SampleAdd::Added);
    EXPECT_EQ(s, (std::vector<FoodRef>{{0, "a"}, {9, "d"}, {6, "b"}, {12, "c"}, {3, "e"}}));

    DropSample(s, 0, 3);  // onto another sample: the two change places
    EXPECT_EQ(s, (std::vector<FoodRef>{{12, "c"}, {9, "d"}, {6, "b"}, {0, "a"}, {3, "e"}}));
    DropSample(s, 1, -1);  // past the last: to the end
    EXPECT_EQ(s, (std::vector<FoodRef>{{12, "c"}, {6, "b"}, {0, "a"}, {3, "e"}, {9, "d"}}));
    auto before = s;
    // Dropping a sample onto itself, or dragging from an index past the end, leaves the list
    // unchanged.
    DropSample(s, 2, 2);
    DropSample(s, 7, 1);
    EXPECT_EQ(s, before);

    std::vector<FoodRef> full;
    for (int i = 0; i < kMaxSamples; ++i) full.push_back({0, "f" + std::to_string(i)});
    EXPECT_EQ(AddSample(full, {0, "one more"}, -1), SampleAdd::ListFull);
}

TEST(WizardSteps, PromptsInOrder)
{
    // The prompt asks for the first piece still missing, in the order name, icon, group label. A
    // missing name wins even when the rest are set.
    EXPECT_EQ(WizardPrompt(NextWizardStep(false, true, true)), "料理名を入力してください。");
    EXPECT_EQ(WizardPrompt(NextWizardStep(true, false, false)), "料理アイコンをダブルクリックしてください。");
    EXPECT_EQ(WizardPrompt(NextWizardStep(true, true, false)), "食品グループのラベルをクリックしてください。");
    EXPECT_EQ(WizardPrompt(NextWizardStep(true, true, true)),
              "データが揃いました。「保存」「終了」の順でクリックしてください。");
}

}  // namespace
