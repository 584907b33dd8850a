/*
 * Checks WriteFileAtomically. A rewrite keeps the file's permission bits and leaves only the
 * target in the folder. Each failing write returns false and leaves the earlier content whole.
 */
#include "foundation/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempFolder.h"
#include "foundation/Cp932.h"

using namespace foundation;

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind)
{
    testsupport::TempFolder tmp;
    auto file = tmp / "20240105.txt";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    ::chmod(file.c_str(), 0600);
    ASSERT_TRUE(WriteFileAtomically(file, "new\r\n"));
    EXPECT_EQ(*ReadFileBytes(file), "new\r\n");
    struct stat st {};
    ::stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(tmp.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileWhole)
{
    testsupport::TempFolder tmp;
    auto file = tmp / "keep.txt";
    ASSERT_TRUE(WriteFileAtomically(file, "whole"));
    // A folder that cannot take the temporary file.
    EXPECT_FALSE(WriteFileAtomically(tmp / "missing" / "keep.txt", "x"));
    // Root ignores folder permissions, so the read-only case is only run for other users.
    if (::geteuid() != 0) {
        ::chmod(tmp.path().c_str(), 0500);
        EXPECT_FALSE(WriteFileAtomically(file, "new"));
        ::chmod(tmp.path().c_str(), 0700);
    }
    // A target that is a folder cannot be replaced by a file.
    std::filesystem::create_directory(tmp / "dir");
    EXPECT_FALSE(WriteFileAtomically(tmp / "dir", "x"));
    EXPECT_EQ(*ReadFileBytes(file), "whole");
}
