// Faults injected into the file layer's system calls: every read and every
// rewrite that fails leaves the old file whole and says so, never success.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/FileIo.h"
#include "foundation/Settings.h"

using namespace foundation;

namespace {

// The names are sorted so the checks do not depend on directory iteration order.
std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The steps of a rewrite up to the rename: a failure in any of them keeps the
// old file and removes the temporary one.
const FileCall kStepsBeforeRename[] = {FileCall::Open, FileCall::Write, FileCall::Sync, FileCall::Close,
                                       FileCall::Rename};

}  // namespace

// ---- Rewrites --------------------------------------------------------------------

TEST(FileFaults, AFailedStepOfARewriteKeepsTheOldFileAndSaysWhichStep)
{
    testsupport::TempFolder tmp;
    const auto file = tmp / "20240105.txt";
    ASSERT_TRUE(WriteFileAtomically(file, "old content"));
    // Each step up to and including the rename fails once with ENOSPC, and every step must leave
    // the same state behind.
    for (FileCall call : kStepsBeforeRename) {
        FileWrite written;
        {
            // The rule names a step, a file name and an error number; it holds only until the end
            // of this block.
            FileFaults faults({{call, "20240105.txt", ENOSPC}});
            written = WriteFileAtomically(file, "new content");
            // Exactly one injected failure is counted, so the write stops at its first failed
            // step.
            EXPECT_EQ(faults.Failures(), 1);
        }
        EXPECT_FALSE(written) << static_cast<int>(call);
        EXPECT_EQ(written.failedCall, call);
        EXPECT_EQ(written.error, ENOSPC);
        // ErrorText carries the system's text for the error number.
        EXPECT_NE(written.ErrorText(file).find("No space left on device"), std::string::npos) << written.ErrorText(file);
        EXPECT_EQ(ReadFileBytes(file), "old content");
        // Only the target is left; the temporary file is gone after every failed step.
        EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{"20240105.txt"}) << static_cast<int>(call);
    }
}

TEST(FileFaults, AFailedFolderSyncIsReportedThoughTheNewFileIsInPlace)
{
    testsupport::TempFolder tmp;
    const auto file = tmp / "Nemlo.ini";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    FileWrite written;
    {
        // The folder sync comes after the rename, so the new content is already in place when it
        // fails.
        FileFaults faults({{FileCall::SyncFolder, "Nemlo.ini", EIO}});
        written = WriteFileAtomically(file, "new");
    }
    // The write still counts as failed, because the rename is not known to be durable.
    EXPECT_FALSE(written);
    EXPECT_EQ(written.failedCall, FileCall::SyncFolder);
    EXPECT_EQ(*ReadFileBytes(file), "new");
    EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{"Nemlo.ini"});
}

TEST(FileFaults, FaultsAreLimitedToTheirFileAndCount)
{
    testsupport::TempFolder tmp;
    // The fifth value limits the rule to one failure, and the first 0 lets no matching call
    // through before it.
    FileFaults faults({{FileCall::Rename, "a.txt", EIO, 0, 1}});
    EXPECT_TRUE(WriteFileAtomically(tmp / "b.txt", "b"));  // another file
    EXPECT_FALSE(WriteFileAtomically(tmp / "a.txt", "a"));
    EXPECT_TRUE(WriteFileAtomically(tmp / "a.txt", "a"));  // the one failure is spent
    EXPECT_EQ(faults.Failures(), 1);
}

// ---- Copies and no-replace renames --------------------------------------------------

TEST(FileFaults, AFailedCopyKeepsTheTargetAndSaysWhetherTheSourceOrTheTargetFailed)
{
    testsupport::TempFolder tmp;
    const auto source = tmp / "a" / "20240105.txt";
    const auto target = tmp / "b" / "20240105.txt";
    std::filesystem::create_directories(tmp / "a");
    std::filesystem::create_directories(tmp / "b");
    ASSERT_TRUE(WriteFileAtomically(source, std::string(100 * 1024, 'n')));
    ASSERT_TRUE(WriteFileAtomically(target, "old"));
    struct Case {
        FileCall call;
        int passFirst;  // a read failing after the first block fails the copy too
    };
    for (const Case c : {Case{FileCall::Open, 0}, Case{FileCall::Read, 0}, Case{FileCall::Read, 1},
                         Case{FileCall::Write, 0}, Case{FileCall::SetTimes, 0}, Case{FileCall::Sync, 0},
                         Case{FileCall::Rename, 0}}) {
        FileWrite copied;
        {
            // The second value is how many matching calls pass before the failure.
            FileFaults faults({{c.call, "20240105.txt", EIO, c.passFirst}});
            copied = CopyFileAtomically(source, target);
        }
        const std::string what = std::to_string(static_cast<int>(c.call)) + "/" + std::to_string(c.passFirst);
        EXPECT_FALSE(copied) << what;
        // Opening or reading the source is the source's failure; the rest the target's.
        EXPECT_EQ(copied.failedCall, c.call == FileCall::Open ? FileCall::Read : c.call) << what;
        EXPECT_EQ(copied.error, EIO) << what;
        EXPECT_EQ(ReadFileBytes(target), "old") << what;
        EXPECT_EQ(namesIn(tmp / "b"), std::vector<std::string>{"20240105.txt"}) << what;
    }
    // Refused by the caller: nothing written, and told apart from a failure.
    const FileWrite refused = CopyFileAtomically(source, target, [](std::string_view) { return false; });
    // A refusal is reported as the source's step with ECANCELED, so callers can tell it from an
    // I/O error.
    EXPECT_EQ(refused.failedCall, FileCall::Read);
    EXPECT_EQ(refused.error, ECANCELED);
    EXPECT_EQ(ReadFileBytes(target), "old");
    // Without a filter, the same copy succeeds and the target then matches the source.
    EXPECT_TRUE(CopyFileAtomically(source, target));
    EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(source));
}

TEST(FileFaults, AFailedNoReplaceRenameLeavesBothNames)
{
    testsupport::TempFolder tmp;
    ASSERT_TRUE(WriteFileAtomically(tmp / "卵.ico", "icon"));
    {
        FileFaults faults({{FileCall::Rename, "卵.ico", EIO}});
        EXPECT_FALSE(RenameNoReplace(tmp / "卵.ico", tmp / "鶏卵.ico"));
        // errno carries the injected error after the call returns false.
        EXPECT_EQ(errno, EIO);
    }
    // Only the old name exists; the new name was not created.
    EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{"卵.ico"});
    EXPECT_TRUE(RenameNoReplace(tmp / "卵.ico", tmp / "鶏卵.ico"));
    EXPECT_EQ(ReadFileBytes(tmp / "鶏卵.ico"), "icon");
}

// ---- Whole reads -------------------------------------------------------------------

TEST(FileFaults, AReadThatFailsPartWayIsAFailureNotAShortFile)
{
    testsupport::TempFolder tmp;
    const auto file = tmp / "Nemlo.ini";
    // Larger than one read call, so that the failure comes after real bytes.
    const std::string content(200 * 1024, 'k');
    ASSERT_TRUE(WriteFileAtomically(file, content));
    {
        // The first read call passes, so the failure comes after real bytes were read.
        FileFaults faults({{FileCall::Read, "Nemlo.ini", EIO, 1}});
        const FileBytes read = ReadWholeFile(file);
        EXPECT_EQ(read.status, ReadStatus::Failed);
        EXPECT_EQ(read.error, EIO);
        // No partial bytes are returned along with the failure.
        EXPECT_TRUE(read.bytes.empty());
        // The convenience readers give no value rather than a shortened file.
        EXPECT_EQ(ReadFileBytes(file), std::nullopt);
        EXPECT_EQ(ReadTextLines(file), std::nullopt);
    }
    // Even the read that should find the end of a small file.
    ASSERT_TRUE(WriteFileAtomically(file, "[Sys]\r\n"));
    FileFaults faults({{FileCall::Read, "Nemlo.ini", EIO, 1}});
    // The first read returns the whole small file, and the second read, which would find the end,
    // is the one that fails.
    EXPECT_EQ(ReadWholeFile(file).status, ReadStatus::Failed);
}

TEST(FileFaults, MissingFilesAndFoldersAreToldApartFromFailures)
{
    testsupport::TempFolder tmp;
    // A missing parent folder is also reported as Missing, not Failed.
    EXPECT_EQ(ReadWholeFile(tmp / "none.txt").status, ReadStatus::Missing);
    EXPECT_EQ(ReadWholeFile(tmp / "none" / "none.txt").status, ReadStatus::Missing);
    std::filesystem::create_directory(tmp / "20240105.txt");
    const FileBytes folder = ReadWholeFile(tmp / "20240105.txt");
    EXPECT_EQ(folder.status, ReadStatus::Failed);
    // A folder in place of the file is a failure with EISDIR.
    EXPECT_EQ(folder.error, EISDIR);

    ASSERT_TRUE(WriteFileAtomically(tmp / "x.txt", "x"));
    FileFaults faults({{FileCall::Open, "x.txt", EACCES}});
    // A file that exists but cannot be opened is Failed, not Missing.
    EXPECT_EQ(ReadWholeFile(tmp / "x.txt").status, ReadStatus::Failed);
}

// ---- Settings ------------------------------------------------------------------------

TEST(FileFaults, SettingsAreNeverRewrittenFromAFailedReadAndFailuresAreReported)
{
    testsupport::TempFolder tmp;
    const auto file = tmp / "Nemlo.ini";
    std::string original = "[A]\r\n[Sys]\r\n";
    for (int i = 0; i < 40; ++i) original += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    original += "[Win]\r\nMain=1,2,3,4\r\n";
    ASSERT_TRUE(WriteFileAtomically(file, original));

    Settings settings(file);
    std::vector<std::string> reported;
    settings.SetFailureReport([&](const std::string& problem) { reported.push_back(problem); });
    // A failure at any of these steps, reading included, must leave the settings file as it was.
    for (FileCall call : {FileCall::Read, FileCall::Write, FileCall::Sync, FileCall::Rename}) {
        reported.clear();
        {
            FileFaults faults({{call, "Nemlo.ini", EIO}});
            // Each of the two writes reports its own failure, naming its section and key.
            settings.PutSys("Grp", 3);
            settings.PutWin("Main", "5,6,7,8");
        }
        EXPECT_EQ(ReadFileBytes(file), original) << static_cast<int>(call);
        ASSERT_EQ(reported.size(), 2u) << static_cast<int>(call);
        EXPECT_NE(reported[0].find("[Sys] Grp"), std::string::npos) << reported[0];
        // The report includes the system's text for EIO.
        EXPECT_NE(reported[0].find("Input/output error"), std::string::npos) << reported[0];
        EXPECT_NE(reported[1].find("[Win] Main"), std::string::npos) << reported[1];
    }
    reported.clear();
    // With no faults left, the write succeeds without a report.
    settings.PutSys("Grp", 3);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(settings.GetSysText("Grp"), "3");
    // A key the test never wrote is still there after the failed attempts and the successful
    // rewrite.
    EXPECT_EQ(settings.GetSysText("Key39"), "39");
}

TEST(FileFaults, ASettingsFileThatIsAFolderIsLeftAlone)
{
    testsupport::TempFolder tmp;
    std::filesystem::create_directory(tmp / "Nemlo.ini");
    Settings settings(tmp / "Nemlo.ini");
    std::vector<std::string> reported;
    settings.SetFailureReport([&](const std::string& problem) { reported.push_back(problem); });
    // The write fails, is reported once, and leaves the folder in place.
    settings.PutSys("Grp", 3);
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "Nemlo.ini"));
    EXPECT_EQ(reported.size(), 1u);
}

// ---- Leftovers of killed saves ---------------------------------------------------------

TEST(FileFaults, TemporaryFilesOfKilledSavesAreRecognisedAndRemoved)
{
    struct Case {
        const char* name;
        bool temporary;
    };
    // The temporary names have a leading dot, a file name, ".tmp-" and exactly six letters or
    // digits. Five or seven characters, a missing dot, a '-' in the suffix or an empty file name
    // all fail that pattern.
    const Case cases[] = {
        {".20240105.txt.tmp-a1B2c3", true}, {".Nemlo.ini.tmp-XXXXXX", true}, {".ご飯.txt.tmp-000000", true},
        {"20240105.txt", false},            {".20240105.txt.tmp-a1B2c", false}, {".20240105.txt.tmp-a1B2c3d", false},
        {"x.txt.tmp-a1B2c3", false},        {".x.tmp-a1-2c3", false},           {".tmp-a1B2c3", false},
    };
    testsupport::TempFolder tmp;
    for (const Case& c : cases) {
        EXPECT_EQ(IsTemporaryFileName(c.name), c.temporary) << c.name;
        // Every name, the temporary-looking ones included, is created as a real file.
        ASSERT_TRUE(WriteFileAtomically(tmp / c.name, "x"));
    }
    std::filesystem::create_directory(tmp / ".dir.tmp-abcdef");  // a folder is never removed
    // The three names of the temporary cases are removed, and the count returned is 3.
    EXPECT_EQ(RemoveStaleTemporaryFiles(tmp.path()), 3);
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(tmp / c.name), !c.temporary) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(tmp / ".dir.tmp-abcdef"));
    // A folder that does not exist gives a count of 0.
    EXPECT_EQ(RemoveStaleTemporaryFiles(tmp / "none"), 0);
}
