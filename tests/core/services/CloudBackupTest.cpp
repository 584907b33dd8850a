/*
 * Tests the backup service between two simulated computers that share one home folder. Each
 * Computer has its own program folder and settings with the option on. A push copies its data
 * files into the shared data folder below the home's synchronised folder, and a pull copies them
 * back. The tests fix which files travel (only day-file names, only strictly newer whole seconds)
 * and what happens when the option is off or no folder exists. They also check how failed copies
 * and bad entries leave local and shared files whole. Every file time is set from a whole-second
 * base t0, so results do not depend on when the test runs.
 */
#include "services/CloudBackup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/FileIo.h"

using namespace services;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One computer: a program folder with the option on and a home folder.
struct Computer {
    // Members are built in declaration order, so folder, settings and speech exist before backup
    // takes them. The program folder must exist before Prepare, and the option is switched on
    // last, so every test starts with backup enabled.
    Computer(const fs::path& root, const std::string& name, const fs::path& home)
        : folder(root / name), settings(folder.settingsFile), backup(folder, settings, home, speech)
    {
        fs::create_directories(folder.program);
        folder.Prepare();
        settings.PutSys(kUseOnedriveKey, "1");
    }
    // The local file's time is set after writing, because the time comparison decides what a push
    // or pull copies.
    void Write(const std::string& name, const std::string& bytes, fs::file_time_type when) const
    {
        ASSERT_TRUE(foundation::WriteFileAtomically(folder.data / name, bytes));
        fs::last_write_time(folder.data / name, when);
    }
    std::string Read(const std::string& name) const
    {
        // A missing file reads as <missing>, so a comparison with expected bytes fails with a
        // readable message instead of throwing.
        return foundation::ReadFileBytes(folder.data / name).value_or("<missing>");
    }

    foundation::ProgramFolder folder;
    foundation::Settings settings;
    testsupport::FakeSpeech speech;
    CloudBackup backup;
};

struct CloudBackupTest : ::testing::Test {
    CloudBackupTest()
    {
        // Only the synchronised folder under home is created. The data folder below it is left for
        // the first push to make.
        fs::create_directories(home / "OneDrive");
    }
    // The one shared data folder both computers push to and pull from.
    fs::path Shared() const { return home / "OneDrive" / "BU" / "Nemlo" / "data"; }
    std::string SharedBytes(const std::string& name) const
    {
        return foundation::ReadFileBytes(Shared() / name).value_or("<missing>");
    }

    testsupport::TempFolder tmp;
    fs::path home = tmp.path() / "home";
    // Both computers are given the same home, so they find the same synchronised folder.
    Computer a{tmp.path(), "a", home};
    Computer b{tmp.path(), "b", home};
    // On a whole second, so that "a fraction later" stays within that second.
    fs::file_time_type t0 = std::chrono::time_point_cast<fs::file_time_type::duration>(
        std::chrono::floor<std::chrono::seconds>(fs::file_time_type::clock::now() - 48h));
};

TEST_F(CloudBackupTest, ADayEditedOnOneComputerAppearsOnTheOtherAfterAPull)
{
    a.Write("20240501.txt", "day one", t0);
    a.Write("20240502.txt", "day two", t0);
    EXPECT_EQ(a.backup.PushBackup(), 2);  // creates BU/Nemlo/data
    EXPECT_EQ(SharedBytes("20240501.txt"), "day one");
    EXPECT_EQ(b.backup.PullBackup(), 2);
    EXPECT_EQ(b.Read("20240502.txt"), "day two");
    // The copies keep the time stamps, so nothing moves again.
    EXPECT_EQ(fs::last_write_time(b.folder.data / "20240501.txt"), t0);
    // With equal time stamps on both sides, a further pull and a further push each copy nothing.
    EXPECT_EQ(b.backup.PullBackup(), 0);
    EXPECT_EQ(a.backup.PushBackup(), 0);
    // An edit on b travels back to a.
    b.Write("20240502.txt", "day two, edited on b", t0 + 1h);
    // The edit is an hour newer than the shared copy, so b pushes exactly that one file and a
    // pulls it.
    EXPECT_EQ(b.backup.PushBackup(), 1);
    EXPECT_EQ(a.backup.PullBackup(), 1);
    EXPECT_EQ(a.Read("20240502.txt"), "day two, edited on b");
    // A normal round trip speaks nothing.
    EXPECT_TRUE(a.speech.spoken.empty());
}

TEST_F(CloudBackupTest, OnlyStrictlyNewerWholeSecondsCopy)
{
    a.Write("20240501.txt", "local", t0 + 10s);
    fs::create_directories(Shared());
    // Same second (a fraction later): not newer.
    EXPECT_TRUE(foundation::WriteFileAtomically(Shared() / "20240501.txt", "same second"));
    // At t0 + 10.3 s this file falls in the same whole second as the local t0 + 10 s. Times
    // compare by whole seconds, so it is not newer.
    fs::last_write_time(Shared() / "20240501.txt", t0 + 10s + 300ms);
    // Older than the local file.
    a.Write("20240502.txt", "local newer", t0 + 20s);
    EXPECT_TRUE(foundation::WriteFileAtomically(Shared() / "20240502.txt", "older"));
    fs::last_write_time(Shared() / "20240502.txt", t0);
    // Neither shared file wins: one is in the same second, and the other is older than its local
    // file.
    EXPECT_EQ(a.backup.PullBackup(), 0);
    EXPECT_EQ(a.Read("20240501.txt"), "local");
    EXPECT_EQ(a.Read("20240502.txt"), "local newer");
    // The newer local day goes out at the push; the same-second one does not.
    EXPECT_EQ(a.backup.PushBackup(), 1);
    EXPECT_EQ(SharedBytes("20240502.txt"), "local newer");
    // The same-second shared file keeps its own bytes, because the push skips same-second files
    // too.
    EXPECT_EQ(SharedBytes("20240501.txt"), "same second");
}

TEST_F(CloudBackupTest, ComputerCopiesAndOtherNamesAreNeverPulled)
{
    fs::create_directories(Shared());
    // Names with letters, a further extension or a seven-digit stem are never pulled.
    for (const char* name : {"2024-PC1.txt", "20-pc-01.txt", "20240501.txt.bak", "2024050.txt", "log.txt"}) {
        EXPECT_TRUE(foundation::WriteFileAtomically(Shared() / name, "x"));
    }
    EXPECT_TRUE(foundation::WriteFileAtomically(Shared() / "20240503.TXT", "upper case extension"));
    // Only the eight-digit .TXT file is pulled, so the extension check ignores case.
    EXPECT_EQ(a.backup.PullBackup(), 1);
    EXPECT_EQ(a.Read("20240503.TXT"), "upper case extension");
    for (const char* name : {"2024-PC1.txt", "20-pc-01.txt", "20240501.txt.bak", "2024050.txt", "log.txt"})
        EXPECT_FALSE(fs::exists(a.folder.data / name)) << name;
    EXPECT_TRUE(IsBackedUpName("20240501.txt"));
    EXPECT_TRUE(IsComputerCopyName("2024-PC1.txt"));
    // A day name is not taken for a computer copy.
    EXPECT_FALSE(IsComputerCopyName("20240501.txt"));
}

TEST_F(CloudBackupTest, OffCopiesNothingAndSaysNothing)
{
    // With the option off, push and pull both return 0, create no backup folder and speak nothing.
    a.settings.PutSys(kUseOnedriveKey, "0");
    a.Write("20240501.txt", "x", t0);
    EXPECT_EQ(a.backup.PushBackup(), 0);
    EXPECT_EQ(a.backup.PullBackup(), 0);
    EXPECT_FALSE(fs::exists(home / "OneDrive" / "BU"));
    EXPECT_TRUE(a.speech.spoken.empty());
}

TEST_F(CloudBackupTest, MissingBackupFolderIsSpokenAtEveryPull)
{
    EXPECT_EQ(a.backup.PullBackup(), 0);
    EXPECT_EQ(a.backup.PullBackup(), 0);
    // The phrase is spoken again at every pull with no backup folder, not just once.
    EXPECT_EQ(a.speech.spoken, (std::vector<std::string>{std::string(kNotSetUpPhrase), std::string(kNotSetUpPhrase)}));
    // Without any synchronised folder the push creates nothing either.
    fs::remove_all(home / "OneDrive");
    a.Write("20240501.txt", "x", t0);
    EXPECT_EQ(a.backup.PushBackup(), 0);
    // With the synchronised folder removed, SyncRoot is empty and the push creates nothing in its
    // place.
    EXPECT_TRUE(a.backup.SyncRoot().empty());
    EXPECT_FALSE(fs::exists(home / "OneDrive"));
}

TEST_F(CloudBackupTest, ChosenFolderServesWhenThereIsNoOneDrive)
{
    fs::remove_all(home / "OneDrive");
    const fs::path chosen = tmp.path() / "sync";
    fs::create_directories(chosen);
    // With no folder under home, the absolute folder set in both computers' settings serves as the
    // synchronised folder, and BackupFolder resolves below it.
    a.settings.PutSys(kOnedriveFolderKey, chosen.string());
    b.settings.PutSys(kOnedriveFolderKey, chosen.string());
    a.Write("20240501.txt", "x", t0);
    EXPECT_EQ(a.backup.PushBackup(), 1);
    EXPECT_TRUE(fs::exists(chosen / "BU" / "Nemlo" / "data" / "20240501.txt"));
    EXPECT_EQ(b.backup.BackupFolder(), chosen / "BU" / "Nemlo" / "data");
    EXPECT_EQ(b.backup.PullBackup(), 1);
    // A relative or missing chosen folder is no synchronised folder.
    b.settings.PutSys(kOnedriveFolderKey, "sync");
    // A relative value such as sync is rejected, so SyncRoot comes back empty.
    EXPECT_TRUE(b.backup.SyncRoot().empty());
}

TEST_F(CloudBackupTest, BadBackupEntriesNeverDamageALocalDay)
{
    fs::create_directories(Shared());
    const std::string days[] = {"20240501.txt", "20240502.txt", "20240503.txt", "20240504.txt", "20240505.txt"};
    for (const std::string& d : days) a.Write(d, "local " + d, t0);
    // A folder, a link to a newer file elsewhere, an empty placeholder, a file
    // of NUL bytes and an unreadable file, all newer than the local days.
    fs::create_directory(Shared() / days[0]);
    EXPECT_TRUE(foundation::WriteFileAtomically(tmp.path() / "elsewhere.txt", "not a day"));
    // The link points at a newer file outside the shared folder, which a pull must not copy over a
    // local day.
    fs::create_symlink(tmp.path() / "elsewhere.txt", Shared() / days[1]);
    EXPECT_TRUE(foundation::WriteFileAtomically(Shared() / days[2], ""));
    EXPECT_TRUE(foundation::WriteFileAtomically(Shared() / days[3], std::string(40, '\0')));
    EXPECT_TRUE(foundation::WriteFileAtomically(Shared() / days[4], "unreadable"));
    ::chmod((Shared() / days[4]).c_str(), 0);
    // Errors are ignored, so an entry that cannot take a time does not throw. Every other entry
    // now beats the local t0 in the time comparison.
    for (const std::string& d : days) {
        std::error_code ec;
        fs::last_write_time(Shared() / d, fs::file_time_type::clock::now(), ec);
    }
    EXPECT_EQ(a.backup.PullBackup(), ::geteuid() == 0 ? 1 : 0);  // the superuser reads anything
    // Only the first four days are checked, since under the superuser the fifth is pulled and
    // replaced.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.Read(days[i]), "local " + days[i]) << days[i];
    ::chmod((Shared() / days[4]).c_str(), 0644);
}

TEST_F(CloudBackupTest, PushStopsAtAFailedCopyAndLeavesEveryFileWhole)
{
    fs::create_directories(Shared());
    a.Write("20240501.txt", "one", t0 + 1h);
    a.Write("20240502.txt", "two", t0 + 1h);
    a.Write("20240503.txt", "three", t0 + 1h);
    EXPECT_TRUE(foundation::WriteFileAtomically(Shared() / "20240501.txt", "old one"));
    fs::last_write_time(Shared() / "20240501.txt", t0);
    // A folder in the way of the second copy.
    fs::create_directory(Shared() / "20240502.txt");
    // The first copy replaces the older shared file. The second hits the folder in its way, so the
    // push stops with one copy made and the third day is never tried.
    EXPECT_EQ(a.backup.PushBackup(), 1);
    EXPECT_EQ(SharedBytes("20240501.txt"), "one");
    EXPECT_TRUE(fs::is_directory(Shared() / "20240502.txt"));
    EXPECT_FALSE(fs::exists(Shared() / "20240503.txt"));
    // No temporary file is left behind, and the local files are untouched.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(Shared())) ++entries;
    // Two entries, the replaced file and the folder, show that no temporary file was left.
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(a.Read("20240502.txt"), "two");
}

TEST_F(CloudBackupTest, FailedCopiesAreReportedWithTheirCauseAndKeepTheOldFiles)
{
    std::vector<std::string> reported;
    // Each reported problem text is collected, so the test can check how many reports came and
    // what they say.
    a.backup.SetFailureReport([&](const std::string& problem) { reported.push_back(problem); });
    a.Write("20240501.txt", "old one", t0);
    a.Write("20240502.txt", "old two", t0);
    fs::create_directories(Shared());
    for (const char* name : {"20240501.txt", "20240502.txt"}) {
        ASSERT_TRUE(foundation::WriteFileAtomically(Shared() / name, std::string("new ") + name));
        // Both shared files are an hour newer, so a pull without faults would copy both.
        fs::last_write_time(Shared() / name, t0 + 1h);
    }
    using foundation::FileCall;
    // Each of the four file calls fails with EIO in turn. Each time the pull copies nothing,
    // reports exactly once with the count of two files and the system message, and leaves both
    // local files as they were.
    for (FileCall call : {FileCall::Write, FileCall::SetTimes, FileCall::Sync, FileCall::Rename}) {
        reported.clear();
        {
            // The faults hold only while this object lives, so the checks after the block run
            // without them.
            foundation::FileFaults faults({{call, "", EIO}});
            EXPECT_EQ(a.backup.PullBackup(), 0);
        }
        ASSERT_EQ(reported.size(), 1u) << static_cast<int>(call);
        EXPECT_NE(reported[0].find("（2個）"), std::string::npos) << reported[0];
        EXPECT_NE(reported[0].find("Input/output error"), std::string::npos) << reported[0];
        EXPECT_EQ(a.Read("20240501.txt"), "old one");
        EXPECT_EQ(a.Read("20240502.txt"), "old two");
    }
    // A push stops at its failed copy and says which file it was.
    reported.clear();
    a.Write("20240503.txt", "three", t0 + 2h);
    {
        // Only a rename of 20240503.txt fails, with ENOSPC, so the report names the file, the call
        // and the message together.
        foundation::FileFaults faults({{FileCall::Rename, "20240503.txt", ENOSPC}});
        EXPECT_EQ(a.backup.PushBackup(), 0);
    }
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("20240503.txt: rename: No space left on device"), std::string::npos) << reported[0];
    EXPECT_FALSE(fs::exists(Shared() / "20240503.txt"));
    // Without faults every copy is made and nothing is reported.
    reported.clear();
    // Once the faults end, the two newer shared days are pulled and the one new local day is
    // pushed.
    EXPECT_EQ(a.backup.PullBackup(), 2);
    EXPECT_EQ(a.backup.PushBackup(), 1);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(a.Read("20240502.txt"), "new 20240502.txt");
}

TEST(CopyIfNewer, CopiesTheBytesAndTheTimeAtomically)
{
    testsupport::TempFolder tmp;
    const fs::path source = tmp / "s.txt", target = tmp / "t.txt";
    EXPECT_EQ(CopyIfNewer(source, target), CopyResult::NotNewer);  // no source
    EXPECT_TRUE(foundation::WriteFileAtomically(source, "new"));
    const auto when = fs::file_time_type::clock::now() - 5min;
    fs::last_write_time(source, when);
    EXPECT_EQ(CopyIfNewer(source, target), CopyResult::Copied);
    EXPECT_EQ(foundation::ReadFileBytes(target), "new");
    // The target takes the source's modification time, so the next call sees equal times and
    // copies nothing.
    EXPECT_EQ(fs::last_write_time(target), when);
    EXPECT_EQ(CopyIfNewer(source, target), CopyResult::NotNewer);
    // A target that is a link is not replaced, nor is the file it points to.
    fs::remove(target);
    // The source moves an hour ahead, so only the link in the target's place can stop the copy.
    fs::last_write_time(source, fs::file_time_type::clock::now() + 1h);
    EXPECT_TRUE(foundation::WriteFileAtomically(tmp / "real.txt", "real"));
    fs::create_symlink(tmp / "real.txt", target);
    // A link as the target is a failure, not a skipped copy.
    EXPECT_EQ(CopyIfNewer(source, target), CopyResult::Failed);
    EXPECT_EQ(foundation::ReadFileBytes(tmp / "real.txt"), "real");
}

}  // namespace
