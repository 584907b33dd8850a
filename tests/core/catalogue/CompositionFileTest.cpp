/*
 * Tests how single food files in group folders are read, written and turned into composition
 * lines. ReadComposition takes only the first line of a food's file and hands it to
 * ParseCompositionLine. ParseCompositionLine splits the fields, turns fields 3 to 19 into the
 * nutrient set and fills an empty purine field from DefaultPurine of the group.
 * CompositionLineText formats fields or values back into one line, and WriteCompositionLine puts
 * that line in place of the first line while keeping the rest of the file. Files are written
 * through the fixture as CP932 with CR LF, so the tests see the same bytes the program does.
 */
#include "catalogue/CompositionFile.h"

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "foundation/FileIo.h"

using namespace catalogue;
using cataloguetest::CatalogueFolder;
using cataloguetest::Cp932;
using cataloguetest::DataFile;

TEST(DefaultPurine, FollowsTheGroupTable)
{
    // One expected value per group index; the array has kGroupCount entries, which here is 22, so
    // groups 18 to 21 are covered as well.
    const float expected[kGroupCount] = {0, 0, 5.7f, 138, 117, 45, 47, 0, 0, 36, 0, 0, 2.7f, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int g = 0; g < kGroupCount; ++g)
        EXPECT_EQ(DefaultPurine(g), expected[g]) << g;
    // An index below the table gives 0 rather than reading outside it.
    EXPECT_EQ(DefaultPurine(-1), 0.0f);
}

// The line has 20 values, each followed by a comma, so splitting gives a 21st empty field; the
// second line of the file must not be read.
TEST(ReadComposition, ReadsTheTwentyFieldsOfTheFirstLine)
{
    CatalogueFolder cat;
    cat.WriteLines(
        3, "さんま.txt",
        {"さんま,100,3,287,18.1,23.6,0.1,28,1.4,16,0.01,0.28,0,100,0,0.4,200,68,55.8,154.9,", "ignored,999,999,999,"});
    CompositionLine line = ReadComposition(cat.groups, {3, "さんま"});
    EXPECT_TRUE(line.present);
    EXPECT_EQ(line.fieldCount, 21);
    EXPECT_EQ(line.fields[0], "さんま");
    EXPECT_EQ(line.fields[19], "154.9");
    EXPECT_FALSE(line.purineDefaulted);
    NutrientSet expected;
    expected.v = {287, 18.1f, 23.6f, 0.1f, 28, 1.4f, 16, 0.01f, 0.28f, 0, 100, 0, 0.4f, 200, 68, 55.8f, 154.9f};
    EXPECT_EQ(line.values, expected);
    // Number reads a field as a number: field 1 is the portion (100) and field 2 the group (3).
    EXPECT_EQ(line.Number(kFieldPortion), 100);
    EXPECT_EQ(line.Number(kFieldGroup), 3);
    // Field 20 is the empty text after the last comma, and an empty field reads as 0.
    EXPECT_EQ(line.Number(20), 0);
}

TEST(ReadComposition, EmptyVitaminAReadsZeroAndEmptyPurineTakesTheGroupDefault)
{
    CatalogueFolder cat;
    // Field 9 (vitamin A) and field 19 (purine) are both empty here.
    const std::string line = "あじ,100,3,121,20.7,3.5,0.1,66,0.7,,0.13,0.13,0,100,0,0.3,370,68,75.1,,";
    cat.WriteLines(3, "あじ.txt", {line});
    CompositionLine fish = ReadComposition(cat.groups, {3, "あじ"});
    EXPECT_EQ(fish.values[kVitaminA], 0.0f);
    // 138 is DefaultPurine(3) from the table above, and purineDefaulted records that the value did
    // not come from the file.
    EXPECT_EQ(fish.values[kPurine], 138.0f);
    EXPECT_TRUE(fish.purineDefaulted);
    // The same line read for a group without a default keeps 0; an explicit 0
    // is not empty and stays 0.
    EXPECT_EQ(ParseCompositionLine(line, 13).values[kPurine], 0.0f);
    // Nineteen commas after the name put the "0" in field 19, the purine field.
    EXPECT_EQ(ParseCompositionLine("あじ,100,3,121,,,,,,,,,,,,,,,,0,", 3).values[kPurine], 0.0f);
    // A purine field holding only a blank counts as empty, so it takes the group 3 default.
    EXPECT_EQ(ParseCompositionLine("あじ,100,3,121,,,,,,,,,,,,,,,, ,", 3).values[kPurine], 138.0f);
}

TEST(ReadComposition, FiveFieldLineReadsTheRestAsZero)
{
    CompositionLine line = ParseCompositionLine("卵,50,0,76,6.2", 0);
    EXPECT_TRUE(line.present);
    EXPECT_EQ(line.fieldCount, 5);
    EXPECT_EQ(line.values[kEnergy], 76.0f);
    EXPECT_EQ(line.values[kProtein], 6.2f);
    // Group 0 has a default purine of 0, so every nutrient after protein, purine included, is 0.
    for (size_t i = kFat; i < kNutrientCount; ++i)
        EXPECT_EQ(line.values[i], 0.0f) << i;
    for (int f = 5; f < kCompositionFieldCount; ++f)
        EXPECT_EQ(line.fields[f], "") << f;
    // The purine field is empty too, so a group with a default gets it.
    EXPECT_EQ(ParseCompositionLine("いか,100,3,88,18.1", 3).values[kPurine], 138.0f);
}

TEST(ReadComposition, MissingFileEmptyOrBlankFirstLineGiveAllZero)
{
    CatalogueFolder cat;
    // The first line is empty, so the food counts as absent even though the second line holds
    // data.
    cat.WriteLines(3, "empty.txt", {"", "さけ,120, 3 "});
    cat.WriteLines(3, "blank.txt", {" "});
    cat.WriteBytes(3, "nothing.txt", "");
    // A file that does not exist, an empty first line, a first line holding only a blank and a
    // file of zero bytes must all read the same way.
    for (const char* name : {"missing", "empty", "blank", "nothing"}) {
        CompositionLine line = ReadComposition(cat.groups, {3, name});
        EXPECT_FALSE(line.present) << name;
        EXPECT_EQ(line.fieldCount, 0) << name;
        EXPECT_EQ(line.values, NutrientSet{}) << name; // purine 0 too
    }
}

TEST(ReadComposition, BlanksAroundNumbersAndInvalidCp932)
{
    CatalogueFolder cat;
    // The data file holds bytes that are not valid CP932 and numbers with blanks around them.
    cat.WriteBytes(3, "さば.txt", DataFile("read_blanks_invalid_cp932/food.txt"));
    CompositionLine line = ReadComposition(cat.groups, {3, "さば"});
    ASSERT_TRUE(line.present);
    EXPECT_EQ(line.fieldCount, 21);
    // Each byte that cannot be decoded becomes U+FFFD, and the rest of the text is kept.
    EXPECT_EQ(line.fields[0], "さば\uFFFD");
    // Text fields keep their blanks, while Number and the nutrient values ignore them.
    EXPECT_EQ(line.fields[3], "  202 ");
    // The lead byte is followed by a comma, so the comma stays a separator and field 10 is still
    // read.
    EXPECT_EQ(line.fields[9], "\uFFFD"); // a lone lead byte does not swallow the comma
    EXPECT_EQ(line.Number(kFieldPortion), 80);
    EXPECT_EQ(line.Number(kFieldGroup), 3);
    NutrientSet expected;
    expected.v = {202, 20.6f, 16.8f, 0.3f, 6, 1.2f, 0, 0.21f, 0.31f, 1, 100, 0, 0.3f, 330, 61, 62.1f, 138};
    EXPECT_EQ(line.values, expected);
}

TEST(ReadComposition, ReadsOnlyUpToTheFirstLineEndOfAnyKind)
{
    // A line passed directly needs no line end at all.
    EXPECT_EQ(ParseCompositionLine("a,1,2,300,", 0).values[kEnergy], 300.0f);
    CatalogueFolder cat;
    // The LF and CR files each carry a second line with 999; reading 134 or 135 shows that the
    // line stopped at the first LF or CR.
    cat.WriteBytes(1, "lf.txt", "milk,200,1,134,\nx,1,1,999,\n");
    cat.WriteBytes(1, "cr.txt", "milk,200,1,135,\rx,1,1,999,");
    cat.WriteBytes(1, "noend.txt", "milk,200,1,136,");
    EXPECT_EQ(ReadComposition(cat.groups, {1, "lf"}).values[kEnergy], 134.0f);
    EXPECT_EQ(ReadComposition(cat.groups, {1, "cr"}).values[kEnergy], 135.0f);
    EXPECT_EQ(ReadComposition(cat.groups, {1, "noend"}).values[kEnergy], 136.0f);
    EXPECT_EQ(ReadComposition(cat.groups, {1, "NOEND"}).values[kEnergy], 136.0f); // names ignore case
}

// Energy comes from field 3. A file whose line ends before field 3, a file that is missing, the
// wrong group or a group outside the table all give 0.
TEST(FoodEnergyOf, IsFieldThreeOrZero)
{
    CatalogueFolder cat;
    cat.WriteLines(11, "せんべい.txt", {"せんべい,100,11, 373 ,"});
    cat.WriteLines(11, "short.txt", {"short,100,11"});
    cat.WriteLines(11, "four.txt", {"four,100,11,250"});
    EXPECT_EQ(FoodEnergyOf(cat.groups, "せんべい", 11), 373.0f);
    // The overload that takes the program folder finds the same file as the overload that takes
    // the group folders.
    EXPECT_EQ(FoodEnergyOf(cat.program, "せんべい", 11), 373.0f);
    EXPECT_EQ(FoodEnergyOf(cat.groups, "short", 11), 0.0f);
    EXPECT_EQ(FoodEnergyOf(cat.groups, "four", 11), 250.0f);
    EXPECT_EQ(FoodEnergyOf(cat.groups, "missing", 11), 0.0f);
    // Group 10 exists but holds no file of this name; group 30 lies outside the groups.
    EXPECT_EQ(FoodEnergyOf(cat.groups, "せんべい", 10), 0.0f);
    EXPECT_EQ(FoodEnergyOf(cat.groups, "せんべい", 30), 0.0f);
}

TEST(CompositionLineText, WritesTwentyFieldsEachFollowedByAComma)
{
    CompositionFields fields;
    fields[0] = "納豆";
    fields[1] = "50";
    // Blanks are trimmed, so " 5 " is written as 5.
    fields[2] = " 5 ";
    fields[3] = "200.4";
    fields[4] = "16.54";
    fields[7] = "90";
    fields[10] = "0.075";
    fields[13] = "100";
    fields[14] = "6.7";
    fields[19] = "0";
    // These are the formats the expected text shows: energy is rounded to a whole number (200.4
    // gives 200), protein to one place (16.54 gives 16.5), field 10 to two places (0.075 gives
    // 0.08), and field 13 always gets one place (100 gives 100.0). A value of 0, as in field 19,
    // is written as an empty field.
    EXPECT_EQ(CompositionLineText(fields), "納豆,50,5,200,16.5,,,90,,,0.08,,,100.0,6.7,,,,,,");

    NutrientSet values;
    values[kEnergy] = 64;
    values[kProtein] = 3.3f;
    values[kWeight] = 200;
    values[kPurine] = 2.7f;
    // The overload that takes a nutrient set writes each nutrient at its field, again leaving
    // every zero value empty.
    EXPECT_EQ(CompositionLineText("牛乳", 200, 1, values), "牛乳,200,1,64,3.3,,,,,,,,,200.0,,,,,,2.7,");
    // A portion and group of 0 are left empty as well, so only the name remains.
    EXPECT_EQ(CompositionLineText("卵", 0, 0, NutrientSet{}), "卵,,,,,,,,,,,,,,,,,,,,");
}

TEST(WriteCompositionLine, NewFileGetsTheLineAndCrLf)
{
    CatalogueFolder cat;
    ASSERT_TRUE(WriteCompositionLine(cat.groups, {5, "豆腐"}, "豆腐,100,5,72,"));
    // The UTF-8 line is stored as CP932 and ends in CR LF.
    EXPECT_EQ(cat.Bytes(5, "豆腐.txt"), Cp932("豆腐,100,5,72,\r\n"));
}

TEST(WriteCompositionLine, KeepsLaterLinesByteForByte)
{
    CatalogueFolder cat;
    cat.WriteBytes(15, "肉じゃが.txt", DataFile("write_keeps_recipe/before.txt"));
    NutrientSet values;
    // The values are ordered like fields 3 to 19, from energy to purine.
    values.v = {450, 0, 10.5f, 60, 30, 1.5f, 10, 0.2f, 0.1f, 40, 300, 4.5f, 2.5f, 950, 30, 240, 60};
    ASSERT_TRUE(WriteCompositionLine(cat.groups, {15, "肉じゃが"}, CompositionLineText("肉じゃが", 300, 15, values)));
    // Only the first line differs between the before and after data files; every line after it
    // must match byte for byte.
    EXPECT_EQ(cat.Bytes(15, "肉じゃが.txt"), DataFile("write_keeps_recipe/after.txt"));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cat.Folder(15)), std::filesystem::directory_iterator()),
              1);
}

TEST(WriteCompositionLine, ReplacesAFirstLineWithoutLineEnd)
{
    CatalogueFolder cat;
    // This file has a single line with no line end at all.
    cat.WriteBytes(2, "チーズ.txt", Cp932("チーズ,20,2,"));
    ASSERT_TRUE(WriteCompositionLine(cat.groups, {2, "チーズ"}, "チーズ,20,2,68,"));
    EXPECT_EQ(cat.Bytes(2, "チーズ.txt"), Cp932("チーズ,20,2,68,\r\n"));
}

TEST(WriteCompositionLine, RefusesLineBreaksAndUnreadableFiles)
{
    CatalogueFolder cat;
    cat.WriteBytes(2, "ヨーグルト.txt", "old\r\nrecipe\r\n");
    // The new line may not contain CR LF or a bare LF, since either would add a line to the file;
    // after both refusals the file is unchanged.
    EXPECT_FALSE(WriteCompositionLine(cat.groups, {2, "ヨーグルト"}, "new,\r\nline,"));
    EXPECT_FALSE(WriteCompositionLine(cat.groups, {2, "ヨーグルト"}, "new,\nline,"));
    EXPECT_EQ(cat.Bytes(2, "ヨーグルト.txt"), "old\r\nrecipe\r\n");
    // A folder named like a food file cannot be read as a file, so the write must fail.
    std::filesystem::create_directory(cat.Folder(2) / "dir.txt");
    EXPECT_FALSE(WriteCompositionLine(cat.groups, {2, "dir"}, "dir,"));
    // Group 22 lies outside the groups, and the fixture never creates a folder for group 18.
    EXPECT_FALSE(WriteCompositionLine(cat.groups, {22, "x"}, "x,"));
    // A group folder that does not exist is not created.
    EXPECT_FALSE(WriteCompositionLine(cat.groups, {18, "x"}, "x,"));
    EXPECT_FALSE(std::filesystem::exists(cat.Folder(18)));
}

TEST(WriteCompositionLine, AFailedReadOrWriteKeepsTheRecipeLines)
{
    CatalogueFolder cat;
    const std::string before = DataFile("write_keeps_recipe/before.txt");
    cat.WriteBytes(15, "肉じゃが.txt", before);
    // Each pass makes a different file operation fail; in every case the call must report failure
    // and leave the old bytes in place.
    for (auto call : {foundation::FileCall::Read, foundation::FileCall::Write, foundation::FileCall::Sync,
                      foundation::FileCall::Rename}) {
        bool written = true;
        {
            // The fault applies only while this object lives, which is why it sits inside its own
            // braces: the check after it then reads the file without any fault.
            foundation::FileFaults faults({{call, "肉じゃが.txt", EIO}});
            written = WriteCompositionLine(cat.groups, {15, "肉じゃが"}, "肉じゃが,300,15,450,");
        }
        EXPECT_FALSE(written) << static_cast<int>(call);
        EXPECT_EQ(cat.Bytes(15, "肉じゃが.txt"), before) << static_cast<int>(call);
    }
}
