// Loaded with LD_PRELOAD into the program: every read() of a file whose name
// is NEMLO_FAIL_READ (for example "Nemlo.ini") fails with EIO, as a failing
// disk would, while everything else works. Used to start the real program on
// a settings file it cannot read.

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/types.h>
#include <unistd.h>

namespace {

std::mutex g_mutex;
std::set<int>& failing()
{
    static std::set<int> fds;
    return fds;
}

bool isTarget(const char* path)
{
    const char* name = std::getenv("NEMLO_FAIL_READ");
    if (!path || !name || !*name) return false;
    const char* slash = std::strrchr(path, '/');
    return std::strcmp(slash ? slash + 1 : path, name) == 0;
}

void remember(int fd, const char* path)
{
    if (fd < 0 || !isTarget(path)) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    failing().insert(fd);
}

template <typename F>
F next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static auto real = next<int (*)(const char*, int, ...)>("open");
    const int fd = real(path, flags, mode);
    remember(fd, path);
    return fd;
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static auto real = next<int (*)(const char*, int, ...)>("open64");
    const int fd = real(path, flags, mode);
    remember(fd, path);
    return fd;
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static auto real = next<int (*)(int, const char*, int, ...)>("openat");
    const int fd = real(dirfd, path, flags, mode);
    remember(fd, path);
    return fd;
}

static bool readFails(int fd)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!failing().count(fd)) return false;
    errno = EIO;
    return true;
}

ssize_t read(int fd, void* buffer, size_t size)
{
    if (readFails(fd)) return -1;
    static auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    return real(fd, buffer, size);
}

// The checked read a fortified build calls instead.
ssize_t __read_chk(int fd, void* buffer, size_t size, size_t bufferSize)
{
    if (readFails(fd)) return -1;
    static auto real = next<ssize_t (*)(int, void*, size_t, size_t)>("__read_chk");
    return real(fd, buffer, size, bufferSize);
}

int close(int fd)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        failing().erase(fd);
    }
    static auto real = next<int (*)(int)>("close");
    return real(fd);
}

}  // extern "C"
