/*
 * Reads whole files and sends each of the layer's system calls through FileLayer, whose wrappers
 * first ask the registered FileFaults object whether to fail. ReadWholeFile opens, stats, reads in
 * 64 KiB chunks and closes through those wrappers, so an injected fault reaches it exactly like a
 * real one. A FileFaults object registers itself in g_faults when built and unregisters when
 * destroyed. While it lives, shouldFail counts the matching calls of each fault and hands back the
 * errno that injected then stores.
 */
#include "foundation/FileIo.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

// The registered fault set; while it is null, every wrapper makes the plain system call. A
// FileFaults built later replaces the one held here.
FileFaults* g_faults = nullptr;

}  // namespace

std::string ErrorName(int error) { return std::strerror(error); }

std::string FileBytes::ErrorText(const std::filesystem::path& path) const
{
    if (status == ReadStatus::Read) return {};
    return path.string() + ": " + ErrorName(error);
}

FileBytes ReadWholeFile(const std::filesystem::path& path)
{
    FileBytes result;
    const int fd = FileLayer::Open(path, path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        // ENOTDIR also counts as Missing: some part of the path is not a folder, so there is no
        // such file.
        result.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
        return result;
    }
    struct stat st {};
    // When fstat fails, st stays zeroed, so S_ISDIR is false and fstat's errno is kept. Either way
    // the status stays at its default, Failed.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        result.error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        FileLayer::Close(path, fd);
        return result;
    }
    // Only a capacity hint: the loop reads until read returns 0, so a file whose size changes is
    // still read to its end.
    if (st.st_size > 0) result.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = FileLayer::Read(path, fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = errno;
            FileLayer::Close(path, fd);
            // Dropping the partial bytes keeps a Failed result from holding data that could pass
            // for a short file.
            result.bytes.clear();
            return result;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    // A read-only descriptor has nothing to lose at close; its result does not
    // change what was read.
    FileLayer::Close(path, fd);
    result.status = ReadStatus::Read;
    return result;
}

// ---- Faults -------------------------------------------------------------------

FileFaults::FileFaults(std::vector<FileFault> faults)
{
    for (FileFault& f : faults) m_faults.push_back({std::move(f)});
    g_faults = this;
}

FileFaults::~FileFaults()
{
    if (g_faults == this) g_faults = nullptr;
}

bool FileFaults::shouldFail(FileCall call, const std::filesystem::path& subject, int& error)
{
    for (Active& a : m_faults) {
        if (a.fault.call != call) continue;
        if (!a.fault.fileName.empty() && subject.filename() != a.fault.fileName) continue;
        // seen counts every matching call, whether it fails or not. With passFirst 2 and failCount
        // 1, calls 1 and 2 pass, call 3 fails, and calls 4 on pass. The first fault in the list
        // that fires wins, and the faults after it never count that call.
        if (a.seen++ < a.fault.passFirst) continue;
        if (a.fault.failCount >= 0 && a.failed >= a.fault.failCount) continue;
        ++a.failed;
        ++m_failures;
        error = a.fault.error;
        return true;
    }
    return false;
}

// ---- The calls ----------------------------------------------------------------

bool FileLayer::injected(FileCall call, const std::filesystem::path& subject)
{
    int error = 0;
    if (!g_faults || !g_faults->shouldFail(call, subject, error)) return false;
    errno = error;
    return true;
}

int FileLayer::Open(const std::filesystem::path& subject, const char* path, int flags, mode_t mode)
{
    if (injected(FileCall::Open, subject)) return -1;
    return ::open(path, flags, mode);
}

ssize_t FileLayer::Read(const std::filesystem::path& subject, int fd, void* buffer, std::size_t size)
{
    if (injected(FileCall::Read, subject)) return -1;
    return ::read(fd, buffer, size);
}

ssize_t FileLayer::Write(const std::filesystem::path& subject, int fd, const void* data, std::size_t size)
{
    if (injected(FileCall::Write, subject)) return -1;
    return ::write(fd, data, size);
}

int FileLayer::SetTimes(const std::filesystem::path& subject, int fd, const struct timespec times[2])
{
    if (injected(FileCall::SetTimes, subject)) return -1;
    return ::futimens(fd, times);
}

int FileLayer::Sync(const std::filesystem::path& subject, int fd)
{
    if (injected(FileCall::Sync, subject)) return -1;
    return ::fsync(fd);
}

int FileLayer::Close(const std::filesystem::path& subject, int fd)
{
    // A close that is made to fail still releases the descriptor.
    if (injected(FileCall::Close, subject)) {
        // errno is saved because the real close may overwrite it.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return ::close(fd);
}

int FileLayer::Rename(const std::filesystem::path& subject, const char* from, const char* to)
{
    if (injected(FileCall::Rename, subject)) return -1;
    return ::rename(from, to);
}

int FileLayer::RenameNoReplace(const std::filesystem::path& subject, const char* from, const char* to)
{
    // Uses the same FileCall::Rename faults as Rename.
    if (injected(FileCall::Rename, subject)) return -1;
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int FileLayer::SyncFolder(const std::filesystem::path& subject, int folderFd)
{
    if (injected(FileCall::SyncFolder, subject)) return -1;
    return ::fsync(folderFd);
}

}  // namespace foundation
