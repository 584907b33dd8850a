/*
 * Checks the dish files of a recipe catalogue: the bytes written for a recipe in CP932 with CRLF
 * line ends, the parsing of files in other writers' forms, loading a dish with its ingredients
 * looked up in the catalogue and its totals computed, saving with its refusals and failed file
 * calls, renaming an ingredient across dishes, and printing a dish as a table. LoadRecipe and
 * SaveRecipe work on the folders in cat.groups, and a load reports whether its file exists and
 * could be read, so that an unreadable file is not saved over.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FakeUserInterface.h"
#include "RecipeFixture.h"
#include "foundation/Cp932.h"
#include "foundation/FileIo.h"
#include "recipes/DishFile.h"
#include "recipes/RecipeLinks.h"

using namespace recipes;
using cataloguetest::Cp932;

namespace {

constexpr int kSetMenu = 13;  // 献立

// Joins with CRLF and converts to CP932, the form the dish file bytes take.
std::string crLf(const std::vector<std::string>& lines)
{
    return Cp932(foundation::JoinLinesCrLf(lines));
}

// Fills slots 0, 4 and 17 of the 18, presets a few totals and gives a two-line text.
Recipe threeIngredientRecipe()
{
    Recipe r;
    r.DishName = "卵とほうれん草";
    r.DishGroup = kSetMenu;
    r.Slots[0] = {"卵", 0, "150", "", {}, false};
    r.Slots[4] = {"ほうれん草", 6, "50", "", {}, false};
    r.Slots[17] = {"麦茶", 12, "1/2", "", {}, false};
    r.Totals[catalogue::kEnergy] = 251;
    r.Totals[catalogue::kProtein] = 19.1f;
    r.Totals[catalogue::kWeight] = 300;
    r.Totals[catalogue::kPurine] = 28.2f;
    r.Text = "ゆでる。\r\n混ぜる。";
    return r;
}

TEST(DishFile, WritesTheLayoutByteForByte)
{
    // The first line holds the name, the total weight to one decimal, the group between blanks and
    // then each total, blank where 0, with the weight again in its own column; each slot line is
    // name, quantity, group between blanks, or ,,, when free; [Recipi] and the text follow with no
    // line end added after the text.
    std::string expected = crLf({
        "卵とほうれん草,300.0, 13 ,251,19.1,,,,,,,,,300.0,,,,,,28.2,",
        "卵,150, 0 ", ",,,", ",,,", ",,,", "ほうれん草,50, 6 ", ",,,", ",,,", ",,,", ",,,",
        ",,,", ",,,", ",,,", ",,,", ",,,", ",,,", ",,,", ",,,", "麦茶,1/2, 12 ",
        "[Recipi]",
    }) + Cp932("ゆでる。\r\n混ぜる。");
    EXPECT_EQ(DishFileBytes(threeIngredientRecipe()), expected);
}

TEST(DishFile, DropsQuantitiesOfOneTenthAndLessAndWritesNoEmptyText)
{
    // Quantities of 0.1 and less, 0/2 among them, make the slot free while 0.2 stays; an empty
    // text leaves out the [Recipi] line, so the file is the first line plus 18 slot lines.
    Recipe r = threeIngredientRecipe();
    r.Slots[0].Quantity = "0.1";
    r.Slots[4].Quantity = "0.2";
    r.Slots[17].Quantity = "0/2";
    r.Text.clear();
    std::vector<std::string> lines = foundation::SplitLines(foundation::Cp932ToUtf8(DishFileBytes(r)));
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1], ",,,");
    EXPECT_EQ(lines[5], "ほうれん草,0.2, 6 ");
    EXPECT_EQ(lines[18], ",,,");
}

TEST(DishFile, TextLineBreaksAreWrittenAsCrLfAndCommasLeaveQuantities)
{
    Recipe r = threeIngredientRecipe();
    // Every \n, \r and \r\n in the text becomes CRLF, and a comma typed in a quantity is removed,
    // so 1,5 is written as 15.
    r.Text = "一\n二\r三\r\n";
    r.Slots[0].Quantity = "1,5";
    std::string bytes = DishFileBytes(r);
    EXPECT_NE(bytes.find(Cp932("卵,15, 0 \r\n")), std::string::npos);
    std::string tail = Cp932("[Recipi]\r\n一\r\n二\r\n三\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
}

TEST(DishFile, ReadsSlotsTextAndTheOtherWritersForms)
{
    // The text is gathered from every [Recipi] section, skipping the [Remarks] section between
    // them, each line ended by CRLF with blank lines kept.
    std::string bytes = crLf({
        "カレー,300.0, 13 ,500,",
        "卵,150, 0 ",
        ",0,0",                    // a free slot as the dish wizard writes it
        ",,,",
        "ほうれん草,50,6",          // the wizard's group without blanks
        "",                        // an empty line is a free slot too
        "麦茶",                    // no quantity, no group
        ",,,", ",,,", ",,,", ",,,", ",,,", ",,,", ",,,", ",,,", ",,,", ",,,", ",,,", ",,,",
        "[Recipi]", "煮る。", "",
        "[Remarks]", "メモ", "[Recipi]", "盛る。",
    });
    DishFileContent c = ParseDishFile(bytes);
    EXPECT_EQ(c.FirstLine, "カレー,300.0, 13 ,500,");
    EXPECT_EQ(c.Lines[0], (RecipeLine{"卵", "150", 0}));
    EXPECT_EQ(c.Lines[1], RecipeLine{});
    EXPECT_EQ(c.Lines[3], (RecipeLine{"ほうれん草", "50", 6}));
    EXPECT_EQ(c.Lines[4], RecipeLine{});
    EXPECT_EQ(c.Lines[5], (RecipeLine{"麦茶", "", 0}));
    EXPECT_EQ(c.Text, "煮る。\r\n\r\n盛る。\r\n");
}

TEST(DishFile, SectionLineAmongTheSlotLinesEndsThem)
{
    // The [Recipi] line after one slot line ends slot reading, and the remaining slots stay free.
    DishFileContent c = ParseDishFile(crLf({"汁,,", "みそ,15, 10 ", "[Recipi]", "溶く。"}));
    EXPECT_EQ(c.Lines[0], (RecipeLine{"みそ", "15", 10}));
    EXPECT_EQ(c.Lines[1], RecipeLine{});
    EXPECT_EQ(c.Text, "溶く。\r\n");
}

TEST(DishFile, RemarksAreReadUpToTheirLineAndNeverWritten)
{
    // The file holds 18 free slots; saving rewrites the dish without its [Remarks] section, and
    // the last 18 bytes are the [Recipi] line and the text in CP932.
    recipetest::RecipeCatalogue cat;
    std::vector<std::string> lines{"メモ付き,,13,"};
    lines.insert(lines.end(), 18, ",,,");
    lines.insert(lines.end(), {"[Recipi]", "作り方", "[Remarks]", "備考"});
    cat.WriteLines(kSetMenu, "メモ付き.txt", lines);
    LoadedRecipe loaded = LoadRecipe(cat.groups, "メモ付き", kSetMenu);
    EXPECT_EQ(loaded.recipe.Text, "作り方\r\n");
    testsupport::FakeDialogs dialogs;
    ASSERT_TRUE(SaveRecipe(cat.groups, loaded.recipe, dialogs));
    std::string saved = cat.Bytes(kSetMenu, "メモ付き.txt");
    EXPECT_EQ(saved.find("[Remarks]"), std::string::npos);
    EXPECT_EQ(saved.substr(saved.size() - 18), Cp932("[Recipi]\r\n作り方\r\n"));
}

TEST(DishFile, TextEndingInALineBreakReadsBackIdentical)
{
    // A text with an empty line and a final CRLF comes back unchanged after saving and loading.
    recipetest::RecipeCatalogue cat;
    testsupport::FakeDialogs dialogs;
    Recipe r = threeIngredientRecipe();
    r.Text = "一行目\r\n\r\n三行目\r\n";
    ASSERT_TRUE(SaveRecipe(cat.groups, r, dialogs));
    EXPECT_EQ(LoadRecipe(cat.groups, r.DishName, kSetMenu).recipe.Text, r.Text);
}

TEST(LoadRecipe, FillsTheSlotsFromTheCatalogueAndComputesTheTotals)
{
    // Slot lines: 150 g of egg, a free slot, a food the catalogue lacks, half a spinach icon, and
    // a food whose file exists; the lacking food keeps its quantity and a 100 g icon.
    recipetest::RecipeCatalogue cat;
    std::vector<std::string> lines{"献立A,,13,"};
    lines.insert(lines.end(), {"卵,150, 0 ", ",,,", "消えた食品,100, 0 ", "ほうれん草,1/2, 6 ", "アイコンなし,100, 0 "});
    cat.WriteLines(0, "アイコンなし.txt", {"アイコンなし,100,0,,,,,,,,,,,100,,,,,,,"});
    cat.WriteLines(kSetMenu, "献立A.txt", lines);

    LoadedRecipe loaded = LoadRecipe(cat.groups, "献立A", kSetMenu);
    EXPECT_TRUE(loaded.fileExists);
    EXPECT_TRUE(loaded.readable);
    const Recipe& r = loaded.recipe;
    EXPECT_EQ(r.Slots[0].FoodName, "卵");
    EXPECT_EQ(r.Slots[0].Quantity, "150");
    EXPECT_TRUE(r.Slots[1].IsFree());
    EXPECT_TRUE(r.Slots[2].Missing);
    EXPECT_EQ(r.Slots[2].Quantity, "100");
    // A food without any composition data still weighs 100 g an icon.
    EXPECT_FLOAT_EQ(r.Slots[2].OneIcon[catalogue::kWeight], 100);
    EXPECT_EQ(r.Slots[3].Quantity, "1/2");
    // Energy: 150 g of egg gives 240 and half a spinach icon 10.
    EXPECT_NEAR(r.Totals[catalogue::kEnergy], 240 + 10, 1e-4);
    EXPECT_NEAR(r.Totals[catalogue::kWeight], 150 + 50 + 100, 1e-4);
    // Each slot whose icon cannot be found is named in its own message, in slot order.
    EXPECT_EQ(loaded.missingIcons,
              (std::vector<std::string>{"献立A 内で 消えた食品 が見つかりません", "献立A 内で アイコンなし が見つかりません"}));
}

TEST(LoadRecipe, NewDishIsEmptyAndAnUnreadableFileIsNotToBeSaved)
{
    recipetest::RecipeCatalogue cat;
    // A dish without a file loads empty and may be saved; a folder in place of the file exists but
    // cannot be read, and a name with ../ is unreadable too.
    LoadedRecipe fresh = LoadRecipe(cat.groups, "新しい献立", kSetMenu);
    EXPECT_FALSE(fresh.fileExists);
    EXPECT_TRUE(fresh.readable);
    EXPECT_TRUE(fresh.recipe.Slots[0].IsFree());

    std::filesystem::create_directory(cat.Folder(kSetMenu) / "壊れた献立.txt");
    LoadedRecipe broken = LoadRecipe(cat.groups, "壊れた献立", kSetMenu);
    EXPECT_TRUE(broken.fileExists);
    EXPECT_FALSE(broken.readable);

    EXPECT_FALSE(LoadRecipe(cat.groups, "../外", kSetMenu).readable);
}

TEST(SaveRecipe, RefusesMissingOrUnusableNamesAndReportsAFailedWrite)
{
    // Each refusal shows one message: no name, a name with /, and a missing group folder, the last
    // reported as an open failure.
    recipetest::RecipeCatalogue cat;
    testsupport::FakeDialogs dialogs;
    Recipe r = threeIngredientRecipe();
    r.DishName.clear();
    EXPECT_FALSE(SaveRecipe(cat.groups, r, dialogs));
    r.DishName = "a/b";
    EXPECT_FALSE(SaveRecipe(cat.groups, r, dialogs));
    r.DishName = "ユーザー献立";
    r.DishGroup = 18;  // User1, whose folder does not exist yet
    EXPECT_FALSE(SaveRecipe(cat.groups, r, dialogs));
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[0], "献立名がありません。");
    EXPECT_NE(dialogs.messages[1].find("/"), std::string::npos);
    EXPECT_EQ(dialogs.messages[2].rfind("SaveRecipi_Open:", 0), 0u);
}

TEST(SaveRecipe, FailedReadsAndWritesKeepTheDishFileWholeAndAreReported)
{
    using foundation::FileCall;
    recipetest::RecipeCatalogue cat;
    testsupport::FakeDialogs dialogs;
    Recipe r = threeIngredientRecipe();
    ASSERT_TRUE(SaveRecipe(cat.groups, r, dialogs));
    const std::string file = r.DishName + ".txt";
    const std::string before = cat.Bytes(kSetMenu, file);

    // A read that fails part way is no empty dish that could be saved over it.
    {
        // A read failing with EIO marks the loaded dish unreadable, so it is not taken for an
        // empty one.
        foundation::FileFaults faults({{FileCall::Read, file, EIO}});
        const LoadedRecipe loaded = LoadRecipe(cat.groups, r.DishName, kSetMenu);
        EXPECT_TRUE(loaded.fileExists);
        EXPECT_FALSE(loaded.readable);
    }
    r.Slots[0].Quantity = "300";
    // A fault at open, write, sync or rename fails the save with one message carrying the error
    // text, and the dish file keeps its earlier bytes.
    for (FileCall call : {FileCall::Open, FileCall::Write, FileCall::Sync, FileCall::Rename}) {
        dialogs.messages.clear();
        {
            foundation::FileFaults faults({{call, file, ENOSPC}});
            EXPECT_FALSE(SaveRecipe(cat.groups, r, dialogs)) << static_cast<int>(call);
        }
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{"SaveRecipi_Open:" + std::string(std::strerror(ENOSPC))});
        EXPECT_EQ(cat.Bytes(kSetMenu, file), before) << static_cast<int>(call);
    }
    // Renaming an ingredient: a dish that cannot be read or rewritten is
    // listed as failed and left as it was.
    for (FileCall call : {FileCall::Read, FileCall::Write, FileCall::Rename}) {
        // Renaming egg to 鶏卵 in group 0: for each failing call the dish is left out of updated,
        // listed in failed and left with its bytes as before.
        RelinkResult relinked;
        {
            foundation::FileFaults faults({{call, file, EIO}});
            relinked = RelinkIngredient(cat.groups, {0, "卵"}, {0, "鶏卵"});
        }
        EXPECT_TRUE(relinked.updated.empty()) << static_cast<int>(call);
        EXPECT_EQ(relinked.failed, (std::vector<catalogue::FoodRef>{{kSetMenu, r.DishName}})) << static_cast<int>(call);
        EXPECT_EQ(cat.Bytes(kSetMenu, file), before) << static_cast<int>(call);
    }
}

TEST(SaveRecipe, RecomputesTheTotalsAndKeepsTheLayout)
{
    recipetest::RecipeCatalogue cat;
    testsupport::FakeDialogs dialogs;
    Recipe r;
    r.DishName = "卵料理";
    r.DishGroup = kSetMenu;
    r.Slots[2].Quantity = "100";
    LoadIngredient(cat.groups, r.Slots[2], "卵", 0);
    ASSERT_TRUE(SaveRecipe(cat.groups, r, dialogs));
    std::vector<std::string> lines = foundation::SplitLines(foundation::Cp932ToUtf8(cat.Bytes(kSetMenu, "卵料理.txt")));
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "卵料理,100.0, 13 ,160,12.0,10.0,0.4,50,1.5,150,0.06,0.40,,100.0,,0.4,130,400,75,,");
    EXPECT_EQ(lines[3], "卵,100, 0 ");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(MakeDataFile, PrintsTheDishAndEverySlot)
{
    recipetest::RecipeCatalogue cat;
    testsupport::FakeDialogs dialogs;
    Recipe r;
    r.DishName = "とても長い名前の卵料理";
    r.DishGroup = kSetMenu;
    r.Slots[0].Quantity = "100";
    LoadIngredient(cat.groups, r.Slots[0], "卵", 0);
    r.Slots[1].Quantity = "1/2";
    LoadIngredient(cat.groups, r.Slots[1], "ほうれん草", 6);
    ComputeTotals(r);

    // The table has a header, a dash rule, the dish row, another rule and one row for each of the
    // 18 slots, 22 lines; names are cut to seven columns with full-width characters taking two,
    // and a total of 0 shows as a blank field.
    std::filesystem::path file = cat.tmp.path() / "table.txt";
    ASSERT_TRUE(MakeDataFile(file, r, dialogs));
    auto lines = foundation::ReadTextLines(file);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 22u);
    EXPECT_EQ((*lines)[0], "食材           分量 群 熱量  蛋白 脂質 炭水 ｶﾙｼｳ  鉄   Ａ   B1   B2    C  重量 繊維 塩分 ｶﾘｳ ｺﾚｽﾃ "
                           "水分 ﾌﾟﾘﾝ体");
    EXPECT_EQ((*lines)[1], std::string(109, '-'));
    EXPECT_EQ((*lines)[2], "とても ,150.0,13, 170,13.1,10.2,   2,  75, 2.5, 325,0.12, 0.5,17.5, 150, 1.4, 0.4, 475, 400, "
                           "121, 25.5");
    EXPECT_EQ((*lines)[3], std::string(109, '-'));
    EXPECT_EQ((*lines)[4], "卵     ,    , 0, 160,12.0,10.0, 0.4,  50, 1.5, 150,0.06,0.40,    ,100.0,    , 0.4, 130, 400,  75,"
                           "     ");
    EXPECT_EQ((*lines)[5], "ほうれ ,    , 6,  10, 1.1, 0.2, 1.6,  25, 1.0, 175,0.06,0.10,17.5,50.0, 1.4,    , 345,    ,  46,"
                           " 25.5");
    EXPECT_EQ((*lines)[21], "       ,    , 0,    ,    ,    ,    ,    ,    ,    ,    ,    ,    ,    ,    ,    ,    ,    ,    ,"
                            "     ");

    // A path in a missing folder fails and reports MakeDataFile: followed by the path and a blank.
    EXPECT_FALSE(MakeDataFile(cat.tmp.path() / "no-folder" / "t.txt", r, dialogs));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].rfind("MakeDataFile:" + (cat.tmp.path() / "no-folder" / "t.txt").string() + " ", 0), 0u);
}

}  // namespace
