/*
 * Converts between CP932 and UTF-8 through iconv, with one cached converter per direction and
 * thread; text that is only ASCII is the same in both and skips iconv. Decoding writes U+FFFD for
 * each bad byte, and encoding writes "?" for each unconvertible UTF-8 sequence. When iconv cannot
 * be opened, both directions fall back to keeping ASCII bytes only. The file helpers chain these:
 * reading goes ReadWholeFile, Cp932ToUtf8, SplitLines, and writing goes JoinLinesCrLf,
 * Utf8ToCp932, WriteFileAtomically.
 */
#include "foundation/Cp932.h"

#include <cerrno>
#include <iconv.h>
#include <iterator>

#include "foundation/AtomicFile.h"
#include "foundation/FileIo.h"

namespace foundation {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool isAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// One converter per direction and thread; iconv_open is costly compared to the
// short strings we convert.
class Converter final {
public:
    // iconv_open returns (iconv_t)-1 on failure; valid() reports that, and the destructor closes
    // only a converter that was opened.
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; on a bad sequence calls onBad with the
    // remaining input and expects it to say how many bytes to skip.
    template <typename OnBad>
    std::string convert(std::string_view in, OnBad onBad)
    {
        std::string out;
        out.reserve(in.size() * 2 + 8);
        // The converter is reused across calls on the thread, so its shift state is reset before
        // each conversion.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[1024];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            // A result other than -1 means all the input was consumed. E2BIG only means the buffer
            // filled up; its output has already been appended, so the loop simply goes on.
            if (r != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (truncated sequence at the end)
            size_t skip = onBad(std::string_view(src, srcLeft), out);
            // The skip is clamped to between 1 and the bytes left, so every bad sequence moves the
            // input forward and the loop ends.
            if (skip == 0 || skip > srcLeft) skip = 1;
            src += skip;
            srcLeft -= skip;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        // The call with no input flushes any final shift sequence.
        iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        return out;
    }

private:
    iconv_t m_cd;
};

Converter& decoder()
{
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

Converter& encoder()
{
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

// Length of the UTF-8 sequence starting at s[0], 1 when it is not valid.
size_t utf8SequenceLength(std::string_view s)
{
    auto c = static_cast<unsigned char>(s[0]);
    // The lead byte is sorted by its top bits: 0xxxxxxx takes 1, 110xxxxx takes 2, 1110xxxx takes
    // 3 and 11110xxx takes 4. A stray continuation byte or a too-short or broken sequence counts
    // as 1. Example: 0xE3 >> 4 is 0xE, so 3 bytes, each following byte needing the form 10xxxxxx.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (n > s.size()) return 1;
    for (size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932)
{
    if (isAscii(cp932)) return std::string(cp932);
    Converter& c = decoder();
    if (!c.valid()) {
        // Without a converter, each non-ASCII byte becomes one U+FFFD, so a double-byte character
        // yields two.
        std::string out;
        for (unsigned char ch : cp932) {
            if (ch < 0x80) out += static_cast<char>(ch);
            else out += kReplacement;
        }
        return out;
    }
    return c.convert(cp932, [](std::string_view, std::string& out) {
        out += kReplacement;
        return size_t{1};
    });
}

std::string Utf8ToCp932(std::string_view utf8)
{
    if (isAscii(utf8)) return std::string(utf8);
    Converter& c = encoder();
    if (!c.valid()) {
        // Without a converter, non-ASCII bytes are dropped rather than turned into "?".
        std::string out;
        for (unsigned char ch : utf8)
            if (ch < 0x80) out += static_cast<char>(ch);
        return out;
    }
    return c.convert(utf8, [](std::string_view rest, std::string& out) {
        out += '?';
        // The whole invalid sequence is skipped, so one bad character gives one "?".
        return utf8SequenceLength(rest);
    });
}

bool IsCp932Representable(std::string_view utf8)
{
    if (isAscii(utf8)) return true;
    bool ok = true;
    // The first failure clears ok and skips all remaining input; the converted text is thrown
    // away.
    encoder().convert(utf8, [&ok](std::string_view rest, std::string&) {
        ok = false;
        return rest.size();
    });
    return ok;
}

std::size_t Cp932Length(std::string_view utf8)
{
    if (isAscii(utf8)) return utf8.size();
    return Utf8ToCp932(utf8).size();
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // CR followed by LF is one break. "a\r\nb\rc\n" gives "a", "b", "c", and "a\n\nb" gives "a",
    // "", "b".
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines)
{
    std::string out;
    size_t total = 0;
    for (const auto& l : lines) total += l.size() + 2;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path)
{
    FileBytes file = ReadWholeFile(path);
    if (!file) return std::nullopt;
    return std::move(file.bytes);
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path)
{
    auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return SplitLines(Cp932ToUtf8(*bytes));
}

bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    // The FileWrite result converts to bool, so any failed step gives false.
    return WriteFileAtomically(path, Utf8ToCp932(JoinLinesCrLf(lines)));
}

}  // namespace foundation
