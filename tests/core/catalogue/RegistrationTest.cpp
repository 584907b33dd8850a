/*
 * Checks how the food registration form loads a composition file's first line into its cells,
 * which headers and prompts each group shows, how cell formulas evaluate, and how saving rewrites
 * only that first line. Each test builds its catalogue in a fresh CatalogueFolder. The save tests
 * pass FakeDialogs to see which refusals show a message.
 */
#include "catalogue/Registration.h"

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "FakeUserInterface.h"

using namespace catalogue;
using cataloguetest::Cp932;

namespace {

TEST(Registration, CellsShowTheFirstLineByTheCellRule)
{
    cataloguetest::CatalogueFolder cat;
    cat.WriteLines(0, "卵.txt", {"卵,100,0,151,12.30,10.3,0.3,0,1.8,150,0.061,0.4,0,100,,0.4,130,420,76.1,,", "2行目"});
    RegistrationCells cells = LoadRegistrationCells(cat.Folder(0) / "卵.txt", "卵");
    // Each cell keeps its own format: 12.30 becomes 12.3, 0.061 becomes 0.06, 0.4 becomes 0.40,
    // 100 becomes 100.0 and 76.1 becomes 76, while a 0 in cells 2, 7 and 12 shows empty.
    const RegistrationCells expected{"卵", "100", "", "151", "12.3", "10.3", "0.3", "", "1.8", "150",
                                     "0.06", "0.40", "", "100.0", "", "0.4", "130", "420", "76", ""};
    EXPECT_EQ(cells, expected);

    // A missing file is not an error: the cells keep the given name and every other cell is empty.
    RegistrationCells none = LoadRegistrationCells(cat.Folder(0) / "ない.txt", "ない");
    EXPECT_EQ(none[0], "ない");
    for (int i = 1; i < kRegistrationCellCount; ++i) EXPECT_EQ(none[static_cast<size_t>(i)], "") << i;

    // A short line fills only the cells it reaches.
    cat.WriteLines(0, "短い.txt", {"短い,100,0,151"});
    // Cell 2 holds 0 and shows empty, as on the full line, while cell 1 still gets its 100.
    EXPECT_EQ(LoadRegistrationCells(cat.Folder(0) / "短い.txt", "短い")[2], "");
    EXPECT_EQ(LoadRegistrationCells(cat.Folder(0) / "短い.txt", "短い")[1], "100");
}

TEST(Registration, HeadersPromptsAndExpressions)
{
    EXPECT_EQ(RegistrationHeader(0), "食品名");
    EXPECT_EQ(RegistrationHeader(3), "ｶﾛﾘｰ");
    EXPECT_EQ(RegistrationHeader(8), " 鉄");
    EXPECT_EQ(RegistrationHeader(19), " ﾌﾟﾘﾝ");
    EXPECT_EQ(RegistrationPrompt("にんじん", 6), "にんじん(野菜)  可食部100gあたりの成分を記入してください。");
    EXPECT_EQ(RegistrationPrompt("お茶", 12),
              "お茶(飲料)  可食部100gあたりの成分を記入し、分量欄にアイコン１個あたりの重量を記入してください。");
    EXPECT_EQ(RegistrationPrompt("鮭", 3),
              "鮭(魚介)  可食部100gあたりの成分を記入してください。25*0.8 のように数式で入力することも可能です。");
    // Formulas are evaluated to at most seven decimals, as 1/3 shows. Text that is not a number,
    // or no text at all, evaluates to 0.
    EXPECT_EQ(EvaluateCellText("25*0.8"), "20");
    EXPECT_EQ(EvaluateCellText("1/3"), "0.3333333");
    EXPECT_EQ(EvaluateCellText("りんご"), "0");
    EXPECT_EQ(EvaluateCellText(""), "0");
    // The cell the form starts in depends on the group: group 6 begins at cell 3, group 12 at cell
    // 1.
    EXPECT_EQ(LeftmostCell(6), 3);
    EXPECT_EQ(LeftmostCell(12), 1);
}

TEST(Registration, SaveWritesTheFirstLineAndKeepsTheRecipeLines)
{
    cataloguetest::CatalogueFolder cat;
    cat.WriteBytes(13, "献立.txt", Cp932("献立,200.0, 13 ,300,\r\n卵,100, 0 \r\n,,,\r\n[Recipi]\r\n焼く。"));
    RegistrationCells cells = LoadRegistrationCells(cat.Folder(13) / "献立.txt", "献立");
    cells[3] = " 320 ";
    testsupport::FakeDialogs dialogs;
    RegistrationSaveResult saved = SaveRegistration(cat.Folder(13), cells, dialogs);
    EXPECT_EQ(saved.outcome, RegistrationSave::Written);
    // Only the first line is rebuilt. Spaces are trimmed from every cell, 200.0 is written as 200,
    // and the line is padded to 20 fields, each ending in a comma. The recipe lines below are kept
    // byte for byte, spaces included.
    EXPECT_EQ(cat.Bytes(13, "献立.txt"),
              Cp932("献立,200,13,320,,,,,,,,,,,,,,,,,\r\n卵,100, 0 \r\n,,,\r\n[Recipi]\r\n焼く。"));
}

TEST(Registration, SaveFillsTheWeightOfAStandardFoodAndStoresZerosAsEmpty)
{
    cataloguetest::CatalogueFolder cat;
    RegistrationCells cells = LoadRegistrationCells(cat.Folder(0) / "新しい卵.txt", "新しい卵");
    cells[2] = "0";
    cells[3] = "151";
    cells[5] = "1,5";  // a comma would shift every later field
    testsupport::FakeDialogs dialogs;
    ASSERT_EQ(SaveRegistration(cat.Folder(0), cells, dialogs).outcome, RegistrationSave::Written);
    // Saving fills the empty weight cell of a group 0 food with 100. The comma inside 1,5 is
    // dropped, so it saves as 15, and the 0 of the group cell is still written.
    EXPECT_EQ(cells[13], "100");
    EXPECT_EQ(cat.Bytes(0, "新しい卵.txt"), Cp932("新しい卵,,0,151,,15,,,,,,,,100,,,,,,,\r\n"));

    // Another name in cell 0 saves under that name in the same folder.
    cells[0] = "別の卵";
    ASSERT_EQ(SaveRegistration(cat.Folder(0), cells, dialogs).outcome, RegistrationSave::Written);
    EXPECT_NE(cat.Bytes(0, "別の卵.txt"), "<missing>");
}

TEST(Registration, SaveRefusesAMissingOrUnusableNameAndReportsAFailedWrite)
{
    cataloguetest::CatalogueFolder cat;
    testsupport::FakeDialogs dialogs;
    RegistrationCells cells;
    cells[0] = "  ";
    // A blank name shows one message and a name that leaves the folder shows another, so two
    // messages are expected.
    EXPECT_EQ(SaveRegistration(cat.Folder(0), cells, dialogs).outcome, RegistrationSave::NoName);
    cells[0] = "../外";
    EXPECT_EQ(SaveRegistration(cat.Folder(0), cells, dialogs).outcome, RegistrationSave::BadName);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0], "食品名が入力されていません。");

    cells[0] = "卵";
    // A folder that does not exist makes the write fail. The result still names the file it tried,
    // and no further dialog is shown.
    RegistrationSaveResult failed = SaveRegistration(cat.tmp.path() / "no-folder", cells, dialogs);
    EXPECT_EQ(failed.outcome, RegistrationSave::Failed);
    EXPECT_EQ(failed.file.filename(), "卵.txt");
    EXPECT_EQ(dialogs.messages.size(), 2u);  // the window logs it
}

}  // namespace
