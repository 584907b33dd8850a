#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FakeUserInterface.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/OleDate.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "meals/DayRecordFile.h"
#include "services/CloudBackup.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 2000;
constexpr int kDaysEach = 10;
constexpr int kKeys = 25;

foundation::OleDate dayOf(int instance, int j) { return foundation::DateFromYmd(2024, 5, 1) + 2 * j + instance; }

// The bytes of a day as `instance` saves it in `round`.
std::string dayBytes(int instance, int j, int round)
{
    meals::DayRecord r;
    r.DayWeight = 50.0f + static_cast<float>(instance);
    r.WakeTime = dayOf(instance, j) + foundation::TimeFromHms(7, 0, 0);
    r.DiaryText = "instance " + std::to_string(instance) + " round " + std::to_string(round) + std::string(300, 'x');
    return meals::DayRecordBytes(r, {});
}

// A folder on a memory file system when there is one: the rounds make tens of
// thousands of synced writes.
fs::path scratchFolder()
{
    std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    std::string pattern = base + "/nemlo-two-XXXXXX";
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// One instance of the program: its own program folder, the shared folder as
// its synchronised folder. Each round it changes settings, saves one of its
// own days (given a modification time one second later than the round before,
// as if the rounds were a second apart), pushes and pulls. Exits 0 when every
// save and settings write reported success.
[[noreturn]] void runInstance(int instance, const fs::path& program, const fs::path& shared)
{
    foundation::ProgramFolder folder(program);
    foundation::Settings settings(folder.settingsFile);
    testsupport::FakeSpeech speech;
    services::CloudBackup backup(folder, settings, {}, speech);
    const time_t start = ::time(nullptr);
    int status = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (!foundation::ProfileFile(folder.settingsFile).Put("Sys", "Key" + std::to_string(round % kKeys), std::to_string(round)))
            status = 1;
        int j = round % kDaysEach;
        fs::path day = folder.data / meals::DayFileName(dayOf(instance, j));
        if (!foundation::WriteFileAtomically(day, dayBytes(instance, j, round))) status = 1;
        struct timespec times[2] = {{start + round, 0}, {start + round, 0}};
        if (::utimensat(AT_FDCWD, day.c_str(), times, 0) != 0) status = 1;
        backup.PushBackup();
        backup.PullBackup();
    }
    ::_exit(status);
}

}  // namespace

// Two instances on two computers share a synchronised folder; each changes
// its settings and its own days and pushes and pulls, 2,000 rounds each, at
// the same time. At the end, after one more push and pull each, every day is
// in both data folders and the backup folder in its last version, and no
// setting of either instance is lost.
TEST(TwoInstances, NoDayAndNoSettingIsLostThroughTheSynchronisedFolder)
{
    fs::path root = scratchFolder();
    ASSERT_FALSE(root.empty());
    struct Remove {
        fs::path p;
        ~Remove() { std::error_code ec; fs::remove_all(p, ec); }
    } remove{root};
    fs::path shared = root / "OneDrive";
    fs::create_directories(shared);
    std::array<fs::path, 2> programs{root / "pc1" / "Nemlo", root / "pc2" / "Nemlo"};
    for (const fs::path& p : programs) {
        fs::create_directories(p);
        foundation::ProgramFolder(p).Prepare();
        foundation::Settings s(foundation::ProgramFolder(p).settingsFile);
        s.PutSys(services::kUseOnedriveKey, "1");
        s.PutSys(services::kOnedriveFolderKey, shared.string());
    }

    std::array<pid_t, 2> children{};
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) runInstance(i, programs[i], shared);
    }
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "instance " << i << " status " << status;
    }

    testsupport::FakeSpeech speech;
    std::array<foundation::ProgramFolder, 2> folders{foundation::ProgramFolder(programs[0]), foundation::ProgramFolder(programs[1])};
    std::array<foundation::Settings, 2> settings{foundation::Settings(folders[0].settingsFile), foundation::Settings(folders[1].settingsFile)};
    std::array<services::CloudBackup, 2> backups{services::CloudBackup(folders[0], settings[0], {}, speech),
                                                services::CloudBackup(folders[1], settings[1], {}, speech)};
    for (auto& b : backups) b.PushBackup();
    for (auto& b : backups) b.PullBackup();

    fs::path backupFolder = backups[0].BackupFolder();
    ASSERT_FALSE(backupFolder.empty());
    for (int owner = 0; owner < 2; ++owner) {
        for (int j = 0; j < kDaysEach; ++j) {
            int lastRound = kRounds - kDaysEach + j;
            std::string expected = dayBytes(owner, j, lastRound);
            std::string name = meals::DayFileName(dayOf(owner, j));
            for (const fs::path& where : {folders[0].data, folders[1].data, backupFolder}) {
                auto bytes = foundation::ReadFileBytes(where / name);
                ASSERT_TRUE(bytes) << name << " is missing in " << where;
                EXPECT_EQ(*bytes, expected) << name << " in " << where << " is not the last version of instance " << owner;
            }
        }
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(settings[i].GetSysText(services::kUseOnedriveKey), "1") << "instance " << i;
        EXPECT_EQ(settings[i].GetSysText(services::kOnedriveFolderKey), shared.string()) << "instance " << i;
        for (int k = 0; k < kKeys; ++k) {
            int lastRound = kRounds - kKeys + k;
            EXPECT_EQ(settings[i].GetSysText("Key" + std::to_string(k)), std::to_string(lastRound))
                << "instance " << i << " lost Key" << k;
        }
    }
}
