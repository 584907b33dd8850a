#pragma once

#include <string>
#include <string_view>

namespace foundation {

// The form in which two spellings of a Japanese word compare equal in a search
// (UTF-8 in, UTF-8 out):
// - katakana, full- or half-width, become hiragana; a half-width kana followed
//   by a half-width (or combining) voicing mark becomes the one voiced kana
//   (ｺﾞ -> ご, ﾊﾟ -> ぱ, ｳﾞ -> ゔ);
// - small kana become their full-size letters (ぁ -> あ, ッ -> つ, ャ -> や,
//   ヵ -> か, ヶ -> け);
// - ASCII letters, digits and signs become full-width, letters lower case; a
//   blank becomes the full-width blank; the half-width long-vowel mark and
//   punctuation become their full-width forms; the wave dash becomes "～".
// Everything else is kept; invalid UTF-8 bytes are kept as they are. So
// "ごはん", "ゴハン" and "ｺﾞﾊﾝ" all fold to "ごはん", and "ｼｮｳﾕ" to "しようゆ".
std::string FoldForSearch(std::string_view text);

}  // namespace foundation
