#pragma once

// Helpers shared by the libFuzzer targets and their corpus replays.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzsupport {

// Stops the run with a message when a property a reader promises does not
// hold: libFuzzer saves the input, and a replay test fails.
void Require(bool holds, std::string_view what);

// A folder of this process's own for the files a target writes, made on first
// use under $TMPDIR (or /tmp) and removed when the process ends.
const std::filesystem::path& ScratchFolder();

// Replaces `file` with exactly `bytes`.
void PutFile(const std::filesystem::path& file, std::string_view bytes);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// True when `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace fuzzsupport
