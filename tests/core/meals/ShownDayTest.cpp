/*
 * Tests ShownDay, which holds the day shown on screen: it loads that day's record, moves between
 * days, places foods and saves. Foods are placed through taps, drops, lifts, halving and cutter
 * answers, and saves come back as SaveOutcome values. The fixture builds a temporary program
 * folder with a data folder and one cereal food with its composition line. It also sets up a
 * profile that counts as read, a manual clock at 08:00 and fakes for dialogs, speech and the
 * status line. Slots are grouped 16 to a meal, so slot n belongs to meal n / 16; the tap, drop and
 * fill helpers all rely on that. A test first calls SetShownDate and then Load; changes mark the
 * day dirty, and Save, SaveIfDirty or RecomputeAndSave write it.
 */
#include "meals/ShownDay.h"

#include <gtest/gtest.h>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/Settings.h"
#include "nutrition/Portion.h"

using namespace meals;
using foundation::DateFromCivil;
using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

// Date only, with no time of day, so it equals the ShownDate values it is compared with.
OleDate Today() { return DateFromYmd(2024, 5, 10); }

// Rice of 160 kcal per 100 g: one portion (80 kcal) is 50 g.
constexpr char kRice[] = "ご飯,100,9,160,2.5,0.3,37.1,3,0.1,,0.02,0.01,,100,0.3,,29,,60,,";
// The group folder that holds the rice composition file; the portions built by rice() carry this
// group.
constexpr int kCereals = 9;

// A shown day on a temporary program folder with one food in the catalogue,
// a profile that has been read (height 160, 55 kg, 300 kcal of daily
// activity) and a clock at 10 May 2024 08:00.
class ShownDayTest : public testing::Test {
protected:
    testsupport::TempFolder tmp;
    foundation::Settings settings{tmp / "Nemlo.ini"};
    foundation::ManualClock clock{DateFromCivil({2024, 5, 10, 8, 0, 0})};
    testsupport::FakeDialogs dialogs;
    testsupport::FakeSpeech speech;
    testsupport::FakeStatusLine status;
    // The log also writes to the fake status line, so tests find the system error text of a failed
    // read or write in status.text.
    foundation::Log log{tmp / "log.txt", settings, clock, dialogs, &status};
    catalogue::FoodGroups groups{tmp / "Ico"};
    nutrition::ProfileState profile;
    // The ShownDay saves into tmp/data with program version 1.2.3, and uses the same clock and
    // fakes the tests inspect.
    ShownDay shown{groups, profile, {tmp / "data", clock, dialogs, speech, log, {1, 2, 3}}};

    ShownDayTest()
    {
        // The data folder must exist for any save to succeed.
        std::filesystem::create_directories(tmp / "data");
        std::filesystem::create_directories(groups.Folder(kCereals));
        // ComputePortion reads this composition file, so rice() fails without it.
        EXPECT_TRUE(foundation::WriteTextLines(groups.CompositionPath({kCereals, "ご飯"}), {kRice}));
        // A non-zero height marks the profile as read; one test sets it to 0 to show that nothing
        // is recomputed or saved.
        profile.profile.Height = 160;
        profile.profile.BodyWeight = 55;
        profile.energy.DailyActivityKcal = 300;
    }

    // A record on disk for `day`: wake-up at 06:30, the weight, and the slots given.
    void writeDay(OleDate day, float weight, const std::vector<std::pair<int, FoodSlot>>& slots = {})
    {
        DayRecord r;
        r.DayWeight = weight;
        // Wake-up at 06:30:01 on the given day, so saves of that day pass the wake-time checks.
        r.WakeTime = day + foundation::TimeFromHms(6, 30, 1);
        for (const auto& [n, s] : slots) r.Slots[static_cast<size_t>(n)] = s;
        ASSERT_TRUE(foundation::WriteFileAtomically(DayFilePath(tmp / "data", day), DayRecordBytes(r, {})));
    }
    DayRecord onDisk(OleDate day)
    {
        DayRecord r;
        // The result of LoadDayRecord is ignored, so a missing file gives a default record whose
        // slots are all free.
        LoadDayRecord(day, tmp / "data", r);
        return r;
    }
    std::string headField(OleDate day, int field)
    {
        const auto fields = ReadHeadFields(tmp / "data", day);
        // Returns the given comma field of the file's head, or "<no file>" when there is no file
        // to read.
        return fields ? (*fields)[static_cast<size_t>(field)] : "<no file>";
    }
    void showToday()
    {
        shown.SetShownDate(Today());
        shown.Load();
    }
    FoodSlot rice(const std::string& amount = "1")
    {
        return nutrition::ComputePortion(groups, "ご飯", kCereals, amount).slot;
    }
    void fillMeal(int meal)
    {
        // Meal m owns slots 16m to 16m + 15; meal 0 fills 0 to 15.
        for (int n = meal * 16; n < meal * 16 + 16; ++n) shown.Day().Slots[static_cast<size_t>(n)] = rice();
    }
};

}  // namespace

// ---- Loading, moving and saving -------------------------------------------------

TEST_F(ShownDayTest, LoadReadsTheRecordAndLeavesTheDayClean)
{
    writeDay(Today(), 61, {{3, rice()}});
    // A meal is set first, to show that Load resets CurrentMeal to -1.
    shown.CurrentMeal = 2;
    shown.SetShownDate(Today());
    EXPECT_EQ(shown.Load(), DayLoad::Read);
    EXPECT_EQ(shown.Slot(3).FoodName, "ご飯");
    EXPECT_FLOAT_EQ(shown.Day().DayWeight, 61);
    EXPECT_EQ(shown.CurrentMeal, -1);
    EXPECT_FALSE(shown.Dirty());
}

TEST_F(ShownDayTest, ADayWithoutRecordStartsEmpty)
{
    writeDay(Today(), 61, {{3, rice()}});
    showToday();
    // A point is added so the test can see that loading a day without a file clears the points.
    shown.Day().Points.push_back({});
    shown.SetShownDate(Today() - 1);
    EXPECT_EQ(shown.Load(), DayLoad::NoRecord);
    EXPECT_TRUE(shown.Slot(3).IsFree());
    EXPECT_TRUE(shown.Day().Points.empty());
    EXPECT_EQ(shown.Day().DayTotals[catalogue::kEnergy], 0);
    EXPECT_FALSE(shown.Dirty());
}

TEST_F(ShownDayTest, MovingToAnotherDaySavesTheChangesFirst)
{
    writeDay(Today(), 61);
    writeDay(Today() - 1, 62, {{0, rice()}});
    showToday();
    shown.CurrentFood = rice();
    ASSERT_EQ(shown.PlaceTappedFood(), 0);  // 08:00: breakfast

    // MoveDay saves the dirty day before it loads the other one, so today's file gets the rice
    // before yesterday, weighing 62, is shown.
    ASSERT_TRUE(shown.MoveDay(-1));
    EXPECT_EQ(shown.ShownDate(), Today() - 1);
    EXPECT_EQ(onDisk(Today()).Slots[0].FoodName, "ご飯");
    EXPECT_FLOAT_EQ(shown.Day().DayWeight, 62);
    EXPECT_FALSE(shown.Dirty());

    ASSERT_TRUE(shown.MoveDay(1));
    EXPECT_EQ(shown.ShownDate(), Today());
    EXPECT_FALSE(shown.MoveDay(1));  // never past today
    EXPECT_EQ(shown.ShownDate(), Today());
}

TEST_F(ShownDayTest, GoingToADayDropsTheTimeOfDay)
{
    // 0.75 is 18:00, which GoToDay drops to the date.
    shown.GoToDay(Today() - 3 + 0.75);
    EXPECT_EQ(shown.ShownDate(), Today() - 3);
}

TEST_F(ShownDayTest, SaveWritesTheHeadLinesPlanValue)
{
    writeDay(Today(), 61);
    showToday();
    ASSERT_EQ(shown.Save(), SaveOutcome::Written);
    // The head gets 300 from the profile's DailyActivityKcal.
    EXPECT_EQ(headField(Today(), kHeadDailyActivity), "300");
}

TEST_F(ShownDayTest, ADayWithoutWeightIsWrittenWithTheProfilesWeight)
{
    writeDay(Today(), 0);
    showToday();
    shown.CurrentFood = rice();
    shown.PlaceTappedFood();
    // Save reports Written in one call, even though the day on disk had weight 0; the profile's 55
    // is what gets written.
    EXPECT_EQ(shown.Save(), SaveOutcome::Written);
    const DayRecord saved = onDisk(Today());
    EXPECT_FLOAT_EQ(saved.DayWeight, 55);
    EXPECT_EQ(saved.Slots[0].FoodName, "ご飯");
}

TEST_F(ShownDayTest, ARefusedSaveStillLeavesTheDayClean)
{
    shown.SetShownDate(Today() + 1);
    shown.Load();
    shown.MarkDirty();
    // The refusal still clears the dirty flag, so SaveIfDirty returns nullopt next time instead of
    // refusing again.
    EXPECT_EQ(shown.SaveIfDirty(), SaveOutcome::RefusedFutureDay);
    EXPECT_FALSE(shown.Dirty());
    EXPECT_EQ(shown.SaveIfDirty(), std::nullopt);  // nothing more to save
    EXPECT_FALSE(std::filesystem::exists(DayFilePath(tmp / "data", Today() + 1)));
}

TEST_F(ShownDayTest, NothingIsRecomputedOrSavedBeforeAProfileIsRead)
{
    writeDay(Today(), 61);
    showToday();
    shown.Day().Slots[0] = rice();
    shown.MarkDirty();
    profile.profile.Height = 0;
    // With height 0 nothing is recomputed or saved, and the day stays dirty for a later attempt.
    EXPECT_FALSE(shown.RecomputeAndSave());
    EXPECT_TRUE(shown.Dirty());
    EXPECT_TRUE(onDisk(Today()).Slots[0].IsFree());

    profile.profile.Height = 160;
    EXPECT_TRUE(shown.RecomputeAndSave());
    // One portion of rice is 80 kcal, so the totals hold 80 after the profile is read again.
    EXPECT_FLOAT_EQ(shown.Day().DayTotals[catalogue::kEnergy], 80);
    EXPECT_EQ(onDisk(Today()).Slots[0].FoodName, "ご飯");
}

// ---- Taps and drops --------------------------------------------------------------

TEST_F(ShownDayTest, ATapGoesToTheFirstFreeSlotOfTheMealOfTheHour)
{
    // Slot 16 is taken, and 12:30 falls in meal 1, so the tap goes to its first free slot, 17.
    writeDay(Today(), 61, {{16, rice()}});
    showToday();
    shown.CurrentFood = rice();
    clock.Set(DateFromCivil({2024, 5, 10, 12, 30, 0}));
    EXPECT_EQ(shown.PlaceTappedFood(), 17);
    EXPECT_EQ(shown.LastSlot, 17);
    EXPECT_EQ(shown.SelectedSlot, 17);
    EXPECT_EQ(shown.CurrentMeal, 1);
    EXPECT_TRUE(shown.AfterDrag);
    EXPECT_TRUE(shown.Dirty());

    shown.TargetMeal = 3;  // a meal chosen on the sheet wins over the hour
    // TargetMeal holds the meal plus one, so 3 selects meal 2, whose first slot is 32.
    EXPECT_EQ(shown.PlaceTappedFood(), 32);
    shown.TargetMeal = 0;
    // With TargetMeal 0 the tap places nothing at this hour.
    EXPECT_EQ(shown.PlaceTappedFood(), std::nullopt);
}

TEST_F(ShownDayTest, ATapOnAFullMealReplacesItsLastSlot)
{
    showToday();
    fillMeal(0);
    shown.CurrentFood = rice("0.5");
    // All 16 breakfast slots are full, so slot 15 is overwritten with the half portion.
    EXPECT_EQ(shown.PlaceTappedFood(), 15);
    EXPECT_EQ(shown.Slot(15).Amount, "0.5");
}

TEST_F(ShownDayTest, TapsThatPlaceNothing)
{
    showToday();
    // Nothing is spoken when there is no food; a group of -1 is spoken about, and a future day is
    // shown as a dialog that leaves the day clean.
    EXPECT_EQ(shown.PlaceTappedFood(), std::nullopt);  // no food
    EXPECT_TRUE(speech.spoken.empty());

    shown.CurrentFood = rice();
    shown.CurrentFood.Group = -1;
    EXPECT_EQ(shown.PlaceTappedFood(), std::nullopt);
    EXPECT_EQ(speech.spoken, std::vector<std::string>{"エラー。食品群番号が-1です"});

    shown.CurrentFood = rice();
    shown.SetShownDate(Today() + 1);
    EXPECT_EQ(shown.PlaceTappedFood(), std::nullopt);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"明日以降の食事記録は保存できません。"});
    EXPECT_FALSE(shown.Dirty());
}

TEST_F(ShownDayTest, ADropPlacesTheFoodAndTargetsItsMeal)
{
    showToday();
    shown.CurrentFood = rice();
    // Slot 20 lies in meal 1, so TargetMeal becomes 2 and the next tap lands in that meal.
    const ShownDay::Drop drop = shown.DropOnSlot(20);
    EXPECT_TRUE(drop.placed);
    EXPECT_TRUE(drop.announceAdvice);
    EXPECT_EQ(shown.Slot(20).FoodName, "ご飯");
    EXPECT_EQ(shown.TargetMeal, 2);  // lunch + 1: the next tap goes to lunch
    EXPECT_EQ(shown.SelectedSlot, 20);
    EXPECT_EQ(shown.LastSlot, 20);
    EXPECT_TRUE(shown.AfterDrag);
    EXPECT_TRUE(shown.Dirty());
    // A drop on index 48 places nothing.
    EXPECT_FALSE(shown.DropOnSlot(48).placed);
}

TEST_F(ShownDayTest, DropsThatAreRefusedOrWarned)
{
    showToday();
    EXPECT_FALSE(shown.DropOnSlot(0).placed);
    shown.CurrentFood = rice();
    shown.CurrentFood.Group = -1;
    EXPECT_FALSE(shown.DropOnSlot(0).placed);
    // An empty food and a group of -1 each speak their own message, in the order of the drops.
    EXPECT_EQ(speech.spoken, (std::vector<std::string>{"食品名がありません", "食品群がマイナス１になっています"}));

    // A past day without a wake-up time asks for it, and the food stays.
    shown.CurrentFood = rice();
    // A past day is loaded and its wake-up time removed to reach the branch that asks for it.
    shown.SetShownDate(Today() - 2);
    shown.Load();
    shown.Day().WakeTime = 0;
    ShownDay::Drop drop = shown.DropOnSlot(1);
    // The food is placed, but the advice is held back and a dialog asks for the wake-up time.
    EXPECT_TRUE(drop.placed);
    EXPECT_FALSE(drop.announceAdvice);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("の起床時刻を入力してください。"), std::string::npos);

    // A day after today is told once per run.
    shown.SetShownDate(Today() + 1);
    // Two drops on a future day add only one dialog, the second message overall, after the wake-up
    // prompt.
    EXPECT_FALSE(shown.DropOnSlot(2).announceAdvice);
    EXPECT_TRUE(shown.DropOnSlot(3).placed);
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1], "明日以降の食事記録は保存できません。");
}

TEST_F(ShownDayTest, PressingAndLiftingASlot)
{
    showToday();
    // 100 g of rice at 160 kcal per 100 g, which SelectSlot then copies into CurrentFood.
    shown.Day().Slots[5] = rice("100g");
    // A free slot cannot be selected; selecting a full slot does not dirty the day.
    EXPECT_FALSE(shown.SelectSlot(6));
    ASSERT_TRUE(shown.SelectSlot(5));
    EXPECT_EQ(shown.SelectedSlot, 5);
    EXPECT_EQ(shown.LastSlot, 5);
    EXPECT_FLOAT_EQ(shown.CurrentFood.Nutrients[catalogue::kEnergy], 160);
    EXPECT_FALSE(shown.Dirty());

    // A lift in both modes dirties the day; a second move from the now free slot is refused.
    ASSERT_TRUE(shown.LiftSlot(5, true));  // a copy leaves the food where it is
    EXPECT_FALSE(shown.Slot(5).IsFree());
    EXPECT_TRUE(shown.Dirty());
    ASSERT_TRUE(shown.LiftSlot(5, false));  // a move frees its slot at once
    EXPECT_TRUE(shown.Slot(5).IsFree());
    EXPECT_EQ(shown.CurrentFood.Amount, "100g");
    EXPECT_FALSE(shown.LiftSlot(5, false));
}

// ---- The day keys and the cutter -----------------------------------------------------

TEST_F(ShownDayTest, DeleteFreesTheLastSlot)
{
    showToday();
    // Nothing has been placed yet, so there is no last slot to free.
    EXPECT_FALSE(shown.RemoveLastSlot());
    shown.CurrentFood = rice();
    const int n = shown.PlaceTappedFood().value();
    // The dirty flag is cleared so the test can see that the removal sets it again.
    shown.ClearDirty();
    EXPECT_TRUE(shown.RemoveLastSlot());
    EXPECT_TRUE(shown.Slot(n).IsFree());
    EXPECT_TRUE(shown.Dirty());
    // The first removal clears the last slot, so a second one finds nothing to free.
    EXPECT_FALSE(shown.RemoveLastSlot());
}

TEST_F(ShownDayTest, HalvingKeepsHalfAPortionAsWholeGrams)
{
    showToday();
    shown.CurrentFood = rice();
    shown.PlaceTappedFood();
    shown.ClearDirty();
    // One portion is 50 g, so half is 25 g and the energy goes from 80 to 40 kcal.
    EXPECT_EQ(shown.HalveSelectedSlot(), 0);
    EXPECT_EQ(shown.Slot(0).Amount, "25g");
    EXPECT_FLOAT_EQ(shown.Slot(0).Nutrients[catalogue::kEnergy], 40);
    EXPECT_FALSE(shown.AfterDrag);
    EXPECT_TRUE(shown.Dirty());

    shown.SelectedSlot = 9;  // free
    shown.AfterDrag = true;
    // A free selected slot is not halved, but AfterDrag is still cleared.
    EXPECT_EQ(shown.HalveSelectedSlot(), std::nullopt);
    EXPECT_FALSE(shown.AfterDrag);
}

TEST_F(ShownDayTest, CutterAnswersChangeTheSlotOfIcoNo)
{
    showToday();
    shown.Day().Slots[7] = rice();
    shown.icoNo = 7;

    // The cutter acts on the slot numbered by icoNo, and the result is also copied into
    // CurrentFood.
    ShownDay::Cut cut = shown.ApplyCut(CutGrams(100));
    EXPECT_EQ(cut.slot, 7);
    EXPECT_FALSE(cut.removed);
    EXPECT_EQ(shown.Slot(7).Amount, "100g");
    EXPECT_FLOAT_EQ(shown.Slot(7).Nutrients[catalogue::kEnergy], 160);
    EXPECT_EQ(shown.CurrentFood, shown.Slot(7));
    EXPECT_TRUE(shown.Dirty());

    shown.ApplyCut(CutActionOf("大匙"));
    EXPECT_EQ(shown.Slot(7).Amount, "-15");
    // The amount "-15" gives 24 kcal, the energy of 15 g at 160 kcal per 100 g.
    EXPECT_FLOAT_EQ(shown.Slot(7).Nutrients[catalogue::kEnergy], 24);

    shown.ClearDirty();
    EXPECT_EQ(shown.ApplyCut({}).slot, 7);  // closed without a choice: recomputed, marked
    EXPECT_EQ(shown.Slot(7).Amount, "-15");
    EXPECT_TRUE(shown.Dirty());

    cut = shown.ApplyCut(CutActionOf("削除"));
    EXPECT_TRUE(cut.removed);
    EXPECT_TRUE(shown.Slot(7).IsFree());
    // Deleting through the cutter frees the slot and empties CurrentFood as well.
    EXPECT_EQ(shown.CurrentFood.FoodName, "");

    shown.ClearDirty();
    EXPECT_EQ(shown.ApplyCut(CutGrams(5)).slot, -1);  // icoNo is free now
    EXPECT_FALSE(shown.Dirty());
}

// ---- The timeline saves through the same path -------------------------------------

TEST_F(ShownDayTest, TimelineBookingsSaveThroughTheSamePath)
{
    writeDay(Today(), 0);  // no weight yet
    showToday();
    shown.Day().Points.push_back({});
    // A point at the wake-up time gives RemoveLastPoint something to remove, and that removal
    // makes it save the day.
    shown.Day().Points.back().Time = shown.Day().WakeTime;
    analyzer::TimelineEnvironment env = shown.TimelineEnvironment();
    // The status line is set on the environment so that any logging during the save has a place to
    // go.
    env.status = &status;
    analyzer::RemoveLastPoint(shown.Day(), env);
    const DayRecord saved = onDisk(Today());
    // The day had weight 0, so the profile's 55 on disk shows the save went on after the weight
    // was filled in.
    EXPECT_FLOAT_EQ(saved.DayWeight, 55);  // written on the second attempt
    EXPECT_EQ(headField(Today(), kHeadDailyActivity), "300");
}

// ---- A day file that cannot be read, or written ------------------------------------

TEST_F(ShownDayTest, AnUnreadableDayIsShownAsAnErrorAndNeverSavedOver)
{
    writeDay(Today(), 61, {{3, rice()}});
    // The bytes written before the fault, compared again after each refused save.
    const std::string before = foundation::ReadFileBytes(DayFilePath(tmp / "data", Today())).value();
    {
        // The read fails after the file was opened: the bytes read so far
        // must not pass for the day.
        foundation::FileFaults faults({{foundation::FileCall::Read, DayFileName(Today()), EIO}});
        // FileFaults makes each read of this file fail with EIO for as long as the block runs.
        shown.SetShownDate(Today());
        EXPECT_EQ(shown.Load(), DayLoad::Unreadable);
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("の食事記録が読めません。"), std::string::npos) << dialogs.messages[0];
    EXPECT_NE(status.text.find("Input/output error"), std::string::npos) << status.text;  // the log's line

    shown.CurrentFood = rice();
    // The food is still placed in memory; only saving to the unread day is refused.
    ASSERT_TRUE(shown.PlaceTappedFood());
    EXPECT_EQ(shown.SaveIfDirty(), SaveOutcome::RefusedUnreadDay);
    EXPECT_EQ(shown.Save(), SaveOutcome::RefusedUnreadDay);
    EXPECT_EQ(speech.spoken.back(), "読めなかった食事記録には保存しません");
    // The file still holds the bytes from before, so the partly read day was never written over
    // it.
    EXPECT_EQ(foundation::ReadFileBytes(DayFilePath(tmp / "data", Today())), before);

    // Read again without the fault, the day is the real one and saves again.
    EXPECT_EQ(shown.Load(), DayLoad::Read);
    // With the fault gone the real day loads, and saving is allowed again.
    EXPECT_EQ(shown.Slot(3).FoodName, "ご飯");
    EXPECT_EQ(shown.Save(), SaveOutcome::Written);
}

TEST_F(ShownDayTest, ADayFileThatIsAFolderIsAnError)
{
    // A folder in the place of the day file makes Load report Unreadable.
    std::filesystem::create_directory(tmp / "data" / DayFileName(Today()));
    shown.SetShownDate(Today());
    EXPECT_EQ(shown.Load(), DayLoad::Unreadable);
    shown.MarkDirty();
    EXPECT_EQ(shown.SaveIfDirty(), SaveOutcome::RefusedUnreadDay);
    // The refused save leaves the folder where it was.
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "data" / DayFileName(Today())));
}

TEST_F(ShownDayTest, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    writeDay(Today(), 61, {{3, rice()}});
    const std::string before = foundation::ReadFileBytes(DayFilePath(tmp / "data", Today())).value();
    showToday();
    shown.CurrentFood = rice("0.5");
    shown.PlaceTappedFood();
    // Each of the four file calls of an atomic write fails in turn with ENOSPC; every failure must
    // report WriteFailed, speak, log the system text and keep the old file.
    for (auto call : {foundation::FileCall::Open, foundation::FileCall::Write, foundation::FileCall::Sync,
                      foundation::FileCall::Rename}) {
        speech.spoken.clear();
        status.text.clear();
        {
            foundation::FileFaults faults({{call, DayFileName(Today()), ENOSPC}});
            EXPECT_EQ(shown.Save(), SaveOutcome::WriteFailed);
        }
        EXPECT_EQ(speech.spoken, std::vector<std::string>{"食事記録が書けません"});
        EXPECT_NE(status.text.find("No space left on device"), std::string::npos) << status.text;
        EXPECT_EQ(foundation::ReadFileBytes(DayFilePath(tmp / "data", Today())), before);
    }
    // Once no fault is left, the same dirty day saves normally.
    EXPECT_EQ(shown.Save(), SaveOutcome::Written);
    EXPECT_EQ(onDisk(Today()).Slots[0].FoodName, "ご飯");
}

TEST_F(ShownDayTest, AFoodWhoseNameADayFileCannotHoldIsNotPlaced)
{
    showToday();
    shown.CurrentFood = rice();
    // A comma inside the name cannot be held by a comma-separated day file.
    shown.CurrentFood.FoodName = "ご飯,大盛";
    EXPECT_EQ(shown.PlaceTappedFood(), std::nullopt);
    EXPECT_FALSE(shown.DropOnSlot(5).placed);
    EXPECT_TRUE(shown.Slot(5).IsFree());
    EXPECT_FALSE(shown.Dirty());
    // The refused tap and the refused drop each show a dialog naming the food.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_NE(dialogs.messages[0].find("「ご飯,大盛」"), std::string::npos);
}

// ---- Undo and redo ------------------------------------------------------------------

TEST_F(ShownDayTest, UndoAndRedoOfADropACutAndAMoveEachSavedLikeAnyChange)
{
    // Each RecomputeAndSave below both saves and commits the change as one undo step.
    writeDay(Today(), 55);
    showToday();
    EXPECT_FALSE(shown.CanUndo());
    shown.CurrentFood = rice();
    shown.DropOnSlot(3);
    shown.RecomputeAndSave();
    shown.icoNo = 3;
    shown.ApplyCut(CutGrams(100));
    shown.RecomputeAndSave();
    // A move: lifted and dropped inside one change.
    shown.BeginChange();
    // BeginChange and EndChange make the lift and the drop a single step, even though each is
    // saved in between.
    shown.LiftSlot(3, false);
    shown.RecomputeAndSave();
    shown.DropOnSlot(40);
    shown.RecomputeAndSave();
    shown.EndChange();
    // On disk the amount keeps the blank that follows ", " in the day file.
    EXPECT_EQ(onDisk(Today()).Slots[40].Amount, " 100g");

    // Undo dirties the day without saving it, so every undo is followed by RecomputeAndSave.
    ASSERT_TRUE(shown.Undo());  // the move
    EXPECT_TRUE(shown.Dirty());
    shown.RecomputeAndSave();
    EXPECT_EQ(onDisk(Today()).Slots[3].Amount, " 100g");
    EXPECT_TRUE(onDisk(Today()).Slots[40].IsFree());
    ASSERT_TRUE(shown.Undo());  // the cut
    shown.RecomputeAndSave();
    // The cut is undone, bringing back the original amount "1" behind the file's blank.
    EXPECT_EQ(onDisk(Today()).Slots[3].Amount, " 1");
    ASSERT_TRUE(shown.Undo());  // the drop
    shown.RecomputeAndSave();
    EXPECT_TRUE(onDisk(Today()).Slots[3].IsFree());
    // The drop was the first step, so nothing is left to undo.
    EXPECT_FALSE(shown.Undo());

    ASSERT_TRUE(shown.Redo());
    ASSERT_TRUE(shown.Redo());
    shown.RecomputeAndSave();
    EXPECT_EQ(onDisk(Today()).Slots[3].Amount, " 100g");
    // Two redos restore the drop and the cut; the move can still be redone.
    EXPECT_TRUE(shown.CanRedo());
}

TEST_F(ShownDayTest, LoadingADayForgetsItsSteps)
{
    showToday();
    shown.CurrentFood = rice();
    shown.DropOnSlot(3);
    shown.RecomputeAndSave();
    EXPECT_TRUE(shown.CanUndo());
    shown.MoveDay(-1);
    // Loading another day starts its history afresh, so the drop on today can no longer be undone.
    EXPECT_FALSE(shown.CanUndo());
    EXPECT_FALSE(shown.Undo());
}
