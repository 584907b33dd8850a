/*
 * Tests the composition table: the file of all foods in the program folder, each given as a full
 * composition line followed by a five-digit food number and the table's own name.
 * ParseCompositionTable reads each line, skips comment lines and blank lines, and records a
 * problem naming the file and the line for each line that is refused or holds bytes that are not
 * CP932. LoadCompositionTable, with CompositionTablePath to find the file, turns a missing file
 * into no table. CompositionTableCache keeps a parsed table until the file's size or modification
 * time changes. CompositionLineOf turns a table food back into a line that can be written to a
 * group folder.
 */
#include "catalogue/CompositionTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "CatalogueFixture.h"
#include "catalogue/FoodName.h"
#include "foundation/AtomicFile.h"
#include "foundation/KanaFold.h"
#include "foundation/Paths.h"

using namespace catalogue;
using cataloguetest::CatalogueFolder;
using cataloguetest::Cp932;
using cataloguetest::DataFile;

namespace {

// A table line: the composition line of 20 fields, the food number and the
// table's name, each followed by ",".
std::string tableLine(const std::string& name, const std::string& group, const std::string& number)
{
    // The name field appears at the start and again, with a prefix, as the last field, so every
    // line made here has 22 fields.
    return name + ",100," + group + ",150,20.5,,,,,,,,,100.0,,,,,,," + number + ",成分表の" + name + ",";
}

} // namespace

TEST(CompositionTable, ReadsEachFoodOfTheFile)
{
    CompositionTable table = ParseCompositionTable(DataFile("table_small/FoodTable.txt"), "FoodTable.txt");
    // The message, and so front(), is built only when the check fails, which means problems is not
    // empty at that point.
    EXPECT_TRUE(table.problems.empty()) << table.problems.front();
    ASSERT_EQ(table.foods.size(), 3u);

    const TableFood& fish = table.foods[0];
    EXPECT_EQ(fish.Name(), "まあじ 皮つき 生");
    EXPECT_EQ(fish.number, "10003");
    EXPECT_EQ(fish.tableName, "<魚類> (あじ類) まあじ 皮つき 生");
    EXPECT_EQ(fish.group, 3);
    NutrientSet expected;
    expected.v = {112, 19.7f, 4.5f, 0.1f, 66, 0.6f, 7, 0.13f, 0.13f, 0, 100, 0, 0.3f, 360, 68, 75, 138};
    // The table leaves purine empty for this fish, so group 3's default of 138 fills it.
    EXPECT_EQ(fish.Values(), expected) << "per 100 g, purine the default of 魚介";
    EXPECT_TRUE(fish.composition.purineDefaulted);

    const TableFood& tea = table.foods[1];
    EXPECT_EQ(tea.Name(), "せん茶 浸出液");
    EXPECT_EQ(tea.group, kDrinkGroup);
    // The portion is taken from field 1 of the table line.
    EXPECT_EQ(tea.composition.Number(kFieldPortion), 120) << "a drink's serving";
    EXPECT_FLOAT_EQ(tea.Values()[kPurine], 2.7f);

    const TableFood& dish = table.foods[2];
    EXPECT_EQ(dish.Name(), "肉じゃが");
    EXPECT_EQ(dish.group, 15);
    EXPECT_EQ(dish.Values()[kEnergy], 78);
    EXPECT_EQ(dish.Values()[kWeight], 100);

    // FindNumber returns a pointer into foods, so the pointer is valid only while the table is
    // unchanged.
    EXPECT_EQ(table.FindNumber("16037"), &table.foods[1]);
    EXPECT_EQ(table.FindNumber("99999"), nullptr);
}

TEST(CompositionTable, SkipsBadLinesAndSaysWhichLine)
{
    struct Case {
        std::string line;
        // Lines are numbered from 1, and comment lines and blank lines are counted too; the
        // expected problems are built from each case's index plus 1.
        std::string problem; // empty: the line is read
    };
    const std::vector<Case> cases = {
        {tableLine("あじ", "3", "10001"), ""},
        {";comment, with commas,,,,,,,,,,,,,,,,,,,,,,,", ""},
        {"   ", ""},
        {"あじ,100,3,150,", "項目が22個ありません"},
        {tableLine("", "3", "10002"), "食品名がありません"},
        {tableLine(" ", "3", "10003"), "食品名がありません"},
        {tableLine("さば", "18", "10004"), "群番が0から17の整数ではありません"},
        {tableLine("さば", "-1", "10005"), "群番が0から17の整数ではありません"},
        {tableLine("さば", "x", "10006"), "群番が0から17の整数ではありません"},
        {tableLine("さば", "", "10007"), "群番が0から17の整数ではありません"},
        {tableLine("さば", "3", "1234"), "食品番号が5桁の数字ではありません"},
        {tableLine("さば", "3", "12a45"), "食品番号が5桁の数字ではありません"},
        {tableLine("さば", "3", "10001"), "食品番号 10001 は前の行にもあります"},
        {tableLine("ぶり", " 3 ", " 10008 "), ""},
    };
    std::string file;
    std::vector<std::string> expectedProblems;
    std::vector<std::string> expectedNames;
    for (size_t i = 0; i < cases.size(); ++i) {
        file += Cp932(cases[i].line) + "\r\n";
        // A case with no problem that contains ",100," is a food line; comment lines and blank
        // lines give no food.
        if (!cases[i].problem.empty())
            expectedProblems.push_back("table.txt:" + std::to_string(i + 1) + ": " + cases[i].problem);
        else if (cases[i].line.find(",100,") != std::string::npos)
            expectedNames.push_back(cases[i].line.substr(0, cases[i].line.find(',')));
    }

    CompositionTable table = ParseCompositionTable(file, "table.txt");
    EXPECT_EQ(table.problems, expectedProblems);
    std::vector<std::string> names;
    for (const auto& food : table.foods)
        names.push_back(food.Name());
    EXPECT_EQ(names, expectedNames);
    ASSERT_EQ(table.foods.size(), 2u);
    // The duplicate of 10001 is refused and the first line is kept; "ぶり", with blanks around its
    // group and number, is the second food read.
    EXPECT_EQ(table.foods[1].group, 3) << "blanks around the group are allowed";
    EXPECT_EQ(table.foods[1].number, "10008");
}

// The file has three lines: an invalid byte inside the first name, a lone lead byte just before
// the CR LF of the second line, and a clean third line.
TEST(CompositionTable, InvalidBytesAreReadAndListed)
{
    // 0xFF is no CP932 byte; 0x81 is a lead byte whose trail is missing at the
    // line end: neither may swallow the line end or the numbers.
    std::string file = Cp932("あ") + "\xFF" + Cp932(tableLine("じ", "3", "10001")) + "\r\n" +
                       Cp932(tableLine("さば", "3", "10002")) + "\x81\r\n" + Cp932(tableLine("ぶり", "3", "10003")) +
                       "\r\n";
    CompositionTable table = ParseCompositionTable(file, "t");
    ASSERT_EQ(table.foods.size(), 3u);
    // The undecodable byte becomes U+FFFD inside the name, and the food is still read.
    EXPECT_EQ(table.foods[0].Name(), "あ\uFFFDじ");
    EXPECT_EQ(table.foods[0].Values()[kEnergy], 150);
    EXPECT_EQ(table.foods[0].Values()[kProtein], 20.5f);
    EXPECT_EQ(table.foods[1].Name(), "さば");
    EXPECT_EQ(table.foods[1].tableName, "成分表のさば");
    EXPECT_EQ(table.foods[2].Name(), "ぶり");
    // Each line with invalid bytes gives one problem, but the food on that line is still kept.
    EXPECT_EQ(table.problems, (std::vector<std::string>{"t:1: CP932として読めないバイトがあります(読み込みました)",
                                                         "t:2: CP932として読めないバイトがあります(読み込みました)"}));
    // A food name with a replacement character is refused by the checker, so
    // it can be found but never saved under that name.
    EXPECT_TRUE(FoodNameError(table.foods[0].Name()).has_value());
}

TEST(CompositionTable, MissingFileIsNoTableAndAnEmptyFileNoFood)
{
    CatalogueFolder cat;
    // No table file exists yet, so no table is returned, which differs from an empty table.
    EXPECT_FALSE(LoadCompositionTable(CompositionTablePath(cat.program)).has_value());

    // The name's letters differ in case from the name the path is looked up by.
    EXPECT_TRUE(foundation::WriteFileAtomically(cat.program.program / "foodtable.TXT", ""));
    auto table = LoadCompositionTable(CompositionTablePath(cat.program));
    ASSERT_TRUE(table.has_value()) << "found without regard to case";
    EXPECT_TRUE(table->foods.empty());
    EXPECT_TRUE(table->problems.empty());
}

TEST(CompositionTable, LineOfATableFoodIsAFoodOfTheChosenGroup)
{
    CatalogueFolder cat;
    EXPECT_TRUE(foundation::WriteFileAtomically(cat.program.program / "FoodTable.txt", DataFile("table_small/FoodTable.txt")));
    auto table = LoadCompositionTable(CompositionTablePath(cat.program));
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->foods.size(), 3u);
    const TableFood& fish = table->foods[0];

    // The chosen name and group replace those of the table. Purine, empty in the table, stays
    // empty in the line, and zero fields such as field 12 stay empty too.
    std::string line = CompositionLineOf(fish, "あじ", 4);
    EXPECT_EQ(line, "あじ,100,4,112,19.7,4.5,0.1,66,0.6,7,0.13,0.13,,100.0,,0.3,360,68,75,,");
    ASSERT_TRUE(WriteCompositionLine(cat.groups, {4, "あじ"}, line));
    CompositionLine read = ReadComposition(cat.groups, {4, "あじ"});
    NutrientSet expected = fish.Values();
    // When the line is read back in group 4, the empty purine takes DefaultPurine(4), which is
    // 117, instead of the fish's 138.
    expected[kPurine] = DefaultPurine(4);
    EXPECT_EQ(read.values, expected) << "the same values; purine the default of 肉類";
    // The 20 fields, each followed by a comma, split into 21 fields.
    EXPECT_EQ(read.fieldCount, kCompositionFieldCount + 1);
    EXPECT_EQ(cat.Bytes(4, "あじ.txt"), Cp932(line) + "\r\n");
}

TEST(CompositionTableCache, KeepsTheTableUntilTheFileChanges)
{
    CatalogueFolder cat;
    const std::filesystem::path file = cat.program.program / "FoodTable.txt";
    CompositionTableCache cache;
    EXPECT_EQ(cache.Get(file), nullptr) << "no file yet";

    auto write = [&](const std::string& name, std::filesystem::file_time_type when) {
        // Each table written here holds a single food, and its name sets the file size.
        ASSERT_TRUE(foundation::WriteFileAtomically(file, Cp932(tableLine(name, "3", "10003") + "\r\n")));
        std::filesystem::last_write_time(file, when);
    };
    // A time an hour before the folder's own time can be given to the file again later, so two
    // writes can have exactly the same time.
    const auto t0 = std::filesystem::last_write_time(cat.program.program) - std::chrono::hours(1);
    auto nameNow = [&]() -> std::string {
        const CompositionTable* table = cache.Get(file);
        if (!table || table->foods.size() != 1) return "<no food>";
        return table->foods[0].Name();
    };

    write("あじ", t0);
    EXPECT_EQ(nameNow(), "あじ");
    // Each food keeps search forms of both its names, made by FoldForSearch.
    EXPECT_EQ(cache.Get(file)->foods[0].foldedName, foundation::FoldForSearch("あじ"));
    EXPECT_EQ(cache.Get(file)->foods[0].foldedTableName, foundation::FoldForSearch("成分表のあじ"));
    // Other bytes of the same size and time: the kept table is not read again.
    write("さば", t0);
    // "あじ" and "さば" have the same length in CP932, so size and time both match and the cache still
    // returns the first table.
    EXPECT_EQ(nameNow(), "あじ");
    // Another time, or another size, reads the file again.
    write("さば", t0 + std::chrono::seconds(1));
    EXPECT_EQ(nameNow(), "さば");
    write("まさば", t0 + std::chrono::seconds(1));
    // The time is the same as before, but the longer name changes the file size, so the file is
    // read again.
    EXPECT_EQ(nameNow(), "まさば");
    // A file that is gone gives no table.
    std::filesystem::remove(file);
    EXPECT_EQ(cache.Get(file), nullptr);
}

// The table shipped in the program folder.
TEST(ShippedCompositionTable, EveryFoodOfTheTableIsReadWithAUsableName)
{
    // The file name is matched without regard to case.
    std::filesystem::path file = foundation::ResolveNoCase(NEMLO_SHIP_DIR, kCompositionTableFileName);
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "no shipped table yet: " << file;
    auto table = LoadCompositionTable(file);
    ASSERT_TRUE(table.has_value());
    EXPECT_TRUE(table->problems.empty()) << table->problems.front();
    // There must be more than 2400 foods; together with the count check below, this catches a
    // table that was cut short.
    EXPECT_GT(table->foods.size(), 2400u);

    auto bytes = foundation::ReadFileBytes(file).value_or("");
    // The first line of the file carries the credit and the food count; it is decoded up to the
    // first CR LF.
    std::string first = foundation::Cp932ToUtf8(bytes.substr(0, bytes.find("\r\n")));
    EXPECT_NE(first.find("日本食品標準成分表2020年版（八訂）（文部科学省）"), std::string::npos) << "the credit";
    // The count written in the first line must match the number of foods that were actually read.
    EXPECT_NE(first.find("全" + std::to_string(table->foods.size()) + "食品"), std::string::npos) << first;

    std::set<std::string> names;
    std::vector<std::string> bad;
    for (const auto& food : table->foods) {
        std::string at = food.number + " " + food.Name() + ": ";
        if (auto error = FoodNameError(food.Name()))
            bad.push_back(at + *error);
        // Names must be unique across the table; insert reports false for a name already seen.
        if (!names.insert(food.Name()).second)
            bad.push_back(at + "name given twice");
        // A full line has 20 composition fields plus the number and the table name.
        if (food.composition.fieldCount != kCompositionFieldCount + 1 || food.tableName.empty())
            bad.push_back(at + "not a full line");
        // Table values are given per 100 g, so the weight must be 100 and the energy must lie
        // between 0 and 900.
        if (food.Values()[kWeight] != 100 || food.Values()[kEnergy] < 0 || food.Values()[kEnergy] > 900)
            bad.push_back(at + "not per 100 g or energy out of range");
        if (food.composition.Number(kFieldPortion) <= 0)
            bad.push_back(at + "no portion");
    }
    // The list of faults is built whole, so every food is checked before reporting; only the count
    // and the first fault are printed.
    EXPECT_TRUE(bad.empty()) << bad.size() << " foods, first: " << bad.front();
}
