/*
 * Tests for ProfileFile, an ini-style file read and written by section and key. They cover missing
 * pieces, in-place edits, creating the file, trimming and length limits, CP932 storage, damaged
 * input, and two processes writing at once through fork. Files are set up with WriteFileAtomically
 * and checked byte for byte with CRLF line ends.
 */
#include "foundation/ProfileFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"

using namespace foundation;

namespace {

// A missing file gives a marker, so it shows up as a failed comparison.
std::string bytesOf(const std::filesystem::path& p) { return ReadFileBytes(p).value_or("<missing>"); }

}  // namespace

TEST(ProfileFile, MissingFileSectionOrKeyReadsEmpty)
{
    testsupport::TempFolder tmp;
    ProfileFile ini(tmp / "Nemlo.ini");
    EXPECT_EQ(ini.Get("Sys", "Grp"), "");
    EXPECT_TRUE(WriteFileAtomically(ini.path(), "[A]\r\n[Sys]\r\n[Win]\r\n"));
    EXPECT_EQ(ini.Get("Sys", "Grp"), "");
    EXPECT_EQ(ini.Get("Nope", "Grp"), "");
}

// Section and key names match without regard to case, and Put rewrites the key in the new spelling
// (Grp becomes GRP). A new key goes after the last key of its section, before the blank line, and
// a new section goes at the end.
TEST(ProfileFile, WritesInPlaceAppendsKeysToTheirSectionAndNewSectionsAtTheEnd)
{
    testsupport::TempFolder tmp;
    ProfileFile ini(tmp / "Nemlo.ini");
    EXPECT_TRUE(WriteFileAtomically(ini.path(), "[A]\r\n[Sys]\r\nGrp=3\r\n\r\n[Win]\r\nMain=1,2,3,4\r\n"));
    ASSERT_TRUE(ini.Put("sys", "GRP", "5"));
    ASSERT_TRUE(ini.Put("Sys", "DragIcon", "1"));
    ASSERT_TRUE(ini.Put("Extra", "K", "v"));
    EXPECT_EQ(bytesOf(ini.path()),
              "[A]\r\n[Sys]\r\nGRP=5\r\nDragIcon=1\r\n\r\n[Win]\r\nMain=1,2,3,4\r\n[Extra]\r\nK=v\r\n");
    EXPECT_EQ(ini.Get("SYS", "grp"), "5");
    EXPECT_EQ(ini.Get("win", "main"), "1,2,3,4");
}

// Put on a missing file creates it with just the one section and key.
TEST(ProfileFile, CreatesAMissingFile)
{
    testsupport::TempFolder tmp;
    ProfileFile ini(tmp / "new.ini");
    ASSERT_TRUE(ini.Put("Sys", "Grp", "14"));
    EXPECT_EQ(bytesOf(ini.path()), "[Sys]\r\nGrp=14\r\n");
}

// Get trims spaces around the key and the value and removes surrounding double quotes.
TEST(ProfileFile, ValuesAreTrimmedUnquotedAndCutTo255Bytes)
{
    testsupport::TempFolder tmp;
    ProfileFile ini(tmp / "Nemlo.ini");
    std::string longValue;
    for (int i = 0; i < 300; ++i) longValue += "あ";
    ASSERT_TRUE(ini.Put("Sys", "Long", longValue));
    EXPECT_TRUE(WriteFileAtomically(tmp / "q.ini", "[Sys]\r\n  Key  =  \"quoted value\"  \r\n"));
    std::string back = ini.Get("Sys", "Long");
    // 255 bytes hold 127 double-byte characters; the half character is dropped.
    EXPECT_EQ(Cp932Length(back), 254u);
    // Each kana is three UTF-8 bytes, so 127 of them are the first 381 bytes.
    EXPECT_EQ(back, longValue.substr(0, 127 * 3));
    EXPECT_EQ(ProfileFile(tmp / "q.ini").Get("Sys", "key"), "quoted value");
}

// The file holds CP932 bytes, while Put takes and Get returns UTF-8.
TEST(ProfileFile, StoresJapaneseValuesInCp932)
{
    testsupport::TempFolder tmp;
    ProfileFile ini(tmp / "Nemlo.ini");
    ASSERT_TRUE(ini.Put("Sys", "Grep", "納豆"));
    EXPECT_EQ(bytesOf(ini.path()), "[Sys]\r\nGrep=\x94\x5B\x93\xA4\r\n");
    EXPECT_EQ(ini.Get("Sys", "Grep"), "納豆");
}

// Junk lines and an unclosed header are skipped, not fatal.
TEST(ProfileFile, InvalidBytesAndLineBreaksNeverBreakTheFile)
{
    testsupport::TempFolder tmp;
    ProfileFile ini(tmp / "Nemlo.ini");
    EXPECT_TRUE(WriteFileAtomically(ini.path(), "garbage\xFF\r\n[Sys\r\n=x\r\n[Sys]\r\nLog=\x82\r\n"));
    // A byte that is not valid CP932 reads back as a fixed substitute.
    EXPECT_EQ(ini.Get("Sys", "Log"), "\xEF\xBF\xBD");
    ASSERT_TRUE(ini.Put("Sys", "Log", "a\r\nb"));
    EXPECT_EQ(ini.Get("Sys", "Log"), "a  b");
    // The CR and the LF each became a space. A 128-character key is refused, and Put returns
    // false.
    EXPECT_FALSE(ini.Put("Sys", std::string(128, 'k'), "x"));
}

// Parent and child each add 40 keys to one section at the same time. Every key from both must
// survive, which fails if any Put overwrites the file with a copy that lacks the other process's
// newest keys.
TEST(ProfileFile, TwoProcessesWritingAtOnceKeepEachOthersKeys)
{
    testsupport::TempFolder tmp;
    ProfileFile ini(tmp / "Nemlo.ini");
    EXPECT_TRUE(WriteFileAtomically(ini.path(), "[A]\r\n[Sys]\r\n[Win]\r\n"));
    constexpr int kKeys = 40;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    const char* who = child == 0 ? "Child" : "Parent";
    for (int i = 0; i < kKeys; ++i) EXPECT_TRUE(ini.Put("Sys", who + std::to_string(i), std::to_string(i)));
    // _exit skips exit handlers and buffered output, so the child does not run the test runner's
    // shutdown a second time.
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int i = 0; i < kKeys; ++i) {
        EXPECT_EQ(ini.Get("Sys", "Child" + std::to_string(i)), std::to_string(i));
        EXPECT_EQ(ini.Get("Sys", "Parent" + std::to_string(i)), std::to_string(i));
    }
}
