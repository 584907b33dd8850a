#include "foundation/KanaFold.h"

#include <array>
#include <cstdint>

namespace foundation {
namespace {

// Full-width katakana for the half-width forms U+FF66 to U+FF9D.
constexpr std::array<char16_t, 0xFF9E - 0xFF66> kHalfWidthKana = {
    u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ', u'ー', u'ア', u'イ', u'ウ', u'エ', u'オ',
    u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ', u'チ', u'ツ', u'テ', u'ト', u'ナ',
    u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ', u'ム', u'メ', u'モ', u'ヤ', u'ユ',
    u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン'};

constexpr bool isVoicingMark(char32_t c)
{
    return c == 0xFF9E || c == 0x3099 || c == 0x309B;
}
constexpr bool isSemiVoicingMark(char32_t c)
{
    return c == 0xFF9F || c == 0x309A || c == 0x309C;
}

// The voiced form of a full-width katakana, or 0.
constexpr char32_t voiced(char32_t k)
{
    if (k >= U'カ' && k <= U'チ' && (k - U'カ') % 2 == 0) return k + 1;
    if (k == U'ツ' || k == U'テ' || k == U'ト') return k + 1;
    if (k >= U'ハ' && k <= U'ホ' && (k - U'ハ') % 3 == 0) return k + 1;
    if (k == U'ウ') return U'ヴ';
    return 0;
}
constexpr char32_t semiVoiced(char32_t k)
{
    if (k >= U'ハ' && k <= U'ホ' && (k - U'ハ') % 3 == 0) return k + 2;
    return 0;
}

// Small hiragana to full size; 0 when `h` is not small.
constexpr char32_t fullSize(char32_t h)
{
    switch (h) {
    case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ':
    case U'っ': case U'ゃ': case U'ゅ': case U'ょ': case U'ゎ':
        return h + 1;
    case U'ゕ': return U'か';
    case U'ゖ': return U'け';
    default: return 0;
    }
}

// Decodes one code point at `i`; an invalid byte decodes as itself with
// `valid` false and a length of 1.
struct Decoded {
    char32_t c;
    std::size_t length;
    bool valid;
};

Decoded decode(std::string_view s, std::size_t i)
{
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    unsigned char b0 = b(0);
    if (b0 < 0x80) return {b0, 1, true};
    std::size_t n = b0 >= 0xF0 && b0 < 0xF8 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return {b0, 1, false};
    char32_t c = n == 2 ? b0 & 0x1F : n == 3 ? b0 & 0x0F : b0 & 0x07;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return {b0, 1, false};
        c = (c << 6) | (b(k) & 0x3F);
    }
    return {c, n, true};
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

// Everything but voicing: half-width to full-width, hiragana to katakana (so
// that voicing has one table), ASCII to full width.
char32_t widen(char32_t c)
{
    if (c >= 0xFF66 && c <= 0xFF9D) return kHalfWidthKana[c - 0xFF66];
    if (c >= U'ぁ' && c <= U'ゖ') return c + 0x60;
    if (c == U'ゝ' || c == U'ゞ') return c + 0x60;
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c >= 0x21 && c <= 0x7E) return c - 0x21 + 0xFF01;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;  // full-width capitals
    switch (c) {
    case 0x20: return 0x3000;
    case 0xFF61: return U'。';
    case 0xFF62: return U'「';
    case 0xFF63: return U'」';
    case 0xFF64: return U'、';
    case 0xFF65: return U'・';
    case 0x301C: return 0xFF5E;  // wave dash, as CP932 text reads it back
    default: return c;
    }
}

// Katakana to hiragana, small to full size.
char32_t finish(char32_t c)
{
    if ((c >= U'ァ' && c <= U'ヶ') || c == U'ヽ' || c == U'ヾ') c -= 0x60;
    if (char32_t f = fullSize(c)) return f;
    return c;
}

}  // namespace

std::string FoldForSearch(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        Decoded d = decode(text, i);
        i += d.length;
        if (!d.valid) {
            out += static_cast<char>(d.c);
            continue;
        }
        char32_t c = widen(d.c);
        if (i < text.size()) {
            Decoded next = decode(text, i);
            char32_t joined = 0;
            if (next.valid && isVoicingMark(next.c)) joined = voiced(c);
            else if (next.valid && isSemiVoicingMark(next.c)) joined = semiVoiced(c);
            if (joined) {
                c = joined;
                i += next.length;
            }
        }
        if (c == 0xFF9E) c = 0x309B;  // a voicing mark on its own
        if (c == 0xFF9F) c = 0x309C;
        encode(finish(c), out);
    }
    return out;
}

}  // namespace foundation
