#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Text on disk is CP932 (Shift_JIS as Windows writes it) with CR LF line ends;
// inside the program every string is UTF-8. These functions are the only place
// where the two meet.

// Decodes CP932 bytes to UTF-8. Invalid or truncated byte sequences decode to
// U+FFFD and decoding goes on with the next byte; never throws.
std::string Cp932ToUtf8(std::string_view cp932);

// Encodes UTF-8 text to CP932. Characters that CP932 cannot hold, and invalid
// UTF-8, become "?"; never throws.
std::string Utf8ToCp932(std::string_view utf8);

// True when every character of the UTF-8 text has a CP932 form.
bool IsCp932Representable(std::string_view utf8);

// Number of CP932 bytes the UTF-8 text takes (a double-byte character counts 2).
std::size_t Cp932Length(std::string_view utf8);

// Splits text into lines at CR LF, lone LF or lone CR. A final line ending does
// not produce an empty last line; an empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text);

// Joins lines, each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Reads a whole file as raw bytes (ReadWholeFile); nullopt when it is missing
// or could not be read whole. A caller that must tell the two apart (to
// rewrite a missing file but never an unreadable one) uses ReadWholeFile.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Reads a CP932 text file and returns its lines in UTF-8; nullopt when the file
// is missing or could not be read whole.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path);

// Writes UTF-8 lines as a CP932 file with CR LF, replacing the file atomically.
// Returns false (and leaves any old file whole) when the write fails.
[[nodiscard]] bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace foundation
