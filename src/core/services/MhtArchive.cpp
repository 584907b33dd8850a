/*
 * Splits a MIME web archive into decoded parts. ParseMht cuts the bytes into lines and reads the
 * top header block with readHeaders. It then either turns the rest into one entry or, for a
 * multipart type, walks the parts between boundary delimiter lines, reading each part's headers
 * and handing headers and body lines to makeEntry. makeEntry picks the content type, charset and
 * location and decodes the body by its transfer encoding; line views point into the input bytes,
 * while entries own their strings.
 */
#include "services/MhtArchive.h"

#include <algorithm>
#include <cctype>

namespace services {

namespace {

std::string lower(std::string_view s)
{
    std::string out(s);
    // Each byte goes through unsigned char, so bytes above 127 are never passed to tolower as
    // negative values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view trim(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // A final newline opens no empty last line: "a\r\nb\n" gives "a" and "b", and an empty text
    // gives no lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

struct Headers {
    std::vector<std::pair<std::string, std::string>> fields;  // lower-case name, unfolded value
    std::string Get(std::string_view name) const
    {
        // Names are compared exactly, so callers pass lower case; when a name appears twice, the
        // first one wins.
        for (const auto& [n, v] : fields)
            if (n == name) return v;
        return {};
    }
};

// Reads the header block from `first`; returns the index of the first body line.
std::size_t readHeaders(const std::vector<std::string_view>& text, std::size_t first, Headers& headers)
{
    std::size_t i = first;
    for (; i < text.size() && !text[i].empty(); ++i) {
        const std::string_view line = text[i];
        // A line starting with a blank continues the previous field, joined by one space. Before
        // any field it is read as an ordinary line.
        if ((line.front() == ' ' || line.front() == '\t') && !headers.fields.empty()) {
            headers.fields.back().second += " ";
            headers.fields.back().second += trim(line);
            continue;
        }
        const std::size_t colon = line.find(':');
        // A line without a colon is skipped.
        if (colon == std::string_view::npos) continue;
        headers.fields.emplace_back(lower(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
    }
    // The blank line that ends the block is stepped over; without one, the end of the text is
    // returned.
    return i < text.size() ? i + 1 : i;
}

// A parameter of a header value: `name="value"` or `name=value`.
std::string parameterOf(std::string_view value, std::string_view name)
{
    const std::string lowered = lower(value);
    std::size_t at = 0;
    while ((at = lowered.find(name, at)) != std::string::npos) {
        // The name must start the value or follow ';', a space or a tab, so "boundary" is not
        // found inside "xboundary".
        const bool start = at == 0 || lowered[at - 1] == ';' || lowered[at - 1] == ' ' || lowered[at - 1] == '\t';
        std::size_t p = at + name.size();
        while (p < value.size() && value[p] == ' ') ++p;
        if (!start || p >= value.size() || value[p] != '=') {
            at += name.size();
            continue;
        }
        ++p;
        while (p < value.size() && value[p] == ' ') ++p;
        // The match is found in the lowered copy, but the value is taken from the original and
        // keeps its case: boundary="AbC" gives AbC. An unclosed quote runs to the end.
        if (p < value.size() && value[p] == '"') {
            const std::size_t end = value.find('"', p + 1);
            return std::string(value.substr(p + 1, end == std::string_view::npos ? std::string_view::npos : end - p - 1));
        }
        const std::size_t end = value.find_first_of("; \t", p);
        return std::string(value.substr(p, end == std::string_view::npos ? std::string_view::npos : end - p));
    }
    return {};
}

std::string decodeBase64(std::string_view text)
{
    std::string out;
    unsigned int buffer = 0;
    int bits = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        else if (c == '=') break;
        else continue;
        // Each character adds six bits, and whenever eight or more are buffered the top eight are
        // emitted. "TWE" gives "Ma", with two bits left over and dropped. Bits shifted past the
        // top of the buffer are never read again.
        buffer = (buffer << 6) | static_cast<unsigned int>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string decodeQuotedPrintable(const std::vector<std::string_view>& body)
{
    std::string out;
    for (std::size_t n = 0; n < body.size(); ++n) {
        std::string_view line = body[n];
        // Trailing spaces and tabs are removed first, so a soft-break '=' followed by blanks is
        // still seen at the end of the line.
        const std::size_t end = line.find_last_not_of(" \t");
        line = end == std::string_view::npos ? std::string_view{} : line.substr(0, end + 1);
        bool soft = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '=') {
                out += line[i];
            } else if (i + 1 == line.size()) {
                soft = true;
            } else if (i + 2 < line.size() && hexValue(line[i + 1]) >= 0 && hexValue(line[i + 2]) >= 0) {
                out += static_cast<char>(hexValue(line[i + 1]) * 16 + hexValue(line[i + 2]));
                i += 2;
            } else {
                out += '=';
            }
        }
        if (!soft && n + 1 < body.size()) out += "\r\n";
    }
    return out;
}

MhtEntry makeEntry(const Headers& headers, const std::vector<std::string_view>& body)
{
    MhtEntry part;
    const std::string type = headers.Get("content-type");
    // The type is the text before ';', trimmed and lowered; an absent or empty type becomes
    // "text/plain".
    part.ContentType = lower(trim(type.substr(0, type.find(';'))));
    if (part.ContentType.empty()) part.ContentType = "text/plain";
    part.Charset = lower(parameterOf(type, "charset"));
    part.ContentLocation = headers.Get("content-location");
    const std::string encoding = lower(headers.Get("content-transfer-encoding"));
    if (encoding == "base64") {
        std::string joined;
        // Lines are joined before decoding, so a four-character group may span a line break.
        for (std::string_view line : body) joined += line;
        part.Body = decodeBase64(joined);
    } else if (encoding == "quoted-printable") {
        part.Body = decodeQuotedPrintable(body);
    } else {
        // Other encodings keep the lines as they are, rejoined with CR LF and no break after the
        // last.
        for (std::size_t n = 0; n < body.size(); ++n) {
            part.Body += body[n];
            if (n + 1 < body.size()) part.Body += "\r\n";
        }
    }
    return part;
}

}  // namespace

const MhtEntry* MhtArchive::Html() const
{
    for (const MhtEntry& part : Entries)
        if (part.ContentType == "text/html") return &part;
    return nullptr;
}

std::optional<MhtArchive> ParseMht(std::string_view bytes)
{
    const std::vector<std::string_view> text = lines(bytes);
    Headers top;
    const std::size_t bodyStart = readHeaders(text, 0, top);
    if (top.fields.empty() || top.Get("content-type").empty()) return std::nullopt;

    MhtArchive archive;
    const std::string type = top.Get("content-type");
    if (lower(type).rfind("multipart/", 0) != 0) {
        // A non-multipart archive becomes one entry holding all lines after the top headers.
        archive.Entries.push_back(makeEntry(top, {text.begin() + static_cast<std::ptrdiff_t>(bodyStart), text.end()}));
        return archive;
    }
    const std::string boundary = parameterOf(type, "boundary");
    if (boundary.empty()) return std::nullopt;
    const std::string delimiter = "--" + boundary;

    std::size_t i = bodyStart;
    while (i < text.size() && text[i] != delimiter) ++i;
    while (i < text.size() && text[i] == delimiter) {
        Headers headers;
        const std::size_t first = readHeaders(text, i + 1, headers);
        std::size_t end = first;
        while (end < text.size() && text[end] != delimiter && text[end] != delimiter + "--") ++end;
        std::vector<std::string_view> body(text.begin() + static_cast<std::ptrdiff_t>(first),
                                           text.begin() + static_cast<std::ptrdiff_t>(end));
        archive.Entries.push_back(makeEntry(headers, body));
        i = end;
    }
    // Returns nullopt when no delimiter line was found after the headers.
    if (archive.Entries.empty()) return std::nullopt;
    return archive;
}

}  // namespace services
