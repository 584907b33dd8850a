#pragma once

#include <string>
#include <string_view>

namespace foundation {

// The text in full-width katakana, as the food lists compare names: hiragana
// become katakana (ゔ, ゝ and ゞ too), half-width katakana become full-width
// (a following ﾞ or ﾟ joins its kana: ｶﾞ → ガ, ｳﾞ → ヴ, ﾊﾟ → パ; one that
// cannot join becomes ゛ or ゜), printable ASCII becomes its full-width form
// and the ASCII blank the ideographic blank. Everything else (kanji, katakana,
// full-width forms) is kept. Invalid UTF-8 bytes are kept as they are.
std::string ToFullWidthKatakana(std::string_view utf8);

}  // namespace foundation
