#pragma once

#include <filesystem>
#include <string_view>

namespace foundation {

// Replaces the file at `path` with `bytes` so that a reader (or a crash at any
// moment) sees either the whole old file or the whole new one: the bytes go to
// a temporary file in the same folder, are flushed and checked, synced to disk
// and renamed over the target; the folder is synced afterwards.
// Returns false when any step fails; the old file is then untouched and the
// temporary file removed.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace foundation
