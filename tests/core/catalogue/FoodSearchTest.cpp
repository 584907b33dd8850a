#include "catalogue/FoodSearch.h"

#include <gtest/gtest.h>

#include "CatalogueFixture.h"

using namespace catalogue;
using cataloguetest::CatalogueFolder;

namespace {

// A catalogue whose names are written in different scripts and widths.
struct FoodSearchTest : ::testing::Test {
    FoodSearchTest()
    {
        food(9, "ごはん");
        food(9, "ゴハン大盛り");
        food(9, "ｺﾞﾊﾝ小");
        food(9, "玄米ごはん");
        food(11, "ショートケーキ");
        food(10, "しょうゆ");
        food(6, "ほうれん草");
        food(6, "キャベツ");
        food(3, "ＡＢＣサーモン");
        // A dish that holds ほうれん草 and a dish whose ingredient only contains the word.
        dish(15, "おひたし", {"ほうれん草,80, 6 ", "しょうゆ,5, 10 ", ",,,"});
        dish(15, "白あえ", {"豆腐,50, 5 ", "ゆでほうれん草,40, 6 "});
        // User3 is not searched.
        std::filesystem::create_directories(cat.Folder(20));
        cat.WriteBytes(20, "ごはん.ico", "x");
    }
    void food(int group, const std::string& name) const
    {
        cat.WriteBytes(group, name + ".ico", "icon");
        cat.WriteLines(group, name + ".txt", {name + ",100," + std::to_string(group) + ",100,"});
    }
    void dish(int group, const std::string& name, std::vector<std::string> recipe) const
    {
        cat.WriteBytes(group, name + ".ico", "icon");
        recipe.insert(recipe.begin(), name + ",200," + std::to_string(group) + ",150,");
        recipe.push_back("[Recipi]");
        recipe.push_back("ほうれん草をゆでる");
        cat.WriteLines(group, name + ".txt", recipe);
    }
    std::vector<std::string> names(std::string_view word, std::size_t limit = kMaxSearchHits) const
    {
        std::vector<std::string> out;
        for (const SearchHit& hit : SearchFoods(cat.groups, word, limit)) out.push_back(hit.food.name);
        return out;
    }

    CatalogueFolder cat;
};

using Names = std::vector<std::string>;

TEST_F(FoodSearchTest, AnySpellingFindsEveryOtherBestFirst)
{
    struct Case {
        const char* word;
        Names expected;
    };
    const Case cases[] = {
        // Exact name first, then names beginning with the word, then names containing it.
        {"ごはん", {"ごはん", "ゴハン大盛り", "ｺﾞﾊﾝ小", "玄米ごはん"}},
        {"ゴハン", {"ごはん", "ゴハン大盛り", "ｺﾞﾊﾝ小", "玄米ごはん"}},
        {"ｺﾞﾊﾝ", {"ごはん", "ゴハン大盛り", "ｺﾞﾊﾝ小", "玄米ごはん"}},
        // おひたし holds しょうゆ; small kana read as full size.
        {"ｼｮｳﾕ", {"しょうゆ", "おひたし"}},
        {"しよう", {"しょうゆ", "おひたし"}},
        {"ｹｰｷ", {"ショートケーキ"}},
        {"abc", {"ＡＢＣサーモン"}},
        {"キャベツ", {"キャベツ"}},
        {"なっとう", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(c.word), c.expected) << c.word;
}

TEST_F(FoodSearchTest, DishIsFoundByTheBeginningOfAnIngredientOnly)
{
    const std::vector<SearchHit> hits = SearchFoods(cat.groups, "ホウレン");
    // The vegetable by its name; おひたし by its ingredient; 白あえ's
    // "ゆでほうれん草" only contains the word, and its recipe text does not count.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], (SearchHit{{6, "ほうれん草"}, MatchKind::Prefix}));
    EXPECT_EQ(hits[1], (SearchHit{{15, "おひたし"}, MatchKind::Ingredient}));
}

TEST_F(FoodSearchTest, GroupCaptionListsTheGroupAfterNameMatches)
{
    food(0, "野菜入りオムレツ");
    const std::vector<SearchHit> hits = SearchFoods(cat.groups, "野菜");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], (SearchHit{{0, "野菜入りオムレツ"}, MatchKind::Prefix}));
    // Within a kind, in the group's file order (ほ sorts before キ by its bytes).
    EXPECT_EQ(hits[1], (SearchHit{{6, "ほうれん草"}, MatchKind::Group}));
    EXPECT_EQ(hits[2], (SearchHit{{6, "キャベツ"}, MatchKind::Group}));
}

TEST_F(FoodSearchTest, BestHitsSurviveTheLimit)
{
    // 120 foods of 野菜 match by the group's caption; the one food named 野菜
    // in a later group must still be among the 96 shown.
    for (int i = 0; i < 120; ++i) food(6, "v" + std::to_string(100 + i));
    food(10, "野菜");
    const Names found = names("野菜");
    ASSERT_EQ(found.size(), kMaxSearchHits);
    EXPECT_EQ(found.front(), "野菜");
    EXPECT_EQ(names("ごはん", 2), (Names{"ごはん", "ゴハン大盛り"}));
}

TEST_F(FoodSearchTest, BlankWordsAndMissingFoldersFindNothing)
{
    EXPECT_TRUE(names("").empty());
    EXPECT_TRUE(names(" 　").empty());
    CatalogueFolder empty;
    std::filesystem::remove_all(empty.program.iconRoot);
    EXPECT_TRUE(SearchFoods(empty.groups, "ごはん").empty());
}

TEST(DishIngredients, ReadsFieldZeroOfLinesTwoToNineteen)
{
    CatalogueFolder cat;
    std::vector<std::string> lines = {"カレー,300,14,500,", "", ",skipped,", "牛肉,80, 4 "};
    for (int i = 0; i < 15; ++i) lines.push_back("x" + std::to_string(i) + ",1,10");
    lines.push_back("after line 19,1,1");
    cat.WriteLines(14, "カレー.txt", lines);
    const std::vector<std::string> names = DishIngredients(cat.Folder(14) / "カレー.txt");
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(names.front(), "牛肉");
    EXPECT_EQ(names.back(), "x14");
    EXPECT_TRUE(DishIngredients(cat.Folder(14) / "missing.txt").empty());
}

}  // namespace
