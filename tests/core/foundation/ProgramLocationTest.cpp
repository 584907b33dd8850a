/*
 * Tests for choosing where the program keeps its files and for seeding that folder from shipped
 * data. LocateProgramFolder takes the program's folder, an optional folder option, the relative
 * path to shipped data, the XDG data home and the home folder. It returns the program folder and
 * the shipped folder to copy from, empty when nothing is to be seeded. SeedProgramFolder copies
 * shipped files into a folder the program has not started on. Layouts are built in a temporary
 * folder.
 */
#include "foundation/ProgramLocation.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"

using namespace foundation;
namespace fs = std::filesystem;

// XDG_DATA_HOME is used only when it is absolute; empty or relative text falls back to
// .local/share under home. The program's own folder name is appended in either case.
TEST(ProgramLocation, UserFolderFollowsXdgDataHomeWhenAbsolute)
{
    const struct {
        const char* xdg;
        const char* expected;
    } cases[] = {
        {"/srv/me/data", "/srv/me/data/Nemlo"},
        {"", "/home/me/.local/share/Nemlo"},
        {"relative/data", "/home/me/.local/share/Nemlo"},
    };
    for (const auto& c : cases) EXPECT_EQ(UserProgramFolder(c.xdg, "/home/me"), fs::path(c.expected)) << c.xdg;
}

// A program folder with ../share/nemlo beside it counts as installed. Records go to the user
// folder under the XDG path, and the share folder becomes the seed source.
TEST(ProgramLocation, InstalledProgramKeepsRecordsInTheUserFolder)
{
    testsupport::TempFolder tmp;
    fs::create_directories(tmp / "usr/bin");
    fs::create_directories(tmp / "usr/share/nemlo/Ico");
    const ProgramLocation at = LocateProgramFolder(
        {tmp / "usr/bin", std::nullopt, "../share/nemlo", (tmp / "xdg").string(), tmp / "home"});
    EXPECT_EQ(at.program, tmp / "xdg/Nemlo");
    EXPECT_EQ(at.shippedData, tmp / "usr/share/nemlo");
}

// A writable folder holding its own Ico is used in place, with nothing to seed.
TEST(ProgramLocation, WritableProgramFolderAndFolderOptionAreUsedAsTheyStand)
{
    testsupport::TempFolder tmp;
    fs::create_directories(tmp / "Nemlo/Ico");  // a build or portable folder
    const ProgramLocation portable =
        LocateProgramFolder({tmp / "Nemlo", std::nullopt, "../share/nemlo", "", tmp / "home"});
    EXPECT_EQ(portable.program, tmp / "Nemlo");
    EXPECT_TRUE(portable.shippedData.empty());

    // --folder wins even over an installed layout.
    fs::create_directories(tmp / "usr/bin");
    fs::create_directories(tmp / "usr/share/nemlo");
    const ProgramLocation chosen =
        LocateProgramFolder({tmp / "usr/bin", tmp / "mine", "../share/nemlo", "", tmp / "home"});
    EXPECT_EQ(chosen.program, tmp / "mine");
    EXPECT_TRUE(chosen.shippedData.empty());
}

// IsWritableFolder creates and then removes a probe file. A folder that cannot take the probe, or
// does not exist, gives false.
TEST(ProgramLocation, ReadOnlyCopySeedsTheUserFolderFromItself)
{
    // Not even root can create a file in /proc.
    EXPECT_FALSE(IsWritableFolder("/proc"));
    EXPECT_FALSE(IsWritableFolder("/nonexistent-nemlo-folder"));
    testsupport::TempFolder tmp;
    EXPECT_TRUE(IsWritableFolder(tmp.path()));
    EXPECT_TRUE(fs::is_empty(tmp.path())) << "the probe file is removed";

    // A read-only program folder sends records to the default user folder under home and becomes
    // the seed source itself.
    const ProgramLocation at = LocateProgramFolder({"/proc", std::nullopt, "../share/nemlo", "", tmp / "home"});
    EXPECT_EQ(at.program, tmp / "home/.local/share/Nemlo");
    EXPECT_EQ(at.shippedData, fs::path("/proc"));
}

// The shipped folder holds an icon group with an icon and its text, a top-level text file, and a
// voice file. The target folder does not exist before each test.
class SeedProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(shipped / "Ico/果物");
        fs::create_directories(shipped / "voice");
        write(shipped / "Ico/果物/りんご.ico", "icon");
        write(shipped / "Ico/果物/りんご.txt", "りんご,8,54");
        write(shipped / "Glycemic.txt", "glycemic");
        write(shipped / "voice/v.htsvoice", "voice");
    }
    static void write(const fs::path& path, std::string_view bytes) { ASSERT_TRUE(WriteFileAtomically(path, bytes)); }
    static std::string read(const fs::path& path) { return ReadFileBytes(path).value_or("<missing>"); }

    testsupport::TempFolder tmp;
    fs::path shipped = tmp / "share/nemlo";
    fs::path folder = tmp / "data/Nemlo";
};

// Three files are copied and voice is left out. The copies are writable by their owner, and no
// .seeding names remain.
TEST_F(SeedProgramFolderTest, FirstStartCopiesEverythingButTheVoice)
{
    const SeedResult result = SeedProgramFolder(folder, shipped);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.copied, 3);
    EXPECT_EQ(read(folder / "Ico/果物/りんご.ico"), "icon");
    EXPECT_EQ(read(folder / "Ico/果物/りんご.txt"), "りんご,8,54");
    EXPECT_EQ(read(folder / "Glycemic.txt"), "glycemic");
    EXPECT_FALSE(fs::exists(folder / "voice"));
    const auto perms = fs::status(folder / "Glycemic.txt").permissions();
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none) << "the user's copy is editable";
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".seeding"), std::string::npos) << entry.path();
}

// Names match without regard to case, so the existing ico and GLYCEMIC.TXT stand in for Ico and
// Glycemic.txt. Only the missing りんご.txt is copied, into the lower-case folder, and the user's
// file is left untouched.
TEST_F(SeedProgramFolderTest, AnInterruptedSeedIsCompletedWithoutReplacingFiles)
{
    // A start cut off after one file, with a file the user put there first.
    fs::create_directories(folder / "ico/果物");
    write(folder / "ico/果物/りんご.ico", "icon");
    write(folder / "GLYCEMIC.TXT", "the user's own");
    const SeedResult result = SeedProgramFolder(folder, shipped);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.copied, 1);
    EXPECT_EQ(read(folder / "ico/果物/りんご.txt"), "りんご,8,54");
    EXPECT_EQ(read(folder / "GLYCEMIC.TXT"), "the user's own");
    EXPECT_FALSE(fs::exists(folder / "Ico")) << "no second icon root in another case";
    EXPECT_FALSE(fs::exists(folder / "Glycemic.txt"));
}

// A settings file marks the folder as started, so nothing is copied even though it has no icons.
// An empty source also copies nothing.
TEST_F(SeedProgramFolderTest, AFolderTheProgramHasStartedOnIsNeverSeededAgain)
{
    fs::create_directories(folder);
    write(folder / "Nemlo.ini", "[A]\r\n[Sys]\r\n[Win]\r\n");  // the user deleted every food
    const SeedResult result = SeedProgramFolder(folder, shipped);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.copied, 0);
    EXPECT_FALSE(fs::exists(folder / "Ico"));
    EXPECT_EQ(SeedProgramFolder(folder, {}).copied, 0);
}

// A file where a parent folder belongs makes the seed fail, and the error text names that path.
TEST_F(SeedProgramFolderTest, AFolderThatCannotBeMadeIsReportedByName)
{
    write(tmp / "data", "a file where the folder belongs");
    const SeedResult result = SeedProgramFolder(folder, shipped);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.copied, 0);
    EXPECT_NE(result.error.find((tmp / "data").string()), std::string::npos) << result.error;
}
