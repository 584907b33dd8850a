/*
 * Checks searching a composition table read from text, choosing the table foods the catalogue does
 * not have yet, and adding one table food as an icon and a composition file. SmallTable parses
 * four rows into the table each test uses. The search and choice tests compare food names in the
 * order returned, and the adding test reads the written files back through the catalogue.
 */
#include "catalogue/TableSearch.h"

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "catalogue/FoodName.h"

using namespace catalogue;
using cataloguetest::CatalogueFolder;
using cataloguetest::Cp932;

namespace {

// Four foods of the table, written as the catalogue tool writes them.
CompositionTable SmallTable()
{
    // The line starting with a semicolon yields no food. Each food row carries its table number
    // and table name after the 20 composition fields.
    const std::string text =
        ";credit\r\n"
        "こめ 水稲めし 精白米,100,9,156,2.5,0.3,37.1,3,0.1,,0.02,0.01,,100.0,1.5,,29,,60.0,,01088,こめ [水稲めし] 精白米 うるち米,\r\n"
        "ごはん 発芽玄米,100,9,161,3.0,1.4,35.0,6,0.4,,0.13,0.01,,100.0,1.8,,76,,60.0,,01153,こめ [水稲めし] 発芽玄米,\r\n"
        "まあじ 皮つき 生,100,3,112,19.7,4.5,0.1,66,0.6,7,0.13,0.13,,100.0,,0.3,360,68,75,,10003,<魚類> (あじ類) まあじ 皮つき 生,\r\n"
        "コーヒー 浸出液,150,12,4,0.2,,0.7,2,,,,0.01,,100.0,,,65,,98.6,,16045,コーヒー 浸出液,\r\n";
    return ParseCompositionTable(Cp932(text), "FoodTable.txt");
}

std::vector<std::string> Names(const std::vector<TableHit>& hits)
{
    std::vector<std::string> names;
    for (const TableHit& h : hits) names.push_back(h.food->Name());
    return names;
}

TEST(TableSearch, FindsByEitherNameInAnySpellingBestFirst)
{
    const CompositionTable table = SmallTable();
    ASSERT_EQ(table.foods.size(), 4u);
    using N = std::vector<std::string>;
    // "ごはん" begins one food's name; こめ is found by its table name only.
    EXPECT_EQ(Names(SearchTable(table, "ゴハン")), (N{"ごはん 発芽玄米"}));
    EXPECT_EQ(Names(SearchTable(table, "ｽｲﾄｳﾒｼ")), (N{}));  // kanji stay kanji
    // Both rows match こめ; the row whose own name begins with it comes first.
    EXPECT_EQ(Names(SearchTable(table, "こめ")), (N{"こめ 水稲めし 精白米", "ごはん 発芽玄米"}));
    EXPECT_EQ(Names(SearchTable(table, "ｱｼﾞ")), (N{"まあじ 皮つき 生"}));
    EXPECT_EQ(Names(SearchTable(table, "魚類")), (N{"まあじ 皮つき 生"}));
    // Hiragana with a long vowel mark matches the katakana name.
    EXPECT_EQ(Names(SearchTable(table, "こーひー")), (N{"コーヒー 浸出液"}));
    // The third argument caps the number of hits, keeping only the best.
    EXPECT_EQ(Names(SearchTable(table, "こめ", 1)), (N{"こめ 水稲めし 精白米"}));
    // A query of only a full-width space finds nothing.
    EXPECT_TRUE(SearchTable(table, "　").empty());
}

TEST(TableSearch, FoodsTheCatalogueHasAreNotOfferedAgain)
{
    // The file that makes a table food's name taken in its group's folder:
    // its icon, its composition file alone, either with the extension in
    // capitals; a file of that name in another group takes nothing.
    const struct {
        int group;
        const char* file;
        bool taken;
    } cases[] = {
        {9, "ごはん 発芽玄米.ico", true},
        {9, "ごはん 発芽玄米.txt", true},
        {9, "ごはん 発芽玄米.ICO", true},
        {9, "ごはん 発芽玄米.Txt", true},
        {9, "ごはん 発芽玄米.bmp", false},
        {9, "ごはん 発芽玄米 大盛り.ico", false},
        {10, "ごはん 発芽玄米.ico", false},
    };
    const CompositionTable table = SmallTable();
    // Each case gets a fresh catalogue, so files from earlier cases take no name. こめ 水稲めし 精白米 is
    // always offered because no case writes a file for it.
    for (const auto& c : cases) {
        CatalogueFolder cat;
        cat.WriteBytes(c.group, c.file, "i");
        std::vector<std::string> names;
        // ごはん 発芽玄米 says group 9 in its field 2, so only files in folder 9 take its name.
        for (const TableFood& food : TableFoodsToAdd(cat.groups, table, "こめ")) names.push_back(food.Name());
        std::vector<std::string> expected{"こめ 水稲めし 精白米"};
        if (!c.taken) expected.push_back("ごはん 発芽玄米");
        EXPECT_EQ(names, expected) << c.group << " " << c.file;
    }
}

TEST(TableSearch, AddingWritesTheTableValuesAndTheIcon)
{
    CatalogueFolder cat;
    const CompositionTable table = SmallTable();
    const TableFood& aji = *table.FindNumber("10003");
    // The food is added under a new name, so the written name field is あじ, not the table's name.
    // Energy and protein come from the table row, while purine is the default for group 3.
    ASSERT_TRUE(AddTableFood(cat.groups, aji, "あじ", 3, "icon bytes").ok());
    EXPECT_EQ(cat.Bytes(3, "あじ.ico"), "icon bytes");
    const CompositionLine line = ReadComposition(cat.groups, {3, "あじ"});
    EXPECT_EQ(line.fields[kFieldName], "あじ");
    EXPECT_FLOAT_EQ(line.values[kEnergy], 112);
    EXPECT_FLOAT_EQ(line.values[kProtein], 19.7f);
    EXPECT_FLOAT_EQ(line.values[kPurine], DefaultPurine(3));
    // Taken, refused and failing adds leave nothing behind.
    EXPECT_EQ(AddTableFood(cat.groups, aji, "あじ", 3, "x").status, MaintenanceStatus::Taken);
    // Each name that FoodNameError refuses is refused with its exact message.
    for (const char* bad : {"../あじ", "a/b", "", "あじ.txt"}) {
        const MaintenanceResult r = AddTableFood(cat.groups, aji, bad, 3, "x");
        EXPECT_EQ(r.status, MaintenanceStatus::Refused) << bad;
        EXPECT_EQ(r.message, *FoodNameError(bad)) << bad;
    }
    std::filesystem::create_directory(cat.Folder(3) / "まあじ.ico");  // a folder in the icon's way
    // Anything already at the icon's path counts as taken, even a folder.
    EXPECT_EQ(AddTableFood(cat.groups, aji, "まあじ", 3, "x").status, MaintenanceStatus::Taken);
    std::filesystem::remove(cat.Folder(3) / "まあじ.ico");
    // Empty icon bytes fail the add, and no composition file is left behind.
    EXPECT_EQ(AddTableFood(cat.groups, aji, "まあじ", 3, "").status, MaintenanceStatus::Failed);
    EXPECT_FALSE(std::filesystem::exists(cat.Folder(3) / "まあじ.txt"));
    // Adding to group 19 fails in this catalogue as well.
    EXPECT_EQ(AddTableFood(cat.groups, aji, "まあじ", 19, "x").status, MaintenanceStatus::Failed);
}

}  // namespace
