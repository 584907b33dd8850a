/*
 * Tests ConvertFoodFile, which moves a food's composition file from one group folder to another
 * and, when the two groups differ in class, rewrites its first line so the values fit the target
 * class. Each test builds files in a fresh CatalogueFolder, runs the conversion with FakeDialogs
 * collecting any messages, and then compares the exact bytes written. They cover four kinds of
 * move: a plain copy within the same class, a dish becoming a standard food, a standard food
 * becoming a dish scaled by its recipe weight, and refusals that leave every file as it was.
 */
#include "catalogue/CompositionFile.h"

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "foundation/FileIo.h"
#include "FakeUserInterface.h"

using namespace catalogue;
using cataloguetest::CatalogueFolder;
using cataloguetest::Cp932;
using cataloguetest::DataFile;

namespace {

// Each test gets its own catalogue folder and an empty message list, so messages and files never
// carry over from one test to the next.
struct ConvertFoodFileTest : ::testing::Test {
    CatalogueFolder cat;
    testsupport::FakeDialogs dialogs;
};

std::string folderText(const std::filesystem::path& folder)
{
    // Appending an empty path component adds a trailing separator, so the result matches the
    // folder prefix that the missing-file and write-failure messages put before the file name.
    return (folder / "").string();
}

} // namespace

TEST_F(ConvertFoodFileTest, SameGroupDoesNothing)
{
    cat.WriteLines(6, "トマト.txt", {"トマト,100,6,19,"});
    // Converting within the same group reports false without showing any dialog, so callers cannot
    // tell it apart from an invalid group by the messages alone.
    EXPECT_FALSE(ConvertFoodFile(cat.groups, "トマト", 6, 6, dialogs));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ConvertFoodFileTest, SameClassAndStandardToOtherDishGroupsCopyUnchanged)
{
    // Dish group 14 to dish group 17 is the same class, so the bytes are compared exactly,
    // including the CRLF endings, the spaced group field and the odd trailing bytes.
    const std::string bytes = Cp932("ラーメン,500, 14 ,450,,,,,,,,,,500.0,,,,,,,\r\nめん,200, 9 \r\ntext\x82");
    cat.WriteBytes(14, "ラーメン.txt", bytes);
    ASSERT_TRUE(ConvertFoodFile(cat.groups, "ラーメン", 14, 17, dialogs));
    EXPECT_EQ(cat.Bytes(17, "ラーメン.txt"), bytes);

    const std::string milk = Cp932("牛乳,200,1,134,\r\n");
    cat.WriteBytes(1, "牛乳.txt", milk);
    ASSERT_TRUE(ConvertFoodFile(cat.groups, "牛乳", 1, 2, dialogs));
    EXPECT_EQ(cat.Bytes(2, "牛乳.txt"), milk);
    // Group 1 is a standard food and group 14 is a dish, yet the copy stays unchanged; this shows
    // that a standard-to-dish move is not always scaled.
    ASSERT_TRUE(ConvertFoodFile(cat.groups, "牛乳", 1, 14, dialogs));
    EXPECT_EQ(cat.Bytes(14, "牛乳.txt"), milk);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(cat.Bytes(1, "牛乳.txt"), milk);
}

TEST_F(ConvertFoodFileTest, CopyOverwritesAnExistingTarget)
{
    cat.WriteBytes(7, "いも.txt", "new\r\n");
    cat.WriteBytes(8, "いも.txt", "old\r\n");
    ASSERT_TRUE(ConvertFoodFile(cat.groups, "いも", 7, 8, dialogs));
    EXPECT_EQ(cat.Bytes(8, "いも.txt"), "new\r\n");
}

// Dish group 13 to fish group 3 rewrites the values per 100 g, while the source file must stay as
// it was.
TEST_F(ConvertFoodFileTest, DishToFishScalesToOneHundredGrams)
{
    const std::string source = DataFile("convert_dish_to_fish/source.txt");
    cat.WriteBytes(13, "鮭の煮物.txt", source);
    ASSERT_TRUE(ConvertFoodFile(cat.groups, "鮭の煮物", 13, 3, dialogs));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(cat.Bytes(3, "鮭の煮物.txt"), DataFile("convert_dish_to_fish/expected.txt"));
    EXPECT_EQ(cat.Bytes(13, "鮭の煮物.txt"), source);

    CompositionLine line = ReadComposition(cat.groups, {3, "鮭の煮物"});
    EXPECT_EQ(line.fields[1], " 100");
    EXPECT_EQ(line.Number(kFieldPortion), 100);
    EXPECT_EQ(line.fields[2], " 3");
    EXPECT_EQ(line.values[kEnergy], 200.0f);
    EXPECT_EQ(line.values[kWeight], 100.0f);
    EXPECT_EQ(line.values[kSalt], 0.8f);
    EXPECT_EQ(line.values[kPotassium], 0.0f);
    EXPECT_EQ(line.values[kPurine], 138.0f); // dropped, so the fish default
}

// A weight field of 300.0 divides every value by 3, giving 150 to 50 and 60.0 to 20.0, with the
// weight set to 100. The portion of 300 is kept, the fields after the weight are dropped, and the
// ingredient line is kept byte for byte.
TEST_F(ConvertFoodFileTest, DishToDrinkKeepsTheServingWeight)
{
    cat.WriteLines(16, "スムージー.txt",
                   {"スムージー,300, 16 ,150,3.0,,30.0,,,,,,60.0,300.0,3.0,0.3,500,,250,,", "バナナ,100, 8 "});
    ASSERT_TRUE(ConvertFoodFile(cat.groups, "スムージー", 16, 12, dialogs));
    EXPECT_EQ(cat.Bytes(12, "スムージー.txt"),
              Cp932("スムージー,300,12,50,1.0,,10.0,,,,,,20.0,100,\r\nバナナ,100, 8 \r\n"));
}

TEST_F(ConvertFoodFileTest, DishWithoutWeightIsCopiedUnchanged)
{
    const std::string bytes = Cp932("謎の料理,300, 15 ,500,,,,,,,,,,,,,,,,,\r\n");
    cat.WriteBytes(15, "謎の料理.txt", bytes);
    // With an empty weight field there is nothing to scale by, so dish group 15 to standard group
    // 4 falls back to a plain copy.
    ASSERT_TRUE(ConvertFoodFile(cat.groups, "謎の料理", 15, 4, dialogs));
    EXPECT_EQ(cat.Bytes(4, "謎の料理.txt"), bytes);
}

TEST_F(ConvertFoodFileTest, VegetableWithoutRecipeToSetMenuShowsBothMessagesAndWritesNothing)
{
    const std::string bytes = Cp932("キャベツ,100,6,23,1.3,0.2,5.2,43,0.3,4,0.04,0.03,41,100,1.8,,200,,92.7,,\r\n");
    cat.WriteBytes(6, "キャベツ.txt", bytes);
    // Setting-menu group 13 needs recipe lines. Without any, two messages are shown in order,
    // nothing is written to the target, and the source is kept.
    EXPECT_FALSE(ConvertFoodFile(cat.groups, "キャベツ", 6, 13, dialogs));
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"レシピがありません。このファイルは献立へ移動できません。",
                                                          "データ変換でエラーがありました。"}));
    EXPECT_TRUE(std::filesystem::is_empty(cat.Folder(13)));
    EXPECT_EQ(cat.Bytes(6, "キャベツ.txt"), bytes);
}

TEST_F(ConvertFoodFileTest, DrinkWithRecipeToSetMenuScalesByTheRecipeWeight)
{
    const std::string rest = Cp932("りんご,150, 8 \r\nバナナ,100, 8 \r\n,,,\r\n[Recipi]\r\nミキサーにかける。\r\n");
    cat.WriteBytes(12, "ミックスジュース.txt",
                   Cp932("ミックスジュース,200,12,40,0.4,0.2,10,8,0.2,4,0.04,0.02,12,100,0.8,0.2,160,2,88,1.2,\r\n") +
                       rest);
    // The recipe weights 150 + 100 = 250 become the portion, and the drink's values, given per 100
    // g, are multiplied by 2.5: 40 becomes 100 and 1.2 becomes 3.0. All later lines, including the
    // recipe text, are carried over unchanged.
    ASSERT_TRUE(ConvertFoodFile(cat.groups, "ミックスジュース", 12, 13, dialogs));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(
        cat.Bytes(13, "ミックスジュース.txt"),
        Cp932("ミックスジュース,250,13,100,1.0,0.5,25.0,20,0.5,10,0.10,0.05,30.0,250.0,2.0,0.5,400,5,220,3.0,\r\n") +
            rest);
}

TEST_F(ConvertFoodFileTest, OnlyLinesTwoToEighteenCountAsRecipe)
{
    std::vector<std::string> lines{"コーヒー,150,12,6,0.3,,1.1,3,,,,0.01,,100,,,,,98.6,,"};
    for (int i = 0; i < 17; ++i)
        lines.push_back("豆,10, 5 ");
    lines.push_back("豆,1000, 5 "); // line 19: not counted
    cat.WriteLines(12, "コーヒー.txt", lines);
    ASSERT_TRUE(ConvertFoodFile(cat.groups, "コーヒー", 12, 13, dialogs));
    CompositionLine line = ReadComposition(cat.groups, {13, "コーヒー"});
    EXPECT_EQ(line.fields[1], "170");
    EXPECT_EQ(line.values[kEnergy], 10.0f); // 6 x 1.7 = 10.2
    EXPECT_EQ(line.values[kPurine], 4.6f);  // the drink default 2.7 x 1.7
    EXPECT_EQ(line.fields[kFieldGroup], "13");
}

// Standard foods other than drinks: the values refer to the food's 重量 (100 g
// when empty), and the dish's 重量 is the recipe weight.
TEST_F(ConvertFoodFileTest, OtherStandardFoodToSetMenuScalesFromItsWeight)
{
    // The weight field is empty, so it is taken as 100 g. The recipe weight of 150 + 50 = 200
    // doubles every value (220 to 440), and the purine field is filled in as 234.0.
    cat.WriteLines(4, "ハンバーグ.txt",
                   {"ハンバーグ,100,4,220,13.0,14.0,10.0,,,,,,,,1.0,1.2,,,,,", "ひき肉,150, 4 ", "たまねぎ,50, 6 "});
    ASSERT_TRUE(ConvertFoodFile(cat.groups, "ハンバーグ", 4, 13, dialogs));
    EXPECT_EQ(cat.Bytes(13, "ハンバーグ.txt"),
              Cp932("ハンバーグ,200,13,440,26.0,28.0,20.0,,,,,,,200.0,2.0,2.4,,,,234.0,\r\n"
                    "ひき肉,150, 4 \r\nたまねぎ,50, 6 \r\n"));

    // Here the weight of 50 and the recipe weight of 100 also give a factor of 2, so 160 becomes
    // 320 and the weight becomes 100.0.
    cat.WriteLines(9, "パン.txt", {"パン,60,9,160,5.6,2.6,28.0,,,,,,,50,1.4,0.8,,,,,", "パン,100, 9 "});
    ASSERT_TRUE(ConvertFoodFile(cat.groups, "パン", 9, 13, dialogs));
    EXPECT_EQ(cat.Bytes(13, "パン.txt"),
              Cp932("パン,100,13,320,11.2,5.2,56.0,,,,,,,100.0,2.8,1.6,,,,72.0,\r\nパン,100, 9 \r\n"));
}

TEST_F(ConvertFoodFileTest, CarriesEveryLaterLineHoweverLong)
{
    std::vector<std::string> lines{"定食,400, 13 ,600,,,,,,,,,,400.0,,,,,,,"};
    for (int i = 0; i < 150; ++i)
        lines.push_back("行" + std::to_string(i));
    cat.WriteLines(13, "定食.txt", lines);
    // Dish to standard group 0 divides by the weight of 400, so 600 kcal becomes 150. The
    // rewritten first line uses a spaced layout, and all 150 following lines survive.
    ASSERT_TRUE(ConvertFoodFile(cat.groups, "定食", 13, 0, dialogs));
    auto written = foundation::ReadTextLines(cat.Folder(0) / "定食.txt");
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), 151u);
    EXPECT_EQ((*written)[0], "定食, 100, 0, 150,,,,,,,,,,100,0.0,0.0,");
    EXPECT_EQ(written->back(), "行149");
}

TEST_F(ConvertFoodFileTest, MissingSourceSaysSo)
{
    // A missing source gives false and one message naming the source folder and file, for a dish
    // source and a standard source alike; no target file is created.
    EXPECT_FALSE(ConvertFoodFile(cat.groups, "幻", 13, 3, dialogs));
    EXPECT_FALSE(ConvertFoodFile(cat.groups, "幻", 3, 4, dialogs));
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{folderText(cat.Folder(13)) + "幻.txt が見つかりません。",
                                                          folderText(cat.Folder(3)) + "幻.txt が見つかりません。"}));
    EXPECT_TRUE(std::filesystem::is_empty(cat.Folder(3)));
    EXPECT_TRUE(std::filesystem::is_empty(cat.Folder(4)));
}

TEST_F(ConvertFoodFileTest, FailedWriteSaysSoAndLeavesNoFile)
{
    cat.WriteLines(14, "カレー.txt", {"カレー,400, 14 ,800,,,,,,,,,,400.0,,,,,,,"});
    ASSERT_FALSE(std::filesystem::exists(cat.Folder(19))); // User2 not created yet
    // The target folder for group 19 does not exist, so the write fails. The message names a .dat
    // file, and no folder is created.
    EXPECT_FALSE(ConvertFoodFile(cat.groups, "カレー", 14, 19, dialogs));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{folderText(cat.Folder(19)) + "カレー.dat が書けません。"});
    EXPECT_FALSE(std::filesystem::exists(cat.Folder(19)));
}

TEST_F(ConvertFoodFileTest, InvalidGroupsGiveFalseSilently)
{
    cat.WriteLines(6, "トマト.txt", {"トマト,100,6,19,"});
    // Group 22 and group -1 lie outside 0 to 21; these calls fail before any file lookup and show
    // no message.
    EXPECT_FALSE(ConvertFoodFile(cat.groups, "トマト", 6, 22, dialogs));
    EXPECT_FALSE(ConvertFoodFile(cat.groups, "トマト", -1, 6, dialogs));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ConvertFoodFileTest, FindsTheSourceWithoutRegardToCase)
{
    cat.WriteBytes(10, "Mayo.TXT", "Mayo,15,10,100,\r\n");
    // The source file is matched by case, but the target file takes the spelling of the requested
    // name.
    ASSERT_TRUE(ConvertFoodFile(cat.groups, "mayo", 10, 11, dialogs));
    EXPECT_EQ(cat.Bytes(11, "mayo.txt"), "Mayo,15,10,100,\r\n");
}

TEST_F(ConvertFoodFileTest, AFailedReadOrWriteLeavesBothFilesAndSaysSo)
{
    const std::string source = Cp932("ラーメン,500,14,450,\r\nめん,200,9\r\n");
    cat.WriteBytes(14, "ラーメン.txt", source);
    cat.WriteBytes(17, "ラーメン.txt", "old\r\n");
    for (auto call : {foundation::FileCall::Read, foundation::FileCall::Write, foundation::FileCall::Sync,
                      foundation::FileCall::Rename}) {
        dialogs.messages.clear();
        bool converted = true;
        {
            // The injected EIO lasts only while faults is in scope, so the checks that follow read
            // both files without any fault.
            foundation::FileFaults faults({{call, "ラーメン.txt", EIO}});
            converted = ConvertFoodFile(cat.groups, "ラーメン", 14, 17, dialogs);
        }
        EXPECT_FALSE(converted) << static_cast<int>(call);
        EXPECT_EQ(dialogs.messages.size(), 1u) << static_cast<int>(call);
        EXPECT_EQ(cat.Bytes(14, "ラーメン.txt"), source);
        // Whichever call fails, the source and the old target keep their bytes, and exactly one
        // message is shown.
        EXPECT_EQ(cat.Bytes(17, "ラーメン.txt"), "old\r\n");
    }
}
