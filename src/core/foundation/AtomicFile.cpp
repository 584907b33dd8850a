/*
 * Replaces files whole or not at all: the bytes go to a temporary file in the target's folder,
 * which is created exclusively, written, synced, renamed over the target, and then the folder is
 * synced. writeAtomically is the shared path: WriteFileAtomically passes no times, while
 * CopyFileAtomically first reads the source whole and passes its access and modification times.
 * Temporary names are ".<name>.tmp-" plus six random letters or digits. IsTemporaryFileName
 * recognises that pattern so that RemoveStaleTemporaryFiles can delete leftovers of interrupted
 * saves. Every outcome is a FileWrite naming the failing step and its errno.
 */
#include "foundation/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

// These three constants are shared by the naming in writeAtomically and the check in
// IsTemporaryFileName, so changing one changes which files RemoveStaleTemporaryFiles deletes.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kSuffixCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The step's word as it appears in ErrorText after the path; the final return covers a value
// outside the enum.
const char* callName(FileCall call)
{
    switch (call) {
    case FileCall::Open: return "create";
    case FileCall::Read: return "read";
    case FileCall::Write: return "write";
    case FileCall::SetTimes: return "setting the times";
    case FileCall::Sync: return "fsync";
    case FileCall::Close: return "close";
    case FileCall::Rename: return "rename";
    case FileCall::SyncFolder: return "fsync of the folder";
    }
    return "?";
}

std::string randomSuffix()
{
    // Seeded again in a forked child, which would otherwise repeat its
    // parent's names.
    thread_local std::mt19937 rng;
    thread_local pid_t seededFor = 0;
    if (seededFor != ::getpid()) {
        seededFor = ::getpid();
        // The process id is mixed into the seed, so two processes that draw the same device value
        // still start from different seeds.
        rng.seed(std::random_device{}() ^ static_cast<unsigned>(seededFor));
    }
    // There are 62 characters, so the indices run from 0 to 61 and there are 62^6 possible
    // suffixes.
    std::uniform_int_distribution<std::size_t> pick(0, kSuffixCharacters.size() - 1);
    std::string s(kSuffixLength, 'x');
    for (char& c : s) c = kSuffixCharacters[pick(rng)];
    return s;
}

// write may accept fewer bytes than asked, so this loops on the rest and retries on EINTR; any
// other error leaves errno for the caller to record as the Write failure.
bool writeAll(const std::filesystem::path& subject, int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = FileLayer::Write(subject, fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// bytes must already be sized to the file's stated length; exactly that many are read. Example:
// stat says 100 bytes but end of file comes after 80, so the read returns 0 and EIO is reported.
bool readAll(const std::filesystem::path& subject, int fd, std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = FileLayer::Read(subject, fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {  // shorter than it said
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // One more read must hit end of file; a byte here means the file grew after fstat, and that is
    // reported as EIO.
    char extra;
    ssize_t n;
    do n = FileLayer::Read(subject, fd, &extra, 1);
    while (n < 0 && errno == EINTR);
    if (n == 0) return true;
    if (n > 0) errno = EIO;  // longer than it said: still being written
    return false;
}

FileWrite failure(FileCall call, int error) { return FileWrite{false, call, error}; }

// `times` (access and modification) are given to the new file when not null.
FileWrite writeAtomically(const std::filesystem::path& path, std::string_view bytes, const struct timespec* times)
{
    // A bare name such as "days.csv" has an empty parent, so the temporary file and the folder
    // sync both use the current folder.
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = "." + path.filename().string() + std::string(kTemporaryMark);

    std::filesystem::path temporary;
    int fd = -1;
    // Up to 100 tries; O_EXCL fails with EEXIST only when the name is taken, and only that case
    // draws a new suffix, while any other error stops at once. The file starts as 0600 until
    // fchmod runs.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / (prefix + randomSuffix());
        fd = FileLayer::Open(path, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return failure(FileCall::Open, errno);

    // Keep the permissions of the file we replace, or the usual ones for a new file.
    struct stat st {};
    // stat follows a symbolic link, so a linked target passes on the mode of the file it points
    // to; the 07777 mask keeps the permission bits and the setuid, setgid and sticky bits.
    mode_t mode = 0644;
    if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    ::fchmod(fd, mode);

    // Each later step runs only while all earlier ones succeeded, so the first failure is the one
    // reported.
    FileWrite result{true, FileCall::Open, 0};
    if (!writeAll(path, fd, bytes)) result = failure(FileCall::Write, errno);
    else if (times && FileLayer::SetTimes(path, fd, times) != 0) result = failure(FileCall::SetTimes, errno);
    else if (FileLayer::Sync(path, fd) != 0) result = failure(FileCall::Sync, errno);
    // Close runs even after a failure so the descriptor is not leaked, but its error only counts
    // when nothing failed before.
    if (FileLayer::Close(path, fd) != 0 && result) result = failure(FileCall::Close, errno);
    // The rename replaces the target in one step only within a single file system, which is why
    // the temporary file sits in the target's folder.
    if (result && FileLayer::Rename(path, temporary.c_str(), path.c_str()) != 0)
        result = failure(FileCall::Rename, errno);
    // On any failure up to here the temporary file is removed and the old target has not been
    // touched.
    if (!result) {
        ::unlink(temporary.c_str());
        return result;
    }
    // The rename is only durable once the folder is synced.
    const int dfd = FileLayer::Open(path, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // By this point the target is already replaced, yet the result still reports SyncFolder.
    if (dfd < 0) return failure(FileCall::SyncFolder, errno);
    if (FileLayer::SyncFolder(path, dfd) != 0) result = failure(FileCall::SyncFolder, errno);
    ::close(dfd);
    return result;
}

}  // namespace

std::string FileWrite::ErrorText(const std::filesystem::path& path) const
{
    if (ok) return {};
    return path.string() + ": " + callName(failedCall) + ": " + ErrorName(error);
}

FileWrite WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    return writeAtomically(path, bytes, nullptr);
}

FileWrite CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target,
                             const std::function<bool(std::string_view bytes)>& accept)
{
    // O_NOFOLLOW makes a symbolic link fail with ELOOP; O_NONBLOCK keeps the open of a FIFO from
    // blocking before fstat rejects it.
    const int fd = FileLayer::Open(source, source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return failure(FileCall::Read, errno);
    struct stat st {};
    std::string bytes;
    int error = 0;
    // fstat runs on the open descriptor, so the type and size checked belong to the same file that
    // is read.
    if (::fstat(fd, &st) != 0) error = errno;
    else if (!S_ISREG(st.st_mode)) error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    else {
        bytes.resize(static_cast<size_t>(st.st_size));
        if (!readAll(source, fd, bytes)) error = errno;
    }
    FileLayer::Close(source, fd);
    if (error != 0) return failure(FileCall::Read, error);
    // A refusal by accept is reported as a Read failure with ECANCELED, before anything at the
    // target is created.
    if (accept && !accept(bytes)) return failure(FileCall::Read, ECANCELED);
    struct stat targetStat {};
    // lstat is used so that a symbolic link to a folder is replaced, and only a real folder is
    // refused.
    if (::lstat(target.c_str(), &targetStat) == 0 && S_ISDIR(targetStat.st_mode))
        return failure(FileCall::Rename, EISDIR);
    // The times are passed in the order access, then modification, taken from the source's fstat.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    return writeAtomically(target, bytes, times);
}

// The shortest match is 13 characters: the dot, at least one name character, ".tmp-" and six
// suffix characters, as in ".a.tmp-Ab12Cd".
bool IsTemporaryFileName(std::string_view name)
{
    if (name.size() < 1 + 1 + kTemporaryMark.size() + kSuffixLength || name.front() != '.') return false;
    const std::string_view suffix = name.substr(name.size() - kSuffixLength);
    if (suffix.find_first_not_of(kSuffixCharacters) != std::string_view::npos) return false;
    return name.substr(name.size() - kSuffixLength - kTemporaryMark.size(), kTemporaryMark.size()) == kTemporaryMark;
}

// Lists only the top level and uses the error_code overloads, so nothing throws. A listing error
// ends the loop with the count so far. Entries that are not regular files, or whose check or
// removal fails, are skipped and not counted.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder)
{
    int removed = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!IsTemporaryFileName(it->path().filename().string())) continue;
        std::error_code type;
        if (!it->is_regular_file(type)) continue;
        if (std::filesystem::remove(it->path(), type)) ++removed;
    }
    return removed;
}

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // EINVAL and ENOSYS lead to the fallback below; any other errno, such as EEXIST, is a real
    // failure.
    if (FileLayer::RenameNoReplace(from, from.c_str(), to.c_str()) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a hard link fails the same
    // way when the name is taken.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    // If the old name cannot be removed, the new link is dropped again, so that `from` stays the
    // file's only name.
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

}  // namespace foundation
