#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace foundation {

// Replaces the file at `path` with `bytes` so that a reader (or a crash at any
// moment) sees either the whole old file or the whole new one: the bytes go to
// a temporary file in the same folder, are flushed and checked, synced to disk
// and renamed over the target; the folder is synced afterwards.
// Returns false when any step fails; the old file is then untouched and the
// temporary file removed.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Copies the regular file `source` over `target` in the same way (temporary
// file beside the target, flushed, synced, renamed), and gives the copy the
// source's modification time. The source must be read whole: a source that is
// missing, a symbolic link, a folder or any other non-regular file, or that
// cannot be read to its end, is not copied. A target that is a folder is not
// replaced; a target that is a symbolic link is replaced by the copy (the link
// is not followed). `accept`, when given, sees the source's bytes first and
// can refuse the copy. Returns false when nothing was copied; the target is
// then as it was.
[[nodiscard]] bool CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target,
                                      const std::function<bool(std::string_view bytes)>& accept = {});

// Renames `from` to `to` only when `to` does not exist (checked by the file
// system in the same step, so a file created meanwhile is never replaced).
// False when `to` exists or the rename fails.
[[nodiscard]] bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace foundation
