#include "catalogue/FoodMaintenance.h"

#include <gtest/gtest.h>

#include <map>

#include "CatalogueFixture.h"
#include "FakeUserInterface.h"
#include "catalogue/FoodName.h"

using namespace catalogue;
using cataloguetest::CatalogueFolder;
using cataloguetest::Cp932;

namespace {

namespace fs = std::filesystem;

struct FoodMaintenanceTest : ::testing::Test {
    FoodMaintenanceTest()
    {
        cat.WriteBytes(6, "トマト.ico", "tomato icon");
        cat.WriteLines(6, "トマト.txt", {"トマト,100,6,19,0.7,0.1,4.7,"});
        cat.WriteBytes(6, "なす.ico", "eggplant icon");
        cat.WriteLines(6, "なす.txt", {"なす,100,6,22,"});
        cat.WriteBytes(15, "おひたし.ico", "dish icon");
        cat.WriteLines(15, "おひたし.txt", {"おひたし,96,15,26,", "ほうれん草,80, 6 ", "[Recipi]", "ゆでる"});
    }
    // Every file under the icon root with its bytes, to see that nothing changed.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(cat.program.iconRoot))
            if (e.is_regular_file()) files[e.path().string()] = foundation::ReadFileBytes(e.path()).value_or("?");
        return files;
    }
    bool Has(int group, const std::string& file) const { return fs::exists(cat.Folder(group) / file); }

    CatalogueFolder cat;
    testsupport::FakeDialogs dialogs;
};

TEST_F(FoodMaintenanceTest, HostileNamesAreRefusedWithTheCheckersMessageAndTouchNothing)
{
    const std::string hostile[] = {
        "..", "../トマト2", "a/b", "a\\b", std::string("a\x01" "b"), "tab\tname", "x\ny",
        "😀トマト",                  // outside CP932
        std::string(300, 'a'),       // too long
        "", " トマト", "トマト.ico", "a,b", "a:b",
    };
    cat.WriteBytes(6, "Paprika.ico", "p");
    const auto before = Snapshot();
    for (const std::string& name : hostile) {
        const std::optional<std::string> expected = FoodNameError(name);
        ASSERT_TRUE(expected) << name;
        for (const MaintenanceResult& r : {RenameFood(cat.groups, {6, "トマト"}, name),
                                           DuplicateFood(cat.groups, {15, "おひたし"}, name)}) {
            EXPECT_EQ(r.status, MaintenanceStatus::Refused) << name;
            EXPECT_EQ(r.message, *expected) << name;
        }
    }
    // An existing name (in any letter case) and the food's own name are taken.
    for (const char* taken : {"なす", "トマト", "PAPRIKA"}) {
        const MaintenanceResult r = RenameFood(cat.groups, {6, "トマト"}, taken);
        EXPECT_EQ(r.status, MaintenanceStatus::Taken) << taken;
        EXPECT_EQ(r.message, kNameTakenPhrase);
    }
    // A hostile source name is refused too, whatever the command.
    const FoodRef bad{6, "../../Nemlo"};
    EXPECT_EQ(DeleteFood(cat.groups, bad).status, MaintenanceStatus::Refused);
    EXPECT_EQ(CopyFoodToGroup(cat.groups, bad, 3, dialogs).status, MaintenanceStatus::Refused);
    EXPECT_EQ(MoveFoodToGroup(cat.groups, bad, 3, dialogs).status, MaintenanceStatus::Refused);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(FoodMaintenanceTest, RenameMovesBothFilesAndKeepsTheirBytes)
{
    const std::string text = cat.Bytes(6, "トマト.txt");
    ASSERT_TRUE(RenameFood(cat.groups, {6, "トマト"}, "ミニトマト").ok());
    EXPECT_FALSE(Has(6, "トマト.ico"));
    EXPECT_FALSE(Has(6, "トマト.txt"));
    EXPECT_EQ(cat.Bytes(6, "ミニトマト.ico"), "tomato icon");
    EXPECT_EQ(cat.Bytes(6, "ミニトマト.txt"), text);
    // A food with only an icon is renamed too; one with neither is missing.
    cat.WriteBytes(6, "きゅうり.ico", "c");
    EXPECT_TRUE(RenameFood(cat.groups, {6, "きゅうり"}, "胡瓜").ok());
    EXPECT_EQ(cat.Bytes(6, "胡瓜.ico"), "c");
    EXPECT_EQ(RenameFood(cat.groups, {6, "ない"}, "ある").status, MaintenanceStatus::Missing);
}

TEST_F(FoodMaintenanceTest, DeleteRemovesBothFilesAndIgnoresAMissingOne)
{
    ASSERT_TRUE(DeleteFood(cat.groups, {6, "トマト"}).ok());
    EXPECT_FALSE(Has(6, "トマト.ico"));
    EXPECT_FALSE(Has(6, "トマト.txt"));
    fs::remove(cat.Folder(6) / "なす.txt");
    EXPECT_TRUE(DeleteFood(cat.groups, {6, "なす"}).ok());
    EXPECT_FALSE(Has(6, "なす.ico"));
    EXPECT_TRUE(Has(15, "おひたし.txt"));
}

TEST_F(FoodMaintenanceTest, DuplicateCopiesADishUnchanged)
{
    ASSERT_TRUE(DuplicateFood(cat.groups, {15, "おひたし"}, "おひたし２").ok());
    EXPECT_EQ(cat.Bytes(15, "おひたし２.txt"), cat.Bytes(15, "おひたし.txt"));
    EXPECT_EQ(cat.Bytes(15, "おひたし２.ico"), "dish icon");
    EXPECT_EQ(DuplicateFood(cat.groups, {15, "おひたし"}, "おひたし２").status, MaintenanceStatus::Taken);
}

TEST_F(FoodMaintenanceTest, CopyAndMoveBetweenGroups)
{
    // Copy: both files in the target, the source untouched.
    ASSERT_TRUE(CopyFoodToGroup(cat.groups, {6, "トマト"}, 8, dialogs).ok());
    EXPECT_EQ(cat.Bytes(8, "トマト.ico"), "tomato icon");
    EXPECT_EQ(cat.Bytes(8, "トマト.txt"), cat.Bytes(6, "トマト.txt"));
    EXPECT_TRUE(Has(6, "トマト.ico"));
    // Same group: nothing happens.
    const auto before = Snapshot();
    EXPECT_TRUE(CopyFoodToGroup(cat.groups, {6, "なす"}, 6, dialogs).ok());
    EXPECT_TRUE(MoveFoodToGroup(cat.groups, {6, "なす"}, 6, dialogs).ok());
    EXPECT_EQ(Snapshot(), before);
    // Move: the files leave the source.
    ASSERT_TRUE(MoveFoodToGroup(cat.groups, {6, "なす"}, 11, dialogs).ok());
    EXPECT_FALSE(Has(6, "なす.ico"));
    EXPECT_FALSE(Has(6, "なす.txt"));
    EXPECT_EQ(cat.Bytes(11, "なす.ico"), "eggplant icon");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FoodMaintenanceTest, MoveThatConvertFoodFileRefusesLeavesBothFoldersAlone)
{
    // A vegetable without recipe lines cannot become a 献立 dish.
    const auto before = Snapshot();
    const MaintenanceResult r = MoveFoodToGroup(cat.groups, {6, "トマト"}, kSetMenuGroup, dialogs);
    EXPECT_EQ(r.status, MaintenanceStatus::Failed);
    EXPECT_EQ(dialogs.messages.size(), 2u);  // no recipe; the conversion failed
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(FoodMaintenanceTest, MoveWhoseIconCannotBeWrittenLeavesTheFoodWhereItWas)
{
    // A folder where the target icon should go: the icon copy fails after
    // the composition file was written, which is then taken back.
    cat.WriteLines(8, "なす.txt", {"なす,100,8,99,"});
    const std::string oldTarget = cat.Bytes(8, "なす.txt");
    fs::create_directory(cat.Folder(8) / "なす.ico");
    const auto before = Snapshot();
    const MaintenanceResult r = MoveFoodToGroup(cat.groups, {6, "なす"}, 8, dialogs);
    EXPECT_EQ(r.status, MaintenanceStatus::Failed);
    EXPECT_NE(r.message.find("なす.ico"), std::string::npos);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(cat.Bytes(8, "なす.txt"), oldTarget);
    EXPECT_TRUE(Has(6, "なす.ico"));
    // Without an old target file, the new one is removed again.
    fs::create_directory(cat.Folder(9) / "トマト.ico");
    EXPECT_EQ(MoveFoodToGroup(cat.groups, {6, "トマト"}, 9, dialogs).status, MaintenanceStatus::Failed);
    EXPECT_FALSE(Has(9, "トマト.txt"));
    EXPECT_TRUE(Has(6, "トマト.txt"));
}

}  // namespace
