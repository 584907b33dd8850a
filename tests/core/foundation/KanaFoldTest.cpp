#include "foundation/KanaFold.h"

#include <gtest/gtest.h>

#include <string>

using foundation::FoldForSearch;

namespace {

struct Spelling {
    const char* text;
    const char* folded;
};

// Each spelling of a row folds to the row's form, so a search word in any of
// them finds a name in any other.
const Spelling kSpellings[] = {
    {"ごはん", "ごはん"},
    {"ゴハン", "ごはん"},
    {"ｺﾞﾊﾝ", "ごはん"},
    {"ｺ\xEF\xBE\x9Eﾊﾝ", "ごはん"},            // the half-width voicing mark as its own character
    {"コ\xE3\x82\x99ハン", "ごはん"},          // combining voicing mark after a full-width kana
    {"ﾊﾟﾝ", "ぱん"},
    {"ﾍﾞｰｺﾝ", "べーこん"},
    {"ｳﾞｨｼｿﾜｰｽﾞ", "ゔいしそわーず"},
    {"しょうゆ", "しようゆ"},                   // small kana read as full size
    {"ｼｮｳﾕ", "しようゆ"},
    {"ショウユ", "しようゆ"},
    {"ぎゅうにゅう", "ぎゆうにゆう"},
    {"カップ", "かつぷ"},
    {"ヶ月", "け月"},
    {"ABC", "ａｂｃ"},
    {"ａｂｃ", "ａｂｃ"},
    {"ＡＢＣ", "ａｂｃ"},
    {"B1 2", "ｂ１　２"},
    {"野菜", "野菜"},
    {"〜", "～"},
    {"ｰ", "ー"},
    {"ﾞ", "゛"},                               // a voicing mark with nothing to voice
    {"あﾞ", "あ゛"},
    {"", ""},
};

TEST(KanaFold, FoldsEverySpellingToOneForm)
{
    for (const Spelling& s : kSpellings) EXPECT_EQ(FoldForSearch(s.text), s.folded) << s.text;
}

TEST(KanaFold, KeepsInvalidBytesAndGoesOn)
{
    EXPECT_EQ(FoldForSearch("\xFF" "ア\x80"), "\xFF" "あ\x80");
    EXPECT_EQ(FoldForSearch("\xE3\x82"), "\xE3\x82");  // a cut-off character at the end
}

TEST(KanaFold, FoldIsStable)
{
    for (const Spelling& s : kSpellings) EXPECT_EQ(FoldForSearch(s.folded), s.folded) << s.folded;
}

}  // namespace
