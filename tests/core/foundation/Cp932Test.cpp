/*
 * Checks the CP932 helpers. The tests cover converting to and from UTF-8, byte lengths, the
 * replacement of bytes that cannot be decoded and of characters that cannot be encoded, splitting
 * and joining lines, and reading and writing CP932 text files with CR LF.
 */
#include "foundation/Cp932.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

using namespace foundation;

TEST(Cp932, RoundTripsJapaneseAndHalfWidthKana)
{
    const std::string text = "たまご,ｶﾛﾘｰ,食パン ＭＳ Ｐゴシック①";
    std::string bytes = Utf8ToCp932(text);
    EXPECT_EQ(bytes.substr(0, 6), "\x82\xBD\x82\xDC\x82\xB2");  // たまご
    EXPECT_EQ(Cp932ToUtf8(bytes), text);
    // Two full-width characters take 2 bytes each, and the four half-width kana take 1 byte each,
    // so both give 4.
    EXPECT_EQ(Cp932Length("合計"), 4u);
    EXPECT_EQ(Cp932Length("ｶﾛﾘｰ"), 4u);
}

TEST(Cp932, InvalidBytesDecodeToReplacementAndGoOn)
{
    struct Case {
        std::string bytes, utf8;
    } cases[] = {
        {"a\x82", "a\xEF\xBF\xBD"},                       // truncated double-byte character
        {"\x85\x40" "b", "\xEF\xBF\xBD" "@b"},            // unassigned code point: the trail byte is read again
        {"\xFF" "x\x82\xA0", "\xEF\xBF\xBD" "x\xE3\x81\x82"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp932ToUtf8(c.bytes), c.utf8) << c.bytes;
}

TEST(Cp932, UnrepresentableCharactersBecomeQuestionMarks)
{
    EXPECT_FALSE(IsCp932Representable("😀"));
    EXPECT_TRUE(IsCp932Representable("鶏むね肉"));
    // A character outside CP932 is written as a single '?', and the text around it is kept.
    EXPECT_EQ(Utf8ToCp932("a😀b"), "a?b");
    EXPECT_EQ(Utf8ToCp932("a\xC3"), "a?");  // invalid UTF-8
}

TEST(Cp932, SplitsLinesAtEveryKindOfLineEnd)
{
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A final line end followed by an empty line gives a trailing "" entry, while empty input
    // gives no lines at all.
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_EQ(JoinLinesCrLf({"x", ""}), "x\r\n\r\n");
}

TEST(Cp932, WritesAndReadsTextFilesInCp932WithCrLf)
{
    testsupport::TempFolder tmp;
    auto file = tmp / "t.txt";
    ASSERT_TRUE(WriteTextLines(file, {"牛乳", "2"}));
    EXPECT_EQ(*ReadFileBytes(file), "\x8B\x8D\x93\xFB\r\n2\r\n");
    EXPECT_EQ(*ReadTextLines(file), (std::vector<std::string>{"牛乳", "2"}));
    EXPECT_FALSE(ReadTextLines(tmp / "missing.txt").has_value());
}
