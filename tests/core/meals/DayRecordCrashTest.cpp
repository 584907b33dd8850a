#include <algorithm>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/Clock.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "meals/DayRecordFile.h"

using namespace meals;
using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

constexpr int kDays = 4;
OleDate firstDay() { return DateFromYmd(2024, 5, 1); }

// The small version of a day: one food.
DayRecord smallVersion(int d)
{
    DayRecord r;
    r.DayWeight = 60.0f + static_cast<float>(d);
    r.WakeTime = firstDay() + d + foundation::TimeFromHms(6, 30, 1);
    r.Slots[0].FoodName = "ご飯";
    r.Slots[0].Group = 9;
    r.Slots[0].Amount = "1";
    r.Slots[0].Nutrients[catalogue::kEnergy] = 80;
    return r;
}

// The large version: every slot taken, a diary and a long timeline, so that a
// torn write could not pass for either version.
DayRecord largeVersion(int d)
{
    DayRecord r = smallVersion(d);
    r.DayWeight += 0.5f;
    r.DiaryText = std::string(2000, 'x');
    for (int n = 0; n < kSlotCount; ++n) {
        FoodSlot& s = r.Slots[static_cast<size_t>(n)];
        s.FoodName = "食品" + std::to_string(n);
        s.Group = static_cast<std::int16_t>(n % 22);
        s.Amount = "0.5";
        for (size_t i = 0; i < catalogue::kNutrientCount; ++i) s.Nutrients[i] = static_cast<float>(n + i) * 1.5f;
    }
    for (int k = 0; k < 200; ++k) {
        AnalyzerPoint p;
        p.Time = r.WakeTime + k / 1440.0;
        p.Intake = static_cast<float>(k);
        r.Points.push_back(p);
    }
    return r;
}

SaveEnvironment environmentOf(const std::filesystem::path& folder, int d, const foundation::Clock& clock,
                              foundation::Dialogs& dialogs, foundation::Speech& speech)
{
    return SaveEnvironment{folder, clock, firstDay() + d, 60.0f, dialogs, speech, {}};
}

// Saves the days one after another, over and over, alternating the versions,
// and reports each finished save with one byte on `progress`, until killed.
// `phase` picks the day and version to begin with.
[[noreturn]] void saveForever(const std::filesystem::path& folder, unsigned phase, int progress)
{
    foundation::ManualClock clock(DateFromYmd(2024, 5, 10) + 0.5);
    testsupport::FakeDialogs dialogs;
    testsupport::FakeSpeech speech;
    for (unsigned i = phase;; ++i) {
        int d = static_cast<int>(i % kDays);
        DayRecord r = (i / kDays) % 2 ? largeVersion(d) : smallVersion(d);
        if (SaveDayRecord(firstDay() + d, r, environmentOf(folder, d, clock, dialogs, speech)) != SaveOutcome::Written)
            ::_exit(3);
        if (::write(progress, "s", 1) != 1) ::_exit(4);
    }
}

// Microseconds one save of the large version takes here.
int microsecondsPerSave(const std::filesystem::path& folder)
{
    foundation::ManualClock clock(DateFromYmd(2024, 5, 10) + 0.5);
    testsupport::FakeDialogs dialogs;
    testsupport::FakeSpeech speech;
    std::filesystem::create_directory(folder);
    auto start = std::chrono::steady_clock::now();
    constexpr int kSaves = 8;
    for (int k = 0; k < kSaves; ++k) {
        DayRecord r = largeVersion(0);
        SaveDayRecord(firstDay(), r, environmentOf(folder, 0, clock, dialogs, speech));
    }
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    return std::max(1, static_cast<int>(us.count() / kSaves));
}

int temporaryFiles(const std::filesystem::path& folder)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (foundation::IsTemporaryFileName(entry.path().filename().string())) ++count;
    return count;
}

}  // namespace

TEST(DayRecordCrash, EveryDayFileIsTheOldOrTheNewVersionAfterAKill)
{
    testsupport::TempFolder tmp;
    std::vector<std::string> small(kDays), large(kDays);
    for (int d = 0; d < kDays; ++d) {
        DayRecord s = smallVersion(d), l = largeVersion(d);
        small[static_cast<size_t>(d)] = DayRecordBytes(s, {});
        large[static_cast<size_t>(d)] = DayRecordBytes(l, {});
        ASSERT_TRUE(foundation::WriteFileAtomically(tmp / DayFileName(firstDay() + d), small[static_cast<size_t>(d)]));
    }

    int perSave = microsecondsPerSave(tmp / "timing");
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(perSave) + " us per save");
    std::mt19937 rng(seed);
    // Let the saver finish a few saves, then kill it somewhere inside one of
    // the next ones.
    std::uniform_int_distribution<int> savesFirst(0, 2);
    std::uniform_int_distribution<int> delayUs(0, perSave);
    // Bounded by counts, not by time: at least kMinKills kills, and more
    // until enough of them landed inside a write (their temporary files stay
    // behind), up to kMaxKills. A slow or busy machine only takes longer.
    constexpr int kMinKills = 300;
    constexpr int kMaxKills = 3000;
    constexpr int kWantInterrupted = 10;
    int kills = 0;
    int interrupted = 0;
    std::vector<int> changes(kDays, 0);
    std::vector<std::string> last = small;
    while (kills < kMaxKills && (kills < kMinKills || interrupted < kWantInterrupted)) {
        unsigned phase = rng() % (2 * kDays);
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            saveForever(tmp.path(), phase, progress[1]);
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
        ++kills;
        for (int d = 0; d < kDays; ++d) {
            auto bytes = foundation::ReadFileBytes(tmp / DayFileName(firstDay() + d));
            ASSERT_TRUE(bytes) << "day " << d << " vanished after kill " << kills;
            size_t i = static_cast<size_t>(d);
            ASSERT_TRUE(*bytes == small[i] || *bytes == large[i])
                << "day " << d << " is torn after kill " << kills << " (" << bytes->size() << " bytes)";
            if (*bytes != last[i]) ++changes[i];
            last[i] = *bytes;
        }
        interrupted = temporaryFiles(tmp.path());
    }
    // The saves must have gone on between the kills for every day.
    for (int d = 0; d < kDays; ++d) EXPECT_GT(changes[static_cast<size_t>(d)], 20) << "day " << d;
    // Kills inside a save leave its temporary file behind: enough must have,
    // or the kills did not test what they are for.
    EXPECT_GE(interrupted, kWantInterrupted) << "after " << kills << " kills";
    RecordProperty("kills", kills);
    RecordProperty("interrupted", interrupted);

    // The next start removes what the killed saves left, and nothing else.
    EXPECT_EQ(foundation::RemoveStaleTemporaryFiles(tmp.path()), interrupted);
    EXPECT_EQ(temporaryFiles(tmp.path()), 0);
    for (int d = 0; d < kDays; ++d) EXPECT_TRUE(std::filesystem::exists(tmp / DayFileName(firstDay() + d)));
}
