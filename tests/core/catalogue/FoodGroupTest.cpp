/*
 * Tests the fixed table of group captions and the class each group index belongs to. They also
 * test how FoodGroups maps indices to folders under the ICO root and lists the foods in a folder
 * by their .ico files, and how icon and composition paths are built for a FoodRef while names that
 * would leave the folder are refused.
 */
#include "catalogue/FoodGroup.h"

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "catalogue/CompositionFile.h"

using namespace catalogue;
using cataloguetest::CatalogueFolder;

TEST(FoodGroup, CaptionsFollowTheFixedList)
{
    const char* expected[kGroupCount] = {"たまご", "牛乳",   "乳製品", "魚介",   "肉類",  "豆製品", "野菜", "芋類",
                                         "果物",   "穀類",   "調味料", "おやつ", "飲料",  "献立",   "外食", "副菜",
                                         "サラダ", "スープ", "User1",  "User2",  "User3", "User4"};
    for (int g = 0; g < kGroupCount; ++g)
        EXPECT_EQ(GroupCaption(g), expected[g]) << g;
    // Indices outside 0 to 21 give an empty caption. GroupOfCaption ignores letter case and
    // returns -1 for an unknown caption.
    EXPECT_EQ(GroupCaption(-1), "");
    EXPECT_EQ(GroupCaption(22), "");
    EXPECT_EQ(GroupOfCaption("野菜"), 6);
    EXPECT_EQ(GroupOfCaption("user3"), 20);
    EXPECT_EQ(GroupOfCaption("Ico"), -1);
}

TEST(FoodGroup, ClassesSplitAtThirteen)
{
    // Indices 0 to 12 are standard foods and 13 to 21 are dishes; no index is both. User groups
    // start at 18.
    for (int g = 0; g <= 12; ++g) {
        EXPECT_TRUE(IsStandardGroup(g)) << g;
        EXPECT_FALSE(IsDishGroup(g)) << g;
    }
    for (int g = 13; g <= 21; ++g) {
        EXPECT_TRUE(IsDishGroup(g)) << g;
        EXPECT_FALSE(IsStandardGroup(g)) << g;
    }
    EXPECT_FALSE(IsDishGroup(22));
    EXPECT_FALSE(IsStandardGroup(-1));
    EXPECT_TRUE(IsUserGroup(18));
    EXPECT_FALSE(IsUserGroup(17));
}

TEST(FoodGroups, FolderIsFoundWithoutRegardToCase)
{
    testsupport::TempFolder tmp;
    std::filesystem::create_directories(tmp / "ICO" / "user2");
    FoodGroups groups(foundation::ProgramFolder(tmp.path()));
    // An existing folder is matched by case and returned with its own spelling on disk.
    EXPECT_EQ(groups.Folder(19), tmp / "ICO" / "user2");
    // A folder not made yet keeps the caption's spelling, ready to be created.
    EXPECT_EQ(groups.Folder(20), tmp / "ICO" / "User3");
    EXPECT_EQ(groups.Folder(3), tmp / "ICO" / "魚介");
    // An index out of range gives an empty path instead of a folder.
    EXPECT_TRUE(groups.Folder(22).empty());
}

TEST(FoodGroups, ListsFoodsWithAnIconOnly)
{
    CatalogueFolder cat;
    cat.WriteBytes(6, "トマト.ico", "icon");
    cat.WriteBytes(6, "トマト.txt", "トマト,,6,\r\n");
    // A composition file alone does not make a food appear in the list, but FoodExists still
    // counts its name as in use.
    cat.WriteBytes(6, "なす.txt", "x\r\n"); // composition file only: not listed, but taken
    cat.WriteBytes(6, "readme.doc", "x");
    EXPECT_EQ(cat.groups.FoodNames(6), std::vector<std::string>{"トマト"});
    EXPECT_TRUE(FoodExists(cat.Folder(6), "なす"));
    EXPECT_TRUE(FoodExists(cat.Folder(6), "トマト"));
    EXPECT_FALSE(FoodExists(cat.Folder(6), "きゅうり"));
}

TEST(FoodGroups, IconsOnlyNameTakenToo)
{
    CatalogueFolder cat;
    cat.WriteBytes(9, "ごはん.ico", "icon");
    EXPECT_TRUE(FoodExists(cat.Folder(9), "ごはん"));
    EXPECT_EQ(cat.groups.FoodNames(9), std::vector<std::string>{"ごはん"});
}

TEST(FoodGroups, ListingIsSortedAndIgnoresCaseOfTheExtension)
{
    CatalogueFolder cat;
    for (const char* file : {"b.ico", "C.ICO", "a.Ico", "Apple.ico", "みかん.ico", "x.icon", "ico"})
        cat.WriteBytes(8, file, "icon");
    std::filesystem::create_directory(cat.Folder(8) / "folder.ico");
    // The sort ignores letter case, so a, Apple, b and C come first. A .ico extension matches in
    // any case, while .icon, a bare ico and a directory named folder.ico are left out.
    EXPECT_EQ(cat.groups.FoodNames(8), (std::vector<std::string>{"a", "Apple", "b", "C", "みかん"}));
}

TEST(FoodGroups, ListsEveryIconByItsNameUpToTheFirstDot)
{
    CatalogueFolder cat;
    for (const char* file : {"ok.ico", "two.dots.ico", "a,b.ico", " lead.ico", "x?.ico"})
        cat.WriteBytes(1, file, "i");
    // The rules for names typed by the user do not apply to what is there.
    const std::vector<FoodGroups::FoodIcon> expected{{" lead", cat.Folder(1) / " lead.ico"},
                                                     {"a,b", cat.Folder(1) / "a,b.ico"},
                                                     {"ok", cat.Folder(1) / "ok.ico"},
                                                     {"two", cat.Folder(1) / "two.dots.ico"},
                                                     {"x?", cat.Folder(1) / "x?.ico"}};
    EXPECT_EQ(cat.groups.FoodIcons(1), expected);
    // Each name is cut at the first dot, so two.dots.ico lists as two. Leading spaces, commas and
    // ? are kept even though FoodNameError rejects them.
    EXPECT_EQ(cat.groups.FoodNames(1), (std::vector<std::string>{" lead", "a,b", "ok", "two", "x?"}));
    // Their files are found for reading.
    cat.WriteBytes(1, " lead.txt", "x");
    EXPECT_EQ(cat.groups.CompositionPath({1, " lead"}), cat.Folder(1) / " lead.txt");
    EXPECT_EQ(cat.groups.IconPath({1, "x?"}), cat.Folder(1) / "x?.ico");
    // A name that could leave the folder is still refused.
    EXPECT_TRUE(cat.groups.IconPath({1, "../ok"}).empty());
    EXPECT_TRUE(cat.groups.IconPath({1, ".."}).empty());
}

TEST(FoodGroups, MissingFolderListsNothing)
{
    CatalogueFolder cat;
    EXPECT_TRUE(cat.groups.FoodNames(18).empty());
    EXPECT_TRUE(cat.groups.FoodNames(-1).empty());
    // A missing group folder, a negative index or an empty program folder each give an empty list
    // rather than an error.
    EXPECT_TRUE(FoodGroups(std::filesystem::path()).FoodNames(0).empty());
}

TEST(FoodRef, NamesIconAndCompositionFile)
{
    CatalogueFolder cat;
    cat.WriteBytes(4, "Beef.ICO", "icon");
    FoodRef beef{4, "beef"};
    // IconPath returns the file on disk whatever its case, whereas CompositionPath, with no .txt
    // file present, builds the requested name with .txt added.
    EXPECT_EQ(cat.groups.IconPath(beef), cat.Folder(4) / "Beef.ICO");
    EXPECT_EQ(cat.groups.CompositionPath(beef), cat.Folder(4) / "beef.txt");
    EXPECT_EQ(cat.groups.IconPath({14, "ラーメン"}), cat.Folder(14) / "ラーメン.ico");
    // An invalid group, an empty name or a name containing a path gives an empty path.
    EXPECT_TRUE(cat.groups.IconPath({22, "beef"}).empty());
    EXPECT_TRUE(cat.groups.CompositionPath({4, ""}).empty());
    EXPECT_TRUE(cat.groups.CompositionPath({4, "../魚介/さば"}).empty());
}
