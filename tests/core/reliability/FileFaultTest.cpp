#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

#include "FileKinds.h"
#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "foundation/FileIo.h"

using foundation::FileCall;
using reliability::FileKind;

namespace {

struct Fault {
    const char* name;
    FileCall call;
    int error;
    // Every rewrite makes this call, so the fault must fire.
    bool alwaysMade;
    // The call comes after the new file took the old one's name: the failure
    // is still reported, and the file is the new version.
    bool afterRename = false;
};

const Fault kFaults[] = {
    {"OpenDenied", FileCall::Open, EACCES, true},
    {"ReadFails", FileCall::Read, EIO, false},
    {"WriteFails", FileCall::Write, EIO, true},
    {"DiskFull", FileCall::Write, ENOSPC, true},
    {"QuotaExceeded", FileCall::Write, EDQUOT, true},
    {"FsyncFails", FileCall::Sync, EIO, true},
    {"FsyncDiskFull", FileCall::Sync, ENOSPC, true},
    {"CloseFails", FileCall::Close, EIO, true},
    {"RenameFails", FileCall::Rename, EIO, true},
    {"TimesRefused", FileCall::SetTimes, EPERM, false},
    {"FolderSyncFails", FileCall::SyncFolder, EIO, true, true},
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

// Temporary files of the atomic writer left in the folder.
int leftovers(const std::filesystem::path& folder)
{
    int n = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++n;
    return n;
}

class FileFault : public ::testing::TestWithParam<std::tuple<FileKind, Fault>> {};

}  // namespace

// A save meets a failing system call: it reports the failure, never success,
// and the file it would have replaced is whole in its old version (the new
// one when only the folder sync after the rename failed), with no temporary
// file left beside it. A call the save does not make changes
// nothing: the save succeeds.
TEST_P(FileFault, TheOldFileStaysWholeAndTheFailureIsReported)
{
    const auto& [kind, fault] = GetParam();
    testsupport::TempFolder tmp;
    std::filesystem::path file = kind.prepare(tmp.path());
    ASSERT_TRUE(kind.save(tmp.path(), 1));
    auto newVersion = foundation::ReadFileBytes(file);
    ASSERT_TRUE(kind.save(tmp.path(), 0));
    auto oldVersion = foundation::ReadFileBytes(file);
    ASSERT_TRUE(oldVersion && newVersion);
    ASSERT_NE(*oldVersion, *newVersion);

    bool saved = false;
    int failures = 0;
    {
        foundation::FileFaults faults({{fault.call, "", fault.error}});
        saved = kind.save(tmp.path(), 1);
        failures = faults.Failures();
    }
    auto now = foundation::ReadFileBytes(file);
    ASSERT_TRUE(now) << "the file is gone";
    if (fault.alwaysMade) {
        EXPECT_GT(failures, 0) << "the save never made the failing call";
    }
    if (failures > 0) {
        EXPECT_FALSE(saved) << "a failed save reported success";
        if (fault.afterRename) {
            EXPECT_EQ(*now, *newVersion) << "the renamed file is not the new version";
        } else {
            EXPECT_EQ(*now, *oldVersion) << "the old file was not kept whole";
        }
    } else {
        EXPECT_TRUE(saved);
        EXPECT_EQ(*now, *newVersion);
    }
    EXPECT_EQ(leftovers(tmp.path()), 0) << "a temporary file was left behind";
    // After the fault, saving works again.
    EXPECT_TRUE(kind.save(tmp.path(), 1));
    EXPECT_EQ(foundation::ReadFileBytes(file), newVersion);
}

INSTANTIATE_TEST_SUITE_P(EveryRewrittenFile, FileFault,
                         ::testing::Combine(::testing::ValuesIn(reliability::RewrittenFileKinds()),
                                            ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });
