/*
 * Tests SaveDayRecord, which is given the date to save, a DayRecord and a SaveEnvironment, and
 * returns a SaveOutcome. The SaveEnvironment carries the data folder, clock, shown day, profile
 * weight, dialogs, speech and program version. The fixture builds that environment on a temporary
 * folder, with a manual clock and fakes that record every dialog message and spoken line. The
 * tests check the order in which refusals are chosen, and that a refusal or a failed write leaves
 * an older file byte for byte. A failed write also leaves the record's dirty flag and pending
 * exercise text as they were. A written day loads back through LoadDayRecord and saves to the same
 * bytes again.
 */
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Clock.h"
#include "foundation/Cp932.h"
#include "meals/DayRecordFile.h"

using namespace meals;
using foundation::DateFromCivil;
using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

// Bytes of an earlier file, placed by putOld; finding them unchanged after a call proves the save
// wrote nothing.
constexpr char kOldContent[] = "old content\r\n";

// A day ready to be saved: weight, wake-up time and one food.
DayRecord dayOf(OleDate day, int wakeHour = 7, int wakeMinute = 0)
{
    DayRecord r;
    r.DayWeight = 64.0f;
    r.WakeTime = foundation::DayOf(day) + foundation::TimeFromHms(wakeHour, wakeMinute, 1);
    r.Slots[0].FoodName = "ご飯";
    r.Slots[0].Group = 9;
    r.Slots[0].Amount = "1";
    r.Slots[0].Nutrients[catalogue::kEnergy] = 80;
    // Dirty, with pending exercise text, so each test can see whether a save cleared them (a
    // write) or left them (a refusal).
    r.DayDirty = true;
    r.PendingExerciseText = "散歩,30,120,";
    return r;
}

// The shown day and "now" of a save, with the user interface it talks to.
class SaveDayRecordTest : public testing::Test {
protected:
    const OleDate today = DateFromYmd(2024, 5, 10);
    testsupport::TempFolder tmp;
    // The clock fixes which calendar day counts as today, so today + 1 is a future day and today -
    // 1 a past one.
    foundation::ManualClock clock{DateFromCivil({2024, 5, 10, 21, 0, 0})};
    testsupport::FakeDialogs dialogs;
    testsupport::FakeSpeech speech;

    SaveEnvironment environment(OleDate shown)
    {
        // 58.5 is the profile weight a record without weight takes (checked by the first-save
        // test), and version 1.0.0 matches the version passed to DayRecordBytes when the expected
        // bytes are built.
        return SaveEnvironment{tmp.path(), clock, shown, 58.5f, dialogs, speech, ProgramVersion{1, 0, 0}};
    }
    std::filesystem::path fileOf(OleDate day) { return tmp / DayFileName(day); }
    // A missing file reads as "<missing>", so a comparison fails with a readable value instead of
    // throwing on an empty optional.
    std::string contentOf(OleDate day) { return foundation::ReadFileBytes(fileOf(day)).value_or("<missing>"); }
    void putOld(OleDate day) { ASSERT_TRUE(foundation::WriteFileAtomically(fileOf(day), kOldContent)); }
    bool nothingSaidOrShown() const { return speech.spoken.empty() && dialogs.messages.empty(); }
};

}  // namespace

TEST_F(SaveDayRecordTest, WritesTheDayAndClearsThePendingState)
{
    DayRecord r = dayOf(today);
    // The expected bytes come from DayRecordBytes with the same version, so the file must be
    // exactly that serialisation of the record.
    ASSERT_EQ(SaveDayRecord(today, r, environment(today)), SaveOutcome::Written);
    EXPECT_EQ(contentOf(today), DayRecordBytes(r, {1, 0, 0}));
    EXPECT_FALSE(r.DayDirty);
    EXPECT_EQ(r.PendingExerciseText, "");
    EXPECT_TRUE(nothingSaidOrShown());
}

TEST_F(SaveDayRecordTest, DayAfterTodayIsRefusedAndTheFileUntouched)
{
    OleDate tomorrow = today + 1;
    putOld(tomorrow);
    DayRecord r = dayOf(tomorrow);
    r.DayWeight = 0;  // the first refusal wins: the weight stays 0
    // The future-day check runs before the weight check, so this save is refused and the profile
    // weight is not copied in.
    EXPECT_EQ(SaveDayRecord(tomorrow, r, environment(tomorrow)), SaveOutcome::RefusedFutureDay);
    EXPECT_EQ(speech.spoken, std::vector<std::string>{"明日以降は保存できません"});
    EXPECT_EQ(contentOf(tomorrow), kOldContent);
    EXPECT_FLOAT_EQ(r.DayWeight, 0);
    EXPECT_TRUE(r.DayDirty);
    EXPECT_EQ(r.PendingExerciseText, "散歩,30,120,");
}

TEST_F(SaveDayRecordTest, FirstSaveWithoutWeightTakesTheProfileWeightAndWritesNothing)
{
    OleDate day = today - 3;
    DayRecord r = dayOf(day);
    r.DayWeight = 0;
    // The first call only fills in the weight and writes nothing, so a second call is needed
    // before the day reaches disk.
    EXPECT_EQ(SaveDayRecord(day, r, environment(day)), SaveOutcome::WeightTakenFromProfile);
    EXPECT_FLOAT_EQ(r.DayWeight, 58.5f);
    EXPECT_FALSE(std::filesystem::exists(fileOf(day)));
    EXPECT_TRUE(nothingSaidOrShown());
    EXPECT_EQ(SaveDayRecord(day, r, environment(day)), SaveOutcome::Written);
    // The written head now carries 58.5 as its second comma-separated field.
    EXPECT_EQ(contentOf(day).substr(0, 7), "0,58.5,");
}

TEST_F(SaveDayRecordTest, DayWithoutWakeUpTimeIsRefused)
{
    OleDate day = today - 1;
    putOld(day);
    DayRecord r = dayOf(day);
    // A WakeTime of 0 counts as no wake-up time at all.
    r.WakeTime = 0;
    EXPECT_EQ(SaveDayRecord(day, r, environment(day)), SaveOutcome::RefusedNoWakeTime);
    EXPECT_EQ(speech.spoken, std::vector<std::string>{"起床時刻がないので保存できませんでした。"});
    EXPECT_EQ(contentOf(day), kOldContent);
}

TEST_F(SaveDayRecordTest, TodayWithWakeUpBeforeThreeIsRefusedWithAMessage)
{
    putOld(today);
    DayRecord r = dayOf(today, 2, 59);
    // Wake-up at 02:59:01 today is refused through a dialog, not through speech; 03:00:01 further
    // down is accepted.
    EXPECT_EQ(SaveDayRecord(today, r, environment(today)), SaveOutcome::RefusedSmallHours);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"0時から3時までは保存できません。"});
    EXPECT_TRUE(speech.spoken.empty());
    EXPECT_EQ(contentOf(today), kOldContent);

    r.WakeTime = today + foundation::TimeFromHms(3, 0, 1);
    EXPECT_EQ(SaveDayRecord(today, r, environment(today)), SaveOutcome::Written);
    EXPECT_NE(contentOf(today), kOldContent);
}

TEST_F(SaveDayRecordTest, AnEarlyWakeUpOnAPastDayIsSaved)
{
    OleDate day = today - 1;
    DayRecord r = dayOf(day, 0, 0);  // a day read without a wake-up field starts at midnight
    // The small-hours rule applies only to today, so a past day waking at midnight is written.
    EXPECT_EQ(SaveDayRecord(day, r, environment(day)), SaveOutcome::Written);
}

TEST_F(SaveDayRecordTest, ADateOtherThanTheShownDayIsRefused)
{
    OleDate day = today - 2;
    putOld(day);
    DayRecord r = dayOf(day);
    // The date passed in is two days back while the environment shows today, so the dates do not
    // match.
    EXPECT_EQ(SaveDayRecord(day, r, environment(today)), SaveOutcome::RefusedWrongDate);
    EXPECT_EQ(speech.spoken, std::vector<std::string>{"日付の指定に誤りがあります。"});
    EXPECT_EQ(contentOf(day), kOldContent);
}

TEST_F(SaveDayRecordTest, TheShownDayIsComparedByCalendarDay)
{
    OleDate day = today - 2;
    DayRecord r = dayOf(day);
    // Day fractions 0.75 and 0.25 are 18:00 and 06:00 of the same date, so the two still match.
    EXPECT_EQ(SaveDayRecord(day + 0.75, r, environment(day + 0.25)), SaveOutcome::Written);
}

TEST_F(SaveDayRecordTest, AFailedWriteSpeaksAndKeepsTheOldFile)
{
    OleDate day = today - 1;
    putOld(day);
    DayRecord r = dayOf(day);
    // A file size limit makes the write itself fail, for any user.
    struct rlimit saved {};
    // RLIMIT_FSIZE of 512 bytes makes a larger write fail; SIGXFSZ is ignored so the write returns
    // an error instead of the signal ending the process.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 512;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    SaveOutcome outcome = SaveDayRecord(day, r, environment(day));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the handler are restored before any EXPECT runs, so later tests and the test
    // output are not held to 512 bytes.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(outcome, SaveOutcome::WriteFailed);
    EXPECT_EQ(speech.spoken, std::vector<std::string>{"食事記録が書けません"});
    EXPECT_EQ(contentOf(day), kOldContent);
    EXPECT_TRUE(r.DayDirty);
    EXPECT_EQ(r.PendingExerciseText, "散歩,30,120,");
    // After the failed atomic write only the day file may remain; any other name is a temporary
    // file left behind.
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        EXPECT_EQ(entry.path().filename(), DayFileName(day)) << "left behind";
}

TEST_F(SaveDayRecordTest, AMissingDataFolderIsAFailedWrite)
{
    OleDate day = today - 1;
    DayRecord r = dayOf(day);
    SaveEnvironment env = environment(day);
    env.dataFolder = tmp / "no-such-folder";
    EXPECT_EQ(SaveDayRecord(day, r, env), SaveOutcome::WriteFailed);
    // The save must not create the missing folder on its way to failing.
    EXPECT_FALSE(std::filesystem::exists(env.dataFolder));
}

TEST_F(SaveDayRecordTest, SavedDayLoadsBackAndSavesToTheSameBytes)
{
    OleDate day = today - 1;
    DayRecord r = dayOf(day);
    // Diary text and two timeline points put those parts of the record into the round trip as
    // well.
    r.DiaryText = "よく眠れた";
    r.Points.resize(2);
    r.Points[0].Time = day + foundation::TimeFromHms(7, 0);
    r.Points[1].Time = day + foundation::TimeFromHms(7, 30);
    r.Points[1].Intake = 80;
    ASSERT_EQ(SaveDayRecord(day, r, environment(day)), SaveOutcome::Written);
    std::string first = contentOf(day);

    DayRecord again;
    ASSERT_TRUE(LoadDayRecord(day, tmp.path(), again));
    again.DayDirty = true;
    ASSERT_EQ(SaveDayRecord(day, again, environment(day)), SaveOutcome::Written);
    // Equal bytes show that loading and saving again loses nothing for these fields.
    EXPECT_EQ(contentOf(day), first);
}
