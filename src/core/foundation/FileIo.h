#pragma once

#include <cerrno>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace foundation {

// ---- Reading a whole file ------------------------------------------------------

enum class ReadStatus {
    Read,     // every byte of the file was read
    Missing,  // there is no such file (nor the folder it would be in)
    Failed,   // the file is there but could not be read whole (an error, or a folder)
};

// The outcome of reading a whole file. `bytes` is only meaningful when the
// status is Read: a file that failed part way never passes for a short file.
struct [[nodiscard]] FileBytes {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;
    int error = 0;  // errno of the failure (ENOENT for Missing, EISDIR for a folder)

    explicit operator bool() const { return status == ReadStatus::Read; }
    // "path: reason" for a log line; empty when the file was read.
    std::string ErrorText(const std::filesystem::path& path) const;
};

// Reads the file from its first byte to its end with a read loop that checks
// every call: any failing call (other than an interrupted one) makes the
// whole read Failed. A folder is Failed (EISDIR), never an empty file.
FileBytes ReadWholeFile(const std::filesystem::path& path);

// The text of an errno value ("Input/output error").
std::string ErrorName(int error);

// ---- The file layer's system calls, and faults injected into them ---------------
//
// Every whole-file read (ReadWholeFile, and through it ReadFileBytes and
// ReadTextLines), every atomic rewrite and copy (WriteFileAtomically,
// CopyFileAtomically), every no-replace rename and every log append goes
// through the calls below. Each call names the file it is about
// (`subject`: the file being read or replaced, also for the temporary file of
// a rewrite), so that a test can make one call fail for one file while the
// program goes on as usual:
//
//     foundation::FileFaults faults({{FileCall::Read, "Nemlo.ini", EIO}});
//     ... run the code under test: every read() of Nemlo.ini fails with EIO ...
//
// A file kind added later (recipes, list files) is covered as soon as it is
// read and written with these functions; nothing else needs to change. The
// faults are process-wide and meant for tests only: one FileFaults object at
// a time, on one thread. Without one, each call is the plain system call.

// SetTimes: giving a copy its source's times; Rename: also the no-replace
// rename of RenameNoReplace.
enum class FileCall { Open, Read, Write, SetTimes, Sync, Close, Rename, SyncFolder };

struct FileFault {
    FileCall call;
    std::string fileName;   // the subject's file name ("Nemlo.ini"); empty: any file
    int error = EIO;        // errno the call fails with
    int passFirst = 0;      // that many matching calls succeed before the failures begin
    int failCount = -1;     // how many calls then fail; -1: all of them
};

class FileFaults final {
public:
    explicit FileFaults(std::vector<FileFault> faults);
    ~FileFaults();
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    // How many calls were made to fail so far.
    int Failures() const { return m_failures; }

private:
    friend struct FileLayer;
    bool shouldFail(FileCall call, const std::filesystem::path& subject, int& error);

    struct Active {
        FileFault fault;
        int seen = 0;
        int failed = 0;
    };
    std::vector<Active> m_faults;
    int m_failures = 0;
};

// The calls themselves, as the foundation's readers and writers make them.
// Each returns what the system call returns and sets errno on failure.
struct FileLayer {
    static int Open(const std::filesystem::path& subject, const char* path, int flags, mode_t mode = 0);
    static ssize_t Read(const std::filesystem::path& subject, int fd, void* buffer, std::size_t size);
    static ssize_t Write(const std::filesystem::path& subject, int fd, const void* data, std::size_t size);
    static int SetTimes(const std::filesystem::path& subject, int fd, const struct timespec times[2]);
    static int Sync(const std::filesystem::path& subject, int fd);
    static int Close(const std::filesystem::path& subject, int fd);
    static int Rename(const std::filesystem::path& subject, const char* from, const char* to);
    // Fails with EEXIST when `to` exists (renameat2 with RENAME_NOREPLACE).
    static int RenameNoReplace(const std::filesystem::path& subject, const char* from, const char* to);
    static int SyncFolder(const std::filesystem::path& subject, int folderFd);

private:
    // True (with errno set) when the active faults make this call fail.
    static bool injected(FileCall call, const std::filesystem::path& subject);
};

}  // namespace foundation
