/*
 * Tests how dishes follow their ingredients. It covers finding the dishes that use a food,
 * rewriting ingredient lines when a food is renamed or moved to another group, keeping a dish
 * whose file cannot be rewritten, and listing ingredient names that have no composition file. The
 * fixture builds a CP932 catalogue in a temporary program folder with three foods and two dishes.
 * おひたし (group 15) has a recipe text section, and 定食 (group 13) lists ごはん and ホウレン草, neither of
 * which has a file.
 */
#include "recipes/RecipeLinks.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/ProgramFolder.h"

using namespace recipes;

namespace {

namespace fs = std::filesystem;

struct RecipeLinksTest : ::testing::Test {
    RecipeLinksTest()
    {
        // Only these groups get folders. 定食's ごはん names group 9, which stays absent, so it is
        // always a broken link.
        for (int g : {6, 10, 13, 15}) fs::create_directories(groups.Folder(g));
        food(6, "ほうれん草");
        food(10, "しょうゆ");
        food(10, "かつおだし");
        // The dish as the recipe editor writes it: 18 slot lines, then the text.
        std::string dish = "おひたし,96.0, 15 ,26,3.3,\r\nほうれん草,80, 6 \r\nかつおだし,10, 10 \r\nしょうゆ,5, 10 \r\n";
        for (int i = 3; i < 18; ++i) dish += ",,,\r\n";
        dish += "[Recipi]\r\nほうれん草をゆでる。\r\nしょうゆ,5, 10 \r\n";
        write(15, "おひたし.txt", dish);
        write(13, "定食.txt", "定食,500, 13 ,600,\r\nごはん,150, 9 \r\nホウレン草,40, 6 \r\n");
    }
    void food(int group, const std::string& name) const
    {
        // A minimal composition line is enough for the food to count as existing.
        write(group, name + ".txt", name + ",100," + std::to_string(group) + ",20,\r\n");
    }
    void write(int group, const std::string& file, const std::string& utf8) const
    {
        EXPECT_TRUE(foundation::WriteFileAtomically(groups.Folder(group) / file, foundation::Utf8ToCp932(utf8)));
    }
    std::string read(int group, const std::string& file) const
    {
        // An unreadable file reads as "<missing>", so it shows up as a failed comparison.
        return foundation::Cp932ToUtf8(foundation::ReadFileBytes(groups.Folder(group) / file).value_or("<missing>"));
    }

    testsupport::TempFolder tmp;
    foundation::ProgramFolder folder{tmp.path()};
    catalogue::FoodGroups groups{folder};
};

TEST_F(RecipeLinksTest, DishesUsingAFoodAreFoundByTheirIngredientLines)
{
    using Refs = std::vector<catalogue::FoodRef>;
    // 定食 holds ホウレン草, another name.
    EXPECT_EQ(DishesUsing(groups, {6, "ほうれん草"}), (Refs{{15, "おひたし"}}));
    EXPECT_EQ(DishesUsing(groups, {10, "しょうゆ"}), (Refs{{15, "おひたし"}}));
    // Both the name and the group must match.
    EXPECT_TRUE(DishesUsing(groups, {9, "しょうゆ"}).empty());  // another group
}

TEST_F(RecipeLinksTest, RenameRewritesOnlyTheNamesInTheIngredientLines)
{
    const std::string before = read(15, "おひたし.txt");
    const RelinkResult r = RelinkIngredient(groups, {10, "しょうゆ"}, {10, "濃口しょうゆ"});
    EXPECT_EQ(r.updated, (std::vector<catalogue::FoodRef>{{15, "おひたし"}}));
    EXPECT_TRUE(r.failed.empty());
    std::string expected = before;
    // find returns the first occurrence, which is the ingredient line; the recipe text's copy
    // comes after it.
    expected.replace(expected.find("しょうゆ,5"), std::string("しょうゆ").size(), "濃口しょうゆ");
    // The recipe text's own line that looks like an ingredient stays.
    EXPECT_EQ(read(15, "おひたし.txt"), expected);
}

TEST_F(RecipeLinksTest, MoveRewritesTheGroupToo)
{
    RelinkIngredient(groups, {6, "ほうれん草"}, {0, "ほうれん草"});
    EXPECT_NE(read(15, "おひたし.txt").find("ほうれん草,80, 0 \r\n"), std::string::npos);
    // The name is matched without regard to letter case only for ASCII: ホウレン草 is another food.
    EXPECT_NE(read(13, "定食.txt").find("ホウレン草,40, 6 \r\n"), std::string::npos);
}

TEST_F(RecipeLinksTest, DishThatCannotBeWrittenIsReportedAndKept)
{
    // Skipped when running as root, because the read-only folder below would not stop root's
    // writes.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const std::string before = read(15, "おひたし.txt");
    fs::permissions(groups.Folder(15), fs::perms::owner_read | fs::perms::owner_exec);
    const RelinkResult r = RelinkIngredient(groups, {6, "ほうれん草"}, {6, "ほうれんそう"});
    // Permissions are restored before the checks, so the folder is writable again whatever the
    // checks find.
    fs::permissions(groups.Folder(15), fs::perms::owner_all);
    EXPECT_EQ(r.failed, (std::vector<catalogue::FoodRef>{{15, "おひたし"}}));
    EXPECT_TRUE(r.updated.empty());
    EXPECT_EQ(read(15, "おひたし.txt"), before);
}

TEST_F(RecipeLinksTest, LinkCheckListsIngredientsThatNoLongerExist)
{
    EXPECT_EQ(BrokenRecipeLinks(groups),
              (std::vector<std::string>{"献立/定食.txt   「ごはん」が見つかりません。",
                                        "献立/定食.txt   「ホウレン草」が見つかりません。"}));
    // Renaming the food's file breaks おひたし's link and adds a third entry after 定食's two.
    fs::rename(groups.Folder(6) / "ほうれん草.txt", groups.Folder(6) / "ほうれんそう.txt");
    const std::vector<std::string> entries = BrokenRecipeLinks(groups);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2], "副菜/おひたし.txt   「ほうれん草」が見つかりません。");
    EXPECT_EQ(LinkCheckReport(entries).front(), "3 個のリンク切れがありました。");
}

}  // namespace
