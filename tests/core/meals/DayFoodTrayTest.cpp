/*
 * Tests the day's food tray, a text file of "name,group" lines. ReadTray keeps the lines whose
 * food has an icon file among the groups under Ico. It sets dropped when it leaves any line out,
 * so the caller can rewrite the file with WriteTray. The insert, delete and move helpers edit the
 * list by index, and TrayColumns turns a window width into a number of columns.
 */
#include "meals/DayFoodTray.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"

using namespace meals;
using Lines = std::vector<std::string>;

namespace {

class DayFoodTrayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These icons decide which foods survive ReadTray; a food without an icon file is dropped.
        for (const char* icon : {"たまご/卵.ico", "たまご/ゆで卵.ico", "穀類/ごはん.ico", "果物/りんご.ico", "献立/カレー.ico"}) {
            std::filesystem::create_directories((root() / icon).parent_path());
            foundation::WriteFileAtomically(root() / icon, "icon");
        }
    }
    std::filesystem::path root() const { return tmp.path() / "Ico"; }
    std::filesystem::path file() const { return tmp.path() / "Dayfood.txt"; }

    testsupport::TempFolder tmp;
    // groups is declared after tmp, so tmp is already built when root() is called.
    catalogue::FoodGroups groups{root()};
};

TEST_F(DayFoodTrayTest, FoodsWhoseIconIsGoneAreDroppedAndTheFileRewritten)
{
    foundation::WriteTextLines(file(), {"卵,0", "ごはん,9", "消えた食品,9", "りんご,8", "カレー,13"});
    TrayLoad load = ReadTray(file(), groups);
    EXPECT_TRUE(load.readable);
    // dropped asks for the file to be written back with the kept lines.
    EXPECT_TRUE(load.dropped);
    EXPECT_EQ(load.items, (Lines{"卵,0", "ごはん,9", "りんご,8", "カレー,13"}));
    ASSERT_TRUE(WriteTray(file(), load.items));
    EXPECT_EQ(foundation::ReadTextLines(file()).value_or(Lines{}), load.items);
}

TEST_F(DayFoodTrayTest, LinesWithoutAGroupAreSkippedAndOddGroupsDropped)
{
    // Lines without a group, the empty line and group 99 all go; a group of " 9.4" is read as 9.
    foundation::WriteTextLines(file(), {"卵,", "ゆで卵", "ごはん, 9.4", "りんご,99", "", "卵,0"});
    TrayLoad load = ReadTray(file(), groups);
    EXPECT_EQ(load.items, (Lines{"ごはん, 9.4", "卵,0"}));
    EXPECT_TRUE(load.dropped);
    EXPECT_EQ(TrayItemFood("ごはん, 9.4"), (catalogue::FoodRef{9, "ごはん"}));
    // A line without a group gives group -1.
    EXPECT_EQ(TrayItemFood("卵,").group, -1);
}

TEST_F(DayFoodTrayTest, MissingFileIsNotReadable)
{
    TrayLoad load = ReadTray(file(), groups);
    EXPECT_FALSE(load.readable);
    EXPECT_TRUE(load.items.empty());
    // A directory at the file's path is also not readable.
    std::filesystem::create_directory(file());
    EXPECT_FALSE(ReadTray(file(), groups).readable);
}

TEST(DayFoodTrayList, InsertDeleteAndMove)
{
    Lines items{"a,0", "b,0", "c,0", "d,0"};
    // Inserting puts the item before the given index; an index past the end appends.
    InsertTrayItem(items, 2, "new,9");  // dropped on the third icon: the new third
    EXPECT_EQ(items, (Lines{"a,0", "b,0", "new,9", "c,0", "d,0"}));
    InsertTrayItem(items, 99, "end,1");
    EXPECT_EQ(items.back(), "end,1");
    // Index 5 is the appended item; deleting it and then the third restores the list.
    DeleteTrayItem(items, 5);
    DeleteTrayItem(items, 2);
    EXPECT_EQ(items, (Lines{"a,0", "b,0", "c,0", "d,0"}));
    // Moving takes the item out and inserts it at the target index.
    MoveTrayItem(items, 0, 3);  // the first dragged onto the last
    EXPECT_EQ(items, (Lines{"b,0", "c,0", "d,0", "a,0"}));
    MoveTrayItem(items, 3, 1);
    EXPECT_EQ(items, (Lines{"b,0", "a,0", "c,0", "d,0"}));
    // Out-of-range indexes leave the list as it is.
    MoveTrayItem(items, 9, 0);
    DeleteTrayItem(items, -1);
    EXPECT_EQ(items.size(), 4u);
}

TEST(DayFoodTrayList, ColumnsOfTheWindowWidth)
{
    // The edges 41/42 and 241/242 show where the first and the sixth column appear.
    EXPECT_EQ(TrayColumns(41), 0);
    EXPECT_EQ(TrayColumns(42), 1);
    EXPECT_EQ(TrayColumns(241), 5);
    EXPECT_EQ(TrayColumns(242), 6);
}

}  // namespace
