/*
 * Tests for ProgramFolder, which resolves paths in the program folder without regard to case. Its
 * Prepare sets up the data folder, the settings file and the icon user groups, and removes
 * temporary files left by interrupted saves. Each test builds its layout in a temporary folder
 * first.
 */
#include "foundation/ProgramFolder.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"

using namespace foundation;

// The icon root is found under its lower-case name ico. Prepare adds data, a settings file holding
// the empty sections A, Sys and Win, and User1 to User4.
TEST(ProgramFolder, FirstStartCreatesDataSettingsAndUserGroups)
{
    testsupport::TempFolder tmp;
    std::filesystem::create_directory(tmp / "ico");  // any case
    ProgramFolder folder(tmp.path());
    folder.Prepare();
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "data"));
    EXPECT_EQ(*ReadFileBytes(tmp / "Nemlo.ini"), "[A]\r\n[Sys]\r\n[Win]\r\n");
    for (const char* u : {"User1", "User2", "User3", "User4"}) EXPECT_TRUE(std::filesystem::is_directory(tmp / "ico" / u));
    EXPECT_EQ(folder.iconRoot, tmp / "ico");
}

// An existing settings file in another case is used and kept byte for byte. With no icon root,
// none is created.
TEST(ProgramFolder, WithoutIconRootStillStartsAndNeverRewritesSettings)
{
    testsupport::TempFolder tmp;
    EXPECT_TRUE(WriteFileAtomically(tmp / "NEMLO.INI", "[Sys]\r\nGrp=3\r\n"));
    ProgramFolder folder(tmp.path());
    folder.Prepare();
    EXPECT_FALSE(std::filesystem::exists(tmp / "Ico"));
    EXPECT_EQ(folder.settingsFile, tmp / "NEMLO.INI");
    EXPECT_EQ(*ReadFileBytes(tmp / "NEMLO.INI"), "[Sys]\r\nGrp=3\r\n");
    EXPECT_FALSE(std::filesystem::exists(tmp / "Nemlo.ini"));
}

// Each existing path part is matched without regard to case. Parts that do not exist yet keep the
// given spelling, so new/file.txt lands under the existing Ico.
TEST(ProgramFolder, FindsFilesWithoutRegardToCase)
{
    testsupport::TempFolder tmp;
    std::filesystem::create_directories(tmp / "Ico" / "たまご");
    EXPECT_TRUE(WriteFileAtomically(tmp / "Ico" / "たまご" / "Egg.TXT", "x"));
    ProgramFolder folder(tmp.path());
    EXPECT_EQ(folder.File("ico/たまご/egg.txt"), tmp / "Ico" / "たまご" / "Egg.TXT");
    EXPECT_EQ(folder.File("ICO/new/file.txt"), tmp / "Ico" / "new" / "file.txt");
}

// A leftover is a dot-prefixed name ending in .tmp- and six letters or digits. It is removed from
// the program folder, data, or a group folder directly under the icon root. A shorter suffix, or a
// file one level deeper, stays.
TEST(ProgramFolder, StartRemovesWhatKilledSavesLeftInEveryFolderItWritesTo)
{
    testsupport::TempFolder tmp;
    ProgramFolder folder(tmp.path());
    std::filesystem::create_directories(tmp / "data");
    std::filesystem::create_directories(tmp / "Ico" / "野菜");
    const std::filesystem::path leftovers[] = {
        tmp / ".Nemlo.ini.tmp-a1B2c3",
        tmp / "data" / ".20240105.txt.tmp-Zz9Yy8",
        tmp / "Ico" / "野菜" / ".ほうれん草.txt.tmp-000000",
    };
    // Look-alikes and the real files stay.
    const std::filesystem::path kept[] = {
        tmp / "data" / "20240105.txt",
        tmp / "data" / ".20240105.txt.tmp-short",
        tmp / "Ico" / "野菜" / "ほうれん草.txt",
        tmp / "Ico" / "野菜" / "sub" / ".x.txt.tmp-a1B2c3",  // below a group folder: not ours
    };
    std::filesystem::create_directories(tmp / "Ico" / "野菜" / "sub");
    for (const auto& file : leftovers) ASSERT_TRUE(WriteFileAtomically(file, "partial"));
    for (const auto& file : kept) ASSERT_TRUE(WriteFileAtomically(file, "whole"));

    folder.Prepare();
    for (const auto& file : leftovers) EXPECT_FALSE(std::filesystem::exists(file)) << file;
    for (const auto& file : kept) EXPECT_EQ(ReadFileBytes(file), "whole") << file;
}
