#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace foundation {

// The outcome of writing one key: true when the file now holds it.
struct [[nodiscard]] PutResult {
    bool ok = false;
    std::string problem;  // what went wrong, for a log line ("…: Input/output error"); empty on success

    operator bool() const { return ok; }  // NOLINT(google-explicit-constructor): used as a success flag
};

// A sections-and-keys settings file ("[Section]" lines and "Key=Value" lines),
// CP932 with CR LF on disk, read and written with the semantics of the classic
// private-profile functions:
// - section and key names compare without regard to case;
// - a missing file, section or key reads as empty text;
// - writing an existing key replaces its line in place; a new key goes after
//   the last key of its section; a missing section is appended at the end;
// - a value comes back cut to its first 255 bytes (CP932), blanks around it
//   removed and one pair of enclosing double quotes dropped.
// Every access reads the file anew; nothing is cached. A write holds a lock on
// the file's folder for its read-modify-write, so two processes writing at
// once do not lose each other's keys, and replaces the file atomically.
class ProfileFile final {
public:
    explicit ProfileFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return m_path; }

    // The value of the key in the section; empty when missing, or when the
    // file could not be read.
    std::string Get(std::string_view section, std::string_view key) const;

    // Writes the key. Fails, leaving the old file byte for byte as it was,
    // when the file exists but could not be read whole, when it could not be
    // replaced, or for an empty name or one longer than 127 bytes.
    PutResult Put(std::string_view section, std::string_view key, std::string_view value) const;

private:
    std::filesystem::path m_path;
};

}  // namespace foundation
