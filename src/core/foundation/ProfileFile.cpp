/*
 * Reads and writes single keys of a sections-and-keys file by scanning its lines anew on each
 * call. Get and Put convert the section and key names to CP932 and match them against the raw line
 * bytes through sectionOf, keyOf and EqualsNoCase; Get decodes only the value it returns. Put
 * holds a FolderLock across its read, edit and atomic rewrite.
 */
#include "foundation/ProfileFile.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/Paths.h"

namespace foundation {
namespace {

constexpr size_t kValueLimit = 255;
constexpr size_t kNameLimit = 127;

std::string_view trim(std::string_view s)
{
    // Only blanks and tabs count; a line of nothing else trims to empty.
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// The section name of a "[name]" line, or nullopt.
std::optional<std::string_view> sectionOf(std::string_view line)
{
    std::string_view t = trim(line);
    // Text after the closing bracket is ignored and the name is trimmed: "[ Main ]x" gives "Main".
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trim(t.substr(1, close - 1));
}

// The key of a "key=value" line, or nullopt.
std::optional<std::string_view> keyOf(std::string_view line, std::string_view* value = nullptr)
{
    // The first '=' splits the line, so a value may itself contain '='; the value is returned
    // untrimmed.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    if (value) *value = line.substr(eq + 1);
    return trim(line.substr(0, eq));
}

// Cuts CP932 bytes to at most `limit` bytes without splitting a double-byte character.
std::string cutCp932(const std::string& bytes, size_t limit)
{
    if (bytes.size() <= limit) return bytes;
    size_t i = 0;
    while (i < limit) {
        auto c = static_cast<unsigned char>(bytes[i]);
        // A lead byte takes the next byte with it, and a character that would cross the limit is
        // dropped whole: a lead byte at position 254 with limit 255 gives 254 bytes.
        bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        size_t n = lead ? 2 : 1;
        if (i + n > limit) break;
        i += n;
    }
    return bytes.substr(0, i);
}

class FolderLock final {
public:
    // The folder is locked, not the file: the atomic write replaces the file, so a lock on the old
    // file would not bind a writer that opens the new one. An empty parent path means the current
    // folder.
    explicit FolderLock(const std::filesystem::path& folder)
        : m_fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // Retries a wait cut short by a signal; when the folder cannot be opened, m_fd stays
        // negative and nothing is locked or closed.
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock()
    {
        // Closing the descriptor releases the lock.
        if (m_fd >= 0) ::close(m_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd;
};

}  // namespace

ProfileFile::ProfileFile(std::filesystem::path path) : m_path(std::move(path)) {}

std::string ProfileFile::Get(std::string_view section, std::string_view key) const
{
    auto bytes = ReadFileBytes(m_path);
    if (!bytes) return {};
    // Lines are matched on the raw CP932 bytes; only the value is decoded.
    std::string sectionBytes = Utf8ToCp932(section);
    std::string keyBytes = Utf8ToCp932(key);
    bool inSection = false;
    for (const std::string& line : SplitLines(*bytes)) {
        if (auto s = sectionOf(line)) {
            // Each header resets the match, so a repeated section of the same name is searched
            // too; the first matching key line wins.
            inSection = EqualsNoCase(*s, sectionBytes);
            continue;
        }
        if (!inSection) continue;
        std::string_view value;
        auto k = keyOf(line, &value);
        if (!k || !EqualsNoCase(*k, keyBytes)) continue;
        std::string_view v = trim(value);
        // The quotes are dropped before the cut, and the value then ends at an embedded NUL byte.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        std::string cut = cutCp932(std::string(v), kValueLimit);
        size_t nul = cut.find('\0');
        if (nul != std::string::npos) cut.resize(nul);
        return Cp932ToUtf8(cut);
    }
    return {};
}

PutResult ProfileFile::Put(std::string_view section, std::string_view key, std::string_view value) const
{
    std::string sectionBytes = Utf8ToCp932(section);
    std::string keyBytes = Utf8ToCp932(key);
    if (sectionBytes.empty() || keyBytes.empty() || sectionBytes.size() > kNameLimit || keyBytes.size() > kNameLimit)
        return {false, "a section or key name that is empty or longer than 127 bytes"};
    // A value cannot span lines.
    std::string valueBytes = Utf8ToCp932(value);
    for (char& c : valueBytes)
        if (c == '\r' || c == '\n') c = ' ';

    // The lock lives until Put returns, so it covers both the read below and the rewrite.
    FolderLock lock(m_path.parent_path());
    std::vector<std::string> lines;
    FileBytes old = ReadWholeFile(m_path);
    // A read that fails with any status other than Failed starts from no lines, so the file is
    // written with just this section and key.
    if (old) lines = SplitLines(old.bytes);
    // An existing file that was not read whole is never rewritten: the keys
    // that were not read would be lost.
    else if (old.status == ReadStatus::Failed) return {false, old.ErrorText(m_path)};

    std::string newLine = keyBytes + "=" + valueBytes;
    bool inSection = false;
    bool sectionFound = false;
    size_t insertAt = lines.size();
    bool done = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (auto s = sectionOf(lines[i])) {
            // Only the first section of the name is edited: the scan stops at the next header
            // after it.
            if (inSection) break;  // end of our section
            inSection = EqualsNoCase(*s, sectionBytes);
            if (inSection) {
                sectionFound = true;
                insertAt = i + 1;
            }
            continue;
        }
        if (!inSection) continue;
        auto k = keyOf(lines[i]);
        if (k && EqualsNoCase(*k, keyBytes)) {
            // The whole line is replaced, so the key takes the spelling given here.
            lines[i] = newLine;
            done = true;
            break;
        }
        // insertAt follows the last non-blank line of the section, so a new key goes before the
        // blank lines that separate it from the next section: in "[A]", "x=1", "", "[B]" it is
        // index 2, just after x=1.
        if (!trim(lines[i]).empty()) insertAt = i + 1;
    }
    if (!done) {
        if (sectionFound) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
        } else {
            // A new section keeps the spelling of its name as given.
            lines.push_back("[" + sectionBytes + "]");
            lines.push_back(newLine);
        }
    }
    // The value is stored as given, so any blanks around it are trimmed again by the next Get.
    const FileWrite written = WriteFileAtomically(m_path, JoinLinesCrLf(lines));
    if (!written) return {false, written.ErrorText(m_path)};
    return {true, {}};
}

}  // namespace foundation
