#include "foundation/Kana.h"

#include <gtest/gtest.h>

using foundation::ToFullWidthKatakana;

TEST(Kana, ConvertsToFullWidthKatakana)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"ごはん", "ゴハン"},
        {"ご飯", "ゴ飯"},              // kanji stay
        {"ゴハン", "ゴハン"},
        {"ｺﾞﾊﾝ", "ゴハン"},            // half-width kana join their voiced mark
        {"ﾊﾟﾝ", "パン"},
        {"ｳﾞｨｰｶﾞﾝ", "ヴィーガン"},
        {"ﾃﾞｨｯﾌﾟ", "ディップ"},
        {"ﾂﾞ", "ヅ"},
        {"ｱﾞ", "ア゛"},                // a mark that cannot join stays on its own
        {"ﾞ", "゛"},
        {"ゔぁ", "ヴァ"},
        {"ゝゞ", "ヽヾ"},
        {"Cola 500", "Ｃｏｌａ\u3000５００"},
        {"", ""},
        {"\xff\xfeあ", "\xff\xfeア"},  // invalid bytes are kept
    };
    for (const auto& c : cases) EXPECT_EQ(ToFullWidthKatakana(c.in), c.out) << c.in;
}
