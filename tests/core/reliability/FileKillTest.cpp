#include <algorithm>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "FileKinds.h"
#include "TempFolder.h"
#include "foundation/Cp932.h"

using reliability::FileKind;

namespace {

constexpr int kKills = 300;

// Saves the versions in turn, starting with `first`, and reports each
// finished save with one byte on `progress`, until killed.
[[noreturn]] void saveForever(const FileKind& kind, const std::filesystem::path& folder, int first, int progress)
{
    for (int i = first;; ++i) {
        if (!kind.save(folder, i % 2)) ::_exit(3);
        if (::write(progress, "s", 1) != 1) ::_exit(4);
    }
}

// Microseconds one save takes here, to spread the kills over a save.
int microsecondsPerSave(const FileKind& kind, const std::filesystem::path& folder)
{
    constexpr int kSaves = 8;
    auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < kSaves; ++k) (void)kind.save(folder, k % 2);
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    return std::max(1, static_cast<int>(us.count() / kSaves));
}

// Files the interrupted saves left behind: temporary files of the atomic
// writer, which start with "." and hold ".tmp-".
int leftovers(const std::filesystem::path& folder)
{
    int n = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++n;
    return n;
}

class FileKill : public ::testing::TestWithParam<FileKind> {};

}  // namespace

// A process saving one file over and over is killed hundreds of times at
// random moments; after every kill the file is whole: the old or the new
// version, byte for byte.
TEST_P(FileKill, TheFileIsTheOldOrTheNewVersionAfterEveryKill)
{
    const FileKind& kind = GetParam();
    testsupport::TempFolder tmp;
    std::filesystem::path file = kind.prepare(tmp.path());
    ASSERT_TRUE(kind.save(tmp.path(), 1));
    auto version1 = foundation::ReadFileBytes(file);
    ASSERT_TRUE(kind.save(tmp.path(), 0));
    auto version0 = foundation::ReadFileBytes(file);
    ASSERT_TRUE(version0 && version1);
    ASSERT_NE(*version0, *version1);
    const int perSave = microsecondsPerSave(kind, tmp.path());
    ASSERT_TRUE(kind.save(tmp.path(), 0));
    ASSERT_EQ(leftovers(tmp.path()), 0);

    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(perSave) + " us per save");
    std::mt19937 rng(seed);
    // Let the saver finish a few saves, then kill it somewhere inside one of
    // the next ones.
    std::uniform_int_distribution<int> savesFirst(0, 2);
    std::uniform_int_distribution<int> delayUs(0, perSave);
    int changes = 0;
    std::string last = *version0;
    for (int kill = 1; kill <= kKills; ++kill) {
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            saveForever(kind, tmp.path(), static_cast<int>(rng() % 2), progress[1]);
        }
        ::close(progress[1]);
        char done;
        for (int k = savesFirst(rng); k > 0; --k)
            if (::read(progress[0], &done, 1) != 1) break;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        ::close(progress[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself, status " << status;
        auto bytes = foundation::ReadFileBytes(file);
        ASSERT_TRUE(bytes) << "the file vanished after kill " << kill;
        ASSERT_TRUE(*bytes == *version0 || *bytes == *version1)
            << "the file is torn after kill " << kill << " (" << bytes->size() << " bytes)";
        if (*bytes != last) ++changes;
        last = *bytes;
    }
    // The saves went on between the kills.
    EXPECT_GT(changes, kKills / 10);
    // Kills inside a save leave its temporary file behind: some must have,
    // or the kills never fell inside a write. (Under sanitizers about one
    // kill in twenty does.)
    int interrupted = leftovers(tmp.path());
    EXPECT_GE(interrupted, 3);
    RecordProperty("changes", changes);
    RecordProperty("interrupted", interrupted);
}

INSTANTIATE_TEST_SUITE_P(EveryRewrittenFile, FileKill, ::testing::ValuesIn(reliability::RewrittenFileKinds()),
                         [](const auto& info) { return info.param.name; });
