/*
 * Tests FoodNameError and IsValidFoodName, which check names typed by the user, and FoodFilePath,
 * which builds a file path from a folder and a name. The last test feeds escaping names to every
 * catalogue call that reads or writes by name and checks that files outside the group folder, and
 * the other group folders, stay untouched.
 */
#include "catalogue/FoodName.h"

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "FakeUserInterface.h"
#include "catalogue/CompositionFile.h"

using namespace catalogue;
using cataloguetest::CatalogueFolder;

TEST(FoodName, AcceptsOrdinaryNames)
{
    for (const char* name :
         {"納豆", "ゆで卵", "Coffee", "ｶﾌｪｵﾚ", "牛乳(低脂肪)", "Ａ定食", "ご飯 大盛り", "100%ジュース", "ﾐﾙｸ-ﾃｨｰ"}) {
        EXPECT_EQ(FoodNameError(name), std::nullopt) << name;
        EXPECT_TRUE(IsValidFoodName(name)) << name;
    }
    // The limit counts a half-width character as half of a full-width one: 100 ASCII characters
    // pass, and so do 50 あ.
    EXPECT_TRUE(IsValidFoodName(std::string(50, 'x') + std::string(50, 'y')));
    std::string fifty;
    for (int i = 0; i < 50; ++i)
        fifty += "あ";
    EXPECT_TRUE(IsValidFoodName(fifty));
}

TEST(FoodName, RefusesNamesThatLeaveTheFolderOrBreakTheFormats)
{
    std::string fiftyOne;
    for (int i = 0; i < 51; ++i)
        fiftyOne += "あ";
    struct Case {
        std::string name;
        const char* message;
    } cases[] = {
        {"", "食品名がありません。"},
        {"a/b", "食品名に「/」や「\\」は使えません。"},
        {"..\\ico", "食品名に「/」や「\\」は使えません。"},
        {"/etc", "食品名に「/」や「\\」は使えません。"},
        {"..", "食品名に「.」は使えません。"},
        {".", "食品名に「.」は使えません。"},
        {"納豆.bak", "食品名に「.」は使えません。"},
        {"A,B", "食品名に「,」は使えません。"},
        {"tab\there", "食品名に制御文字は使えません。"},
        {"line\r\nbreak", "食品名に制御文字は使えません。"},
        {std::string("nul\0x", 5), "食品名に制御文字は使えません。"},
        {"del\x7F", "食品名に制御文字は使えません。"},
        {"what?", "食品名に次の文字は使えません。 : * ? \" < > |"},
        {"c:drive", "食品名に次の文字は使えません。 : * ? \" < > |"},
        {"a*b", "食品名に次の文字は使えません。 : * ? \" < > |"},
        {"a|b", "食品名に次の文字は使えません。 : * ? \" < > |"},
        {" 納豆", "食品名の前後に空白は使えません。"},
        {"納豆 ", "食品名の前後に空白は使えません。"},
        {"納豆\u3000", "食品名の前後に空白は使えません。"},
        {"😀", "食品名にShift_JISで表せない文字が含まれています。"},
        {"한글", "食品名にShift_JISで表せない文字が含まれています。"},
        {"bad\xFF", "食品名にShift_JISで表せない文字が含まれています。"},
        {std::string(101, 'x'), "食品名が長すぎます。（全角50文字まで）"},
        {fiftyOne, "食品名が長すぎます。（全角50文字まで）"},
    };
    for (const auto& c : cases) {
        auto error = FoodNameError(c.name);
        ASSERT_TRUE(error.has_value()) << c.name;
        EXPECT_EQ(*error, c.message) << c.name;
        // Both functions must agree, so IsValidFoodName is false exactly when FoodNameError
        // returns a message.
        EXPECT_FALSE(IsValidFoodName(c.name)) << c.name;
    }
}

TEST(FoodName, PathsAreRefusedForBadNames)
{
    CatalogueFolder cat;
    // A path-escaping name, a dot-only name or an empty folder gives an empty path instead of a
    // path built from them.
    EXPECT_TRUE(FoodFilePath(cat.Folder(6), "../魚介/さば", ".txt").empty());
    EXPECT_TRUE(FoodFilePath(cat.Folder(6), "..", ".txt").empty());
    EXPECT_TRUE(FoodFilePath({}, "トマト", ".txt").empty());
    EXPECT_EQ(FoodFilePath(cat.Folder(6), "トマト", ".txt"), cat.Folder(6) / "トマト.txt");
}

// Files just outside the group folder that a bad name would reach.
TEST(FoodName, NoFunctionTouchesAFileOutsideItsGroupFolder)
{
    CatalogueFolder cat;
    const std::string outside = "ｶﾛﾘｰ,100,0,999,\r\n";
    // This file sits in the icon root itself, one level above the group folders, where a ../ name
    // would land.
    EXPECT_TRUE(foundation::WriteFileAtomically(cat.groups.IconRoot() / "secret.txt", outside));
    cat.WriteBytes(3, "さば.txt", outside);
    cat.WriteBytes(3, "さば.ico", "icon");
    const std::string bad[] = {"../secret", "..\\secret", "../魚介/さば", "..", "/tmp/x", "a.txt\n"};
    testsupport::FakeDialogs dialogs;
    for (const auto& name : bad) {
        FoodRef food{6, name};
        EXPECT_FALSE(FoodExists(cat.Folder(6), name)) << name;
        EXPECT_TRUE(cat.groups.IconPath(food).empty()) << name;
        EXPECT_FALSE(ReadComposition(cat.groups, food).present) << name;
        EXPECT_EQ(FoodEnergyOf(cat.groups, name, 6), 0.0f) << name;
        EXPECT_FALSE(WriteCompositionLine(cat.groups, food, "x,1,6,")) << name;
        // The conversions from group 14 to 3 and from 3 to 4 refuse each bad name with a message.
        // These calls aim at the 魚介 file prepared above and at folders that must stay empty.
        EXPECT_FALSE(ConvertFoodFile(cat.groups, name, 14, 3, dialogs)) << name;
        EXPECT_FALSE(ConvertFoodFile(cat.groups, name, 3, 4, dialogs)) << name;
    }
    EXPECT_EQ(foundation::ReadFileBytes(cat.groups.IconRoot() / "secret.txt"), outside);
    EXPECT_EQ(cat.Bytes(3, "さば.txt"), outside);
    EXPECT_FALSE(std::filesystem::exists(cat.groups.IconRoot() / "secret.txt.tmp"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cat.groups.IconRoot()),
                            std::filesystem::directory_iterator()),
              19); // the 18 group folders and secret.txt
    for (int g : {4, 6, 14})
        EXPECT_TRUE(std::filesystem::is_empty(cat.Folder(g))) << g;
    // Each refusal of a conversion says why.
    ASSERT_EQ(dialogs.messages.size(), 2 * std::size(bad));
    // The first bad name, ../secret, is refused for its slash before any file is looked at.
    EXPECT_EQ(dialogs.messages[0], "食品名に「/」や「\\」は使えません。");
}
