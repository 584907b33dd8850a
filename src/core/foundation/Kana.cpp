/*
 * Converts UTF-8 text to full-width katakana one code point at a time. decode reads a character,
 * and widened maps hiragana, printable ASCII and half-width katakana to full width. A half-width
 * kana followed by ﾞ or ﾟ is merged through voiced or semiVoiced, then encode writes the result.
 * Bytes that do not decode are copied through unchanged.
 */
#include "foundation/Kana.h"

#include <array>
#include <cstdint>

namespace foundation {

namespace {

// Full-width forms of the half-width katakana block U+FF61..U+FF9F.
constexpr std::array<char16_t, 0x3F> kHalfToFull = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ', u'ー',
    u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ',
    u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ',
    u'ム', u'メ', u'モ', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜',
};

constexpr char32_t kHalfVoiced = 0xFF9E;      // ﾞ
constexpr char32_t kHalfSemiVoiced = 0xFF9F;  // ﾟ

// The voiced (dakuten) form of a full-width katakana, or 0.
char32_t voiced(char32_t c)
{
    // カ キ ク ケ コ サ シ ス セ ソ タ チ take every second code point, ツ テ ト
    // come after ッ, ハ ヒ フ ヘ ホ every third.
    if (c >= U'カ' && c <= U'チ' && (c - U'カ') % 2 == 0) return c + 1;
    if (c == U'ツ' || c == U'テ' || c == U'ト') return c + 1;
    if (c >= U'ハ' && c <= U'ホ' && (c - U'ハ') % 3 == 0) return c + 1;
    // ウ is not next to ヴ, so it is mapped on its own.
    if (c == U'ウ') return U'ヴ';
    return 0;
}

// The semi-voiced (handakuten) form, or 0.
char32_t semiVoiced(char32_t c)
{
    // パ lies two code points past ハ, in the order ハ, バ, パ.
    if (c >= U'ハ' && c <= U'ホ' && (c - U'ハ') % 3 == 0) return c + 2;
    return 0;
}

// Decodes one UTF-8 character at `i`; `length` is its byte count. An invalid
// byte gives length 1 and U+FFFFFFFF.
char32_t decode(std::string_view s, std::size_t i, std::size_t& length)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    auto bits = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    if (b0 < 0x80) {
        length = 1;
        return b0;
    }
    // Lead bytes C0 and C1 are rejected, as are those above F4 and any sequence missing a
    // continuation byte; each gives the sentinel with length 1.
    if (b0 >= 0xC2 && b0 < 0xE0 && cont(1)) {
        length = 2;
        return (static_cast<char32_t>(b0 & 0x1F) << 6) | bits(1);
    }
    if (b0 >= 0xE0 && b0 < 0xF0 && cont(1) && cont(2)) {
        length = 3;
        return (static_cast<char32_t>(b0 & 0x0F) << 12) | (bits(1) << 6) | bits(2);
    }
    if (b0 >= 0xF0 && b0 < 0xF5 && cont(1) && cont(2) && cont(3)) {
        length = 4;
        return (static_cast<char32_t>(b0 & 0x07) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
    }
    length = 1;
    return 0xFFFFFFFF;
}

void encode(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t widened(char32_t c)
{
    if (c == U' ') return U'\u3000';
    // 0x21..0x7E plus 0xFEE0 gives U+FF01..U+FF5E, so 'A' (0x41) becomes U+FF21.
    if (c >= 0x21 && c <= 0x7E) return c + 0xFEE0;
    // Each hiragana sits 0x60 below its katakana: ぁ U+3041 becomes ァ U+30A1.
    if (c >= U'ぁ' && c <= U'ゖ') return c + 0x60;
    if (c == U'ゝ' || c == U'ゞ') return c + 0x60;
    // The table is indexed from U+FF61, the first code point of the half-width block.
    if (c >= 0xFF61 && c <= 0xFF9F) return kHalfToFull[c - 0xFF61];
    return c;
}

}  // namespace

std::string ToFullWidthKatakana(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 2);
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t length = 1;
        const char32_t c = decode(utf8, i, length);
        if (c == 0xFFFFFFFF) {
            out += utf8[i];
            i += 1;
            continue;
        }
        i += length;
        char32_t wide = widened(c);
        // Only U+FF66..U+FF9D, the kana themselves, can start a join; the punctuation before them
        // and the two marks after them cannot. A mark left alone is widened through the table in
        // its own turn, so ｱﾞ gives ア゛.
        const bool halfKana = c >= 0xFF66 && c <= 0xFF9D;
        if (halfKana && i < utf8.size()) {
            std::size_t nextLength = 1;
            const char32_t next = decode(utf8, i, nextLength);
            // The join works on the widened kana: ｶ has become カ, then ﾞ makes it ガ and both
            // source characters are used up.
            const char32_t joined = next == kHalfVoiced       ? voiced(wide)
                                    : next == kHalfSemiVoiced ? semiVoiced(wide)
                                                              : 0;
            if (joined != 0) {
                wide = joined;
                i += nextLength;
            }
        }
        encode(wide, out);
    }
    return out;
}

}  // namespace foundation
