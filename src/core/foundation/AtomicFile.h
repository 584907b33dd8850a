#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/FileIo.h"

namespace foundation {

// The outcome of replacing a file. Converts to true when the file was
// replaced and is safely on disk, so `if (!WriteFileAtomically(…))` reads
// naturally; the failing step and its errno say what went wrong.
struct [[nodiscard]] FileWrite {
    bool ok = false;
    FileCall failedCall = FileCall::Open;  // the step that failed
    int error = 0;                         // its errno

    operator bool() const { return ok; }  // NOLINT(google-explicit-constructor): used as a success flag
    // "path: rename: No space left on device" for a log line; empty on success.
    std::string ErrorText(const std::filesystem::path& path) const;
};

// Replaces the file at `path` with `bytes` so that a reader (or a crash at any
// moment) sees either the whole old file or the whole new one: the bytes go to
// a temporary file ".<name>.tmp-XXXXXX" in the same folder, are written and
// checked, synced to disk and renamed over the target; the folder is synced
// afterwards. Every step's result is checked:
// - a failure up to the rename leaves the old file untouched and removes the
//   temporary file;
// - a failed sync of the folder after the rename is reported too: the new
//   file is then in place but may not survive a power cut.
// A folder at `path` is never replaced (rename fails with EISDIR).
// The system calls go through FileLayer, so tests can make any step fail.
FileWrite WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// True for the name of a temporary file WriteFileAtomically makes
// (".<name>.tmp-" and six letters or digits).
bool IsTemporaryFileName(std::string_view fileName);

// Removes the temporary files in `folder` (not below it) that a save killed
// part way left behind. Call only while no other process can be saving into
// the folder (the program holds its single-instance lock). Returns how many
// were removed; a folder that cannot be listed counts as none.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// Copies the regular file `source` over `target` in the same way (temporary
// file beside the target, written, synced, renamed), and gives the copy the
// source's access and modification times. The source must be read whole: a
// source that is missing, a symbolic link, a folder or any other non-regular
// file, or that cannot be read to its end, is not copied. A target that is a
// folder is not replaced; a target that is a symbolic link is replaced by the
// copy (the link is not followed). `accept`, when given, sees the source's
// bytes first and can refuse the copy. When nothing was copied the target is
// as it was, and the result says why:
// - failedCall Read: the source (ErrorText(source)): not there (ENOENT), a
//   link (ELOOP), not a regular file (EISDIR, EINVAL), a failed or short read
//   (its errno, EIO), or refused by `accept` (ECANCELED);
// - any other step: the target, as for WriteFileAtomically (a folder there
//   fails as Rename with EISDIR).
FileWrite CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target,
                             const std::function<bool(std::string_view bytes)>& accept = {});

// Renames `from` to `to` only when `to` does not exist (checked by the file
// system in the same step, so a file created meanwhile is never replaced).
// False when `to` exists or the rename fails (errno says why). The rename
// goes through FileLayer with `from` as its subject.
[[nodiscard]] bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace foundation
