/*
 * Tests the day's timeline of intake and exercise points. It covers what stays pending between the
 * slots' food and the booked points, and how InsertDA books food at a moment: merging, inserting
 * in time order, and moving moments from before the wake-up. It also covers how InsertExw books an
 * exercise with its start and end, the refusals for a missing wake-up or weight, and removing the
 * last point. The space-bar and click paths are checked for their order of redraw, event
 * processing, tray and speech. The fixture holds a clock fixed at 07:40:25, a log, fake dialogs
 * and a fake status line; its environment hooks append to one event list, and its save hook writes
 * the day so tests can read the saved lines.
 */
#include "analyzer/Timeline.h"

#include <gtest/gtest.h>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "foundation/Settings.h"
#include "meals/DayRecordFile.h"

using namespace analyzer;
using foundation::DateFromCivil;
using foundation::DateFromYmd;
using foundation::OleDate;
using meals::AnalyzerPoint;

namespace {

// A function, not a constant: a date built during static initialisation
// could run before the date library's own constants are set.
OleDate Today() { return DateFromYmd(2024, 5, 10); }

// Seconds are kept here, so tests can check that points drop them.
OleDate at(int hour, int minute, int second = 0, OleDate day = Today())
{
    return day + foundation::TimeFromHms(hour, minute, second);
}

// Speech that writes into the same list as the window hooks, so that tests
// can check the order of redraw, events, tray and speech.
class OrderedSpeech final : public foundation::Speech {
public:
    explicit OrderedSpeech(std::vector<std::string>& events) : m_events(events) {}
    void SpeakText(const std::string& phrase) override { m_events.push_back("speak " + phrase); }

private:
    // Refers to the fixture's list rather than copying it, so speech lines and hook names
    // interleave in one order.
    std::vector<std::string>& m_events;
};

class TimelineTest : public testing::Test {
protected:
    testsupport::TempFolder tmp;
    foundation::Settings settings{tmp / "Nemlo.ini"};
    foundation::ManualClock clock{at(7, 40, 25)};
    testsupport::FakeDialogs dialogs;
    testsupport::FakeStatusLine status;
    std::vector<std::string> events;
    // Members are built in declaration order, and each of these takes references to members
    // declared above it.
    OrderedSpeech speech{events};
    foundation::Log log{tmp / "log.txt", settings, clock, dialogs, &status};
    meals::DayRecord day;

    TimelineTest()
    {
        day.DayWeight = 64;
        day.WakeTime = at(7, 0, 1);  // as read from a head line: 07:00 and one second
    }

    TimelineEnvironment env(OleDate shown = Today())
    {
        // Each hook records its name, so tests can check which ran and in what order. saveShownDay
        // writes the shown day's file.
        return TimelineEnvironment{.shownDate = shown,
                                   .clock = clock,
                                   .profileBodyWeight = 58.5f,
                                   .log = log,
                                   .dialogs = dialogs,
                                   .speech = speech,
                                   .status = &status,
                                   .saveShownDay = [this, shown] { save(shown); },
                                   .dispAllx = [this] { events.push_back("DispAllx"); },
                                   .processEvents = [this] { events.push_back("events"); },
                                   .closeDayFoodTray = [this] { events.push_back("tray"); }};
    }

    // Puts a food on the first free slot of the meal.
    void place(int meal, float kcal, float carbs = 0, float fibre = 0)
    {
        // If all sixteen slots of the meal are taken, nothing is placed.
        for (int n = meal * 16; n < meal * 16 + 16; ++n) {
            meals::FoodSlot& s = day.Slots[n];
            if (!s.IsFree()) continue;
            s.FoodName = "food" + std::to_string(n);
            s.Amount = "1";
            s.Nutrients[catalogue::kEnergy] = kcal;
            s.Nutrients[catalogue::kCarbohydrate] = carbs;
            s.Nutrients[catalogue::kFibre] = fibre;
            return;
        }
    }

    // The save hook: the day written by the record file's writer.
    void save(OleDate shown)
    {
        // Uses the same profile weight of 58.5 as the environment.
        const meals::SaveEnvironment environment{tmp.path(), clock, shown, 58.5f, dialogs, speech, {}};
        meals::SaveDayRecord(shown, day, environment);
    }

    // Booking the wake-up moment makes the first point.
    void wakeUp() { InsertDA(day, day.WakeTime, env()); }

    AnalyzerPoint point(int hour, int minute, float intake = 0, float exw = 0, const std::string& text = {})
    {
        AnalyzerPoint p;
        p.Time = at(hour, minute);
        p.Intake = intake;
        p.Exw = exw;
        p.ExerciseText = text;
        return p;
    }

    std::vector<std::string> logTexts()
    {
        std::vector<std::string> texts;
        for (const std::string& line : foundation::ReadTextLines(tmp / "log.txt").value_or(std::vector<std::string>{}))
            texts.push_back(line.substr(20));  // after "yyyy/MM/dd HH:mm:ss "
        return texts;
    }

    std::vector<std::string> savedLines()
    {
        // Empty when no day file has been written, which tests use to see that nothing was saved.
        return foundation::ReadTextLines(tmp / meals::DayFileName(Today())).value_or(std::vector<std::string>{});
    }
};

void expectPoint(const AnalyzerPoint& p, OleDate time, float intake, float netCarbs, int box = 0, float exw = 0)
{
    // Times are compared to the minute, and the stored seconds must be 0.
    EXPECT_TRUE(foundation::SameMinute(p.Time, time)) << foundation::FormatDate(p.Time, "hh:mm:ss");
    EXPECT_EQ(foundation::CivilOf(p.Time).second, 0) << "seconds kept";
    EXPECT_FLOAT_EQ(p.Intake, intake);
    EXPECT_FLOAT_EQ(p.NetCarbs, netCarbs);
    EXPECT_EQ(p.Box, box);
    EXPECT_FLOAT_EQ(p.Exw, exw);
}

}  // namespace

// ---- Derived values -------------------------------------------------------

TEST_F(TimelineTest, PendingIsTheFoodNotYetBookedRoundedHalfToEven)
{
    // Pending is the placed food minus what the points have booked, for energy and for net
    // carbohydrate (carbohydrate minus fibre).
    place(0, 300.5f, 40, 2);
    place(1, 150, 22.5f, 0);
    day.Points.push_back(point(7, 0, 100));
    day.Points.back().NetCarbs = 10;
    Pending p = ComputePending(day);
    EXPECT_EQ(p.Kcal, 350);      // 450.5 − 100 rounds to the even 350
    EXPECT_EQ(p.NetCarbs, 50);   // 62.5 − 2 − 10 = 50.5 rounds to the even 50
}

TEST_F(TimelineTest, FoodRemovedAfterBookingLeavesNothingPending)
{
    // The 500 booked exceeds the 450 placed, yet pending is 0 rather than −50; carbohydrate works
    // the same way.
    place(0, 450, 60);
    day.Points.push_back(point(7, 40, 500));
    day.Points.back().NetCarbs = 70;
    Pending p = ComputePending(day);
    EXPECT_EQ(p.Kcal, 0);
    EXPECT_EQ(p.NetCarbs, 0);
}

TEST_F(TimelineTest, LatestBoxIsTheMealOfTheLastOccupiedSlot)
{
    // An empty day counts as box 0. Slot 47 is the last slot of meal 2, and 47 / 16 = 2.
    EXPECT_EQ(LatestBox(day), 0);
    place(1, 100);
    EXPECT_EQ(LatestBox(day), 1);
    day.Slots[47].FoodName = "x";
    EXPECT_EQ(LatestBox(day), 2);
}

TEST_F(TimelineTest, ExerciseTotalCountsOnlyPositiveExercise)
{
    day.Points = {point(7, 0, 0, 120), point(8, 0, 0, -50), point(9, 0, 0, 30.5f)};
    // −50 is left out: 120 + 30.5 = 150.5, which is also stored in day.ExerciseTotal.
    EXPECT_FLOAT_EQ(ComputeExerciseTotal(day), 150.5f);
    EXPECT_FLOAT_EQ(day.ExerciseTotal, 150.5f);
}

TEST(ExerciseEnergyOf, IsTheThirdField)
{
    // A leading space and text after the number are tolerated, and a missing third field gives 0.
    EXPECT_EQ(ExerciseEnergyOf("散歩,30,120,"), 120);
    EXPECT_EQ(ExerciseEnergyOf("散歩,30, 95.5kcal,"), 95.5);
    EXPECT_EQ(ExerciseEnergyOf(""), 0);
    EXPECT_EQ(ExerciseEnergyOf("散歩,30"), 0);
}

// ---- Booking in time order ------------------------------------------------

TEST_F(TimelineTest, TheWakeUpMakesTheFirstPointAndLeavesFoodPending)
{
    place(0, 450, 60);
    // The wake-up at 07:00:01 becomes a point at 07:00 with nothing booked, so the food already
    // placed stays pending.
    wakeUp();
    ASSERT_EQ(day.Points.size(), 1u);
    expectPoint(day.Points[0], at(7, 0), 0, 0);
    EXPECT_TRUE(day.Points[0].ExerciseText.empty());
    EXPECT_EQ(ComputePending(day).Kcal, 450);
    EXPECT_TRUE(day.DayDirty);
}

TEST_F(TimelineTest, BreakfastBookedAt0740IsANewPoint)
{
    wakeUp();
    place(0, 450, 60);
    // RecordNow books the clock's 07:40:25. The point keeps only the minute, while LatestTime
    // keeps the seconds.
    RecordNow(day, env());
    ASSERT_EQ(day.Points.size(), 2u);
    expectPoint(day.Points[1], at(7, 40), 450, 60);
    EXPECT_EQ(day.LatestTime, at(7, 40, 25));
    EXPECT_EQ(ComputePending(day).Kcal, 0);
}

TEST_F(TimelineTest, AThirdBookingIsANewPointAndTheFourthMergesWithinTenMinutes)
{
    wakeUp();
    place(0, 450, 60);
    // 07:45 is only 5 minutes after 07:40 but still makes a new point.
    InsertDA(day, at(7, 40), env());
    place(0, 60, 5);  // yoghurt
    InsertDA(day, at(7, 45), env());
    ASSERT_EQ(day.Points.size(), 3u);  // two points before: no merge
    expectPoint(day.Points[2], at(7, 45), 60, 5);

    place(0, 30, 4);
    // With three points, 07:50 merges into the 07:45 point. Its time moves to 07:50 and the intake
    // adds up: 60 + 30 kcal and 5 + 4 g.
    InsertDA(day, at(7, 50), env());
    ASSERT_EQ(day.Points.size(), 3u);
    expectPoint(day.Points[2], at(7, 50), 90, 9);
}

TEST_F(TimelineTest, TenMinutesAfterTheLastPointMergesElevenMakesANewPoint)
{
    wakeUp();
    place(0, 100);
    InsertDA(day, at(7, 30), env());
    place(0, 100);
    InsertDA(day, at(7, 40), env());
    place(1, 100);
    // The merged point takes box 1, the meal of the last occupied slot.
    InsertDA(day, at(7, 50), env());  // 10 minutes
    ASSERT_EQ(day.Points.size(), 3u);
    expectPoint(day.Points[2], at(7, 50), 200, 0, 1);

    place(1, 100);
    // 07:50 to 08:01 is 11 minutes counted by minutes alone, so even 08:01:59 makes a new point.
    InsertDA(day, at(8, 1, 59), env());  // 11 minutes; the seconds do not count
    ASSERT_EQ(day.Points.size(), 4u);
    expectPoint(day.Points[3], at(8, 1), 100, 0, 1);
}

TEST_F(TimelineTest, APointWithExerciseIsNeverMergedInto)
{
    day.Points = {point(7, 0), point(7, 30, 100), point(8, 0, 0, 120, "散歩,30,120,")};
    place(0, 50);
    place(0, 100);
    // 150 placed minus 100 booked leaves 50 pending. The last point holds exercise, so 08:05 makes
    // a new point although it is within 10 minutes.
    InsertDA(day, at(8, 5), env());
    ASSERT_EQ(day.Points.size(), 4u);
    expectPoint(day.Points[3], at(8, 5), 50, 0);
}

TEST_F(TimelineTest, ABookingBeforeTheLastPointIsInsertedInTimeOrder)
{
    day.Points = {point(7, 0), point(8, 0, 300), point(12, 0, 500)};
    day.Points[1].Box = 0;
    day.Points[2].Box = 1;
    day.Points[2].Gene = 3;
    day.Points[2].Liver = 4;
    day.Points[2].Muscle = 5;
    place(0, 300);
    place(1, 500);
    place(2, 120, 15, 3);  // pending: 120 kcal, 12 g
    // Pending is 920 − 800 = 120 kcal and 15 − 3 = 12 g. 10:30 comes before the last point, so the
    // new point goes in at index 2 and the 12:00 point moves to index 3.
    InsertDA(day, at(10, 30, 40), env());
    ASSERT_EQ(day.Points.size(), 4u);
    expectPoint(day.Points[2], at(10, 30), 120, 12, 0);  // Box of the 08:00 point before it
    EXPECT_FLOAT_EQ(day.Points[2].Gene, 3);              // from the point that was at its place
    EXPECT_FLOAT_EQ(day.Points[2].Liver, 4);
    // Muscle is not copied and starts at 0.
    EXPECT_FLOAT_EQ(day.Points[2].Muscle, 0);
    expectPoint(day.Points[3], at(12, 0), 500, 0, 1);
    EXPECT_TRUE(day.DayDirty);
}

TEST_F(TimelineTest, ABookingInTheLastPointsMinuteIsAppendedNotInserted)
{
    day.Points = {point(7, 0), point(8, 0, 300)};
    place(0, 300);
    place(0, 40);
    // 08:00:45 falls in the last point's minute, so the pending 40 kcal goes into a new point
    // after it instead of before it. With only two points, there is no merge.
    InsertDA(day, at(8, 0, 45), env());
    ASSERT_EQ(day.Points.size(), 3u);
    expectPoint(day.Points[2], at(8, 0), 40, 0);
}

TEST_F(TimelineTest, AnInsertionBeforeEveryPointKeepsTheBoxOfTheFirst)
{
    // A wake-up moved to 06:30 after points were made.
    day.WakeTime = at(6, 30);
    day.Points = {point(7, 30, 100), point(8, 0, 200)};
    day.Points[0].Box = 2;
    day.Points[0].Gene = 7;
    place(0, 350);
    // Pending is 350 − 300 = 50. 07:00 is before both points, so the new point becomes the first
    // and takes its box and Gene from the old first point.
    InsertDA(day, at(7, 0), env());
    ASSERT_EQ(day.Points.size(), 3u);
    expectPoint(day.Points[0], at(7, 0), 50, 0, 2);
    EXPECT_FLOAT_EQ(day.Points[0].Gene, 7);
}

TEST_F(TimelineTest, ABookingBeforeTheWakeUpMovesToTheMinuteAfterIt)
{
    wakeUp();
    place(0, 200);
    // 06:15 is before the 07:00 wake-up, so the point moves to 07:01.
    InsertDA(day, at(6, 15), env());
    ASSERT_EQ(day.Points.size(), 2u);
    expectPoint(day.Points[1], at(7, 1), 200, 0);
}

TEST_F(TimelineTest, TheWakeUpMinuteItselfIsNotBeforeTheWakeUp)
{
    day.WakeTime = at(7, 0, 30);
    wakeUp();
    place(0, 200);
    InsertDA(day, at(7, 0, 5), env());  // 07:00:05 lies in the wake-up minute
    ASSERT_EQ(day.Points.size(), 2u);
    expectPoint(day.Points[1], at(7, 0), 200, 0);
}

TEST_F(TimelineTest, RemovedFoodNeverReducesTheTimeline)
{
    wakeUp();
    place(0, 450, 60);
    InsertDA(day, at(7, 40), env());
    day.Slots[0] = meals::FoodSlot{};
    // Slot 0 is emptied after booking, yet the next booking still adds a 09:00 point with 0
    // intake.
    InsertDA(day, at(9, 0), env());
    ASSERT_EQ(day.Points.size(), 3u);
    expectPoint(day.Points[2], at(9, 0), 0, 0);
}

// ---- Refusals -------------------------------------------------------------

TEST_F(TimelineTest, WithoutWakeUpNothingIsBookedAndTheLogSaysSo)
{
    // With a zero wake time, nothing is booked, so the day stays clean.
    day.WakeTime = 0;
    place(0, 200);
    InsertDA(day, at(8, 0), env());
    EXPECT_TRUE(day.Points.empty());
    EXPECT_FALSE(day.DayDirty);
    EXPECT_EQ(logTexts(), std::vector<std::string>{"InsertDA：起床時刻が記録されていません"});
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TimelineTest, AMissingWeightTakesTheProfileWeightAndBooksNothingToday)
{
    // On the shown day, a zero weight is replaced by the profile's 58.5 and logged, and this call
    // books nothing. The second call finds the weight and books.
    day.DayWeight = 0;
    InsertDA(day, at(8, 0), env());
    EXPECT_FLOAT_EQ(day.DayWeight, 58.5f);
    EXPECT_TRUE(day.Points.empty());
    EXPECT_EQ(logTexts(), std::vector<std::string>{"gWtNowが記録されていなかったので gWt0を代入しました。"});

    // The next booking goes through.
    InsertDA(day, at(8, 0), env());
    EXPECT_EQ(day.Points.size(), 1u);
}

TEST_F(TimelineTest, AMissingWeightOnALaterDayIsTakenAndTheBookingGoesOn)
{
    const OleDate tomorrow = Today() + 1;
    day.WakeTime = at(7, 0, 1, tomorrow);
    day.DayWeight = 0;
    // On another day, the weight is filled in without a log line and the call goes on. The zero
    // moment becomes the first point, at the wake-up minute.
    InsertDA(day, 0, env(tomorrow));  // even a zero moment: it lands after the wake-up
    EXPECT_FLOAT_EQ(day.DayWeight, 58.5f);
    ASSERT_EQ(day.Points.size(), 1u);
    expectPoint(day.Points[0], at(7, 0, 0, tomorrow), 0, 0);
    EXPECT_TRUE(logTexts().empty());
}

TEST_F(TimelineTest, AZeroMomentBooksNothing)
{
    // The fixture sets a weight and a wake-up, so only the zero moment stops this booking.
    InsertDA(day, 0, env());
    EXPECT_TRUE(day.Points.empty());
    EXPECT_FALSE(day.DayDirty);
}

// ---- Exercise -------------------------------------------------------------

TEST_F(TimelineTest, AWalkEndingAt1000BooksItsStartAndItsEndAndSavesTheDay)
{
    wakeUp();
    place(0, 450, 60);
    InsertDA(day, at(7, 40), env());
    // InsertExw takes the end moment and the exercise text. The 30 in the second field makes a
    // start point 30 minutes earlier.
    InsertExw(day, at(10, 0), "散歩,30,120,", env());
    ASSERT_EQ(day.Points.size(), 4u);
    expectPoint(day.Points[2], at(9, 30), 0, 0);
    expectPoint(day.Points[3], at(10, 0), 0, 0, 0, 120);
    EXPECT_EQ(day.Points[3].ExerciseText, "散歩,30,120,");
    EXPECT_TRUE(day.PendingExerciseText.empty());
    EXPECT_EQ(day.LatestTime, at(10, 0));
    EXPECT_FLOAT_EQ(day.ExerciseTotal, 120);

    auto lines = savedLines();
    ASSERT_FALSE(lines.empty());
    // The saved file holds the exercise point as a line ending in its text. Saving clears
    // DayDirty, and DispAllx is the only hook run.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "24/05/10 10:00,   0, 120,   0,   0,   0,   0,   0,   0,散歩,30,120,"),
              lines.end());
    EXPECT_FALSE(day.DayDirty);
    EXPECT_EQ(events, std::vector<std::string>{"DispAllx"});
}

TEST_F(TimelineTest, AWalkStartingWithinTenMinutesMovesTheLastPointToItsStart)
{
    day.Points = {point(7, 0), point(7, 40, 450), point(9, 25, 60)};
    place(0, 450);
    place(0, 60);
    // The walk starts at 09:30, within 10 minutes of the 09:25 point. So that point moves to 09:30
    // and keeps its 60 kcal instead of a new start point being made.
    InsertExw(day, at(10, 0), "散歩,30,120,", env());
    ASSERT_EQ(day.Points.size(), 4u);
    expectPoint(day.Points[2], at(9, 30), 60, 0);
    expectPoint(day.Points[3], at(10, 0), 0, 0, 0, 120);
}

TEST_F(TimelineTest, AnExerciseBeforeTheLastPointIsInsertedWithItsEnergyOnly)
{
    day.Points = {point(7, 0), point(7, 40, 450), point(12, 0, 600)};
    place(0, 450);
    place(1, 600);
    place(1, 80);  // pending food
    // 80 kcal is pending: 1130 placed minus 1050 booked. The 20-minute swim ends before the 12:00
    // point, so both new points are inserted in time order.
    InsertExw(day, at(10, 0), "水泳,20,180.6,", env());
    // 09:40 books the pending food; 10:00 the exercise, rounded.
    ASSERT_EQ(day.Points.size(), 5u);
    expectPoint(day.Points[2], at(9, 40), 80, 0);
    expectPoint(day.Points[3], at(10, 0), 0, 0, 0, 181);
    EXPECT_EQ(day.Points[3].ExerciseText, "水泳,20,180.6,");
    expectPoint(day.Points[4], at(12, 0), 600, 0);
    EXPECT_TRUE(day.PendingExerciseText.empty());
}

TEST_F(TimelineTest, AnExerciseReachingBackBeforeTheWakeUpStartsAfterIt)
{
    wakeUp();
    // A 60-minute walk ending at 07:10 would start at 06:10, before the wake-up, so its start
    // point moves to 07:01.
    InsertExw(day, at(7, 10), "散歩,60,200,", env());
    ASSERT_EQ(day.Points.size(), 3u);
    expectPoint(day.Points[1], at(7, 1), 0, 0);
    expectPoint(day.Points[2], at(7, 10), 0, 0, 0, 200);
}

// ---- Space bar and clicks -------------------------------------------------

TEST_F(TimelineTest, TheSpaceBarOnAnotherDayOnlyRefusesAndClosesTheTray)
{
    wakeUp();
    place(0, 200);
    // RecordNow on a day other than the clock's refuses by speech and closes the tray, with no
    // redraw and no booking.
    RecordNow(day, env(Today() - 1));
    EXPECT_EQ(day.Points.size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"speak 現在時刻の入力は当日のみ有効です。", "tray"}));
}

TEST_F(TimelineTest, TheSpaceBarBooksNowRedrawsSpeaksAndClosesTheTray)
{
    wakeUp();
    place(0, 200);
    RecordNow(day, env());
    EXPECT_EQ(day.Points.size(), 2u);
    // Booking redraws, processes events, speaks OK and then closes the tray.
    EXPECT_EQ(events, (std::vector<std::string>{"DispAllx", "events", "speak OK", "tray"}));
}

TEST_F(TimelineTest, AClickInTheTimeStripBooksThatMomentOnAnyDay)
{
    const OleDate yesterday = Today() - 1;
    day.WakeTime = at(6, 0, 1, yesterday);
    InsertDA(day, day.WakeTime, env(yesterday));
    place(2, 700, 90);
    // RecordAt books the given moment on the shown day, even when that day is not today. The
    // dinner food gives box 2, and the tray closes before OK is spoken, the reverse of RecordNow.
    RecordAt(day, at(19, 5, 0, yesterday), env(yesterday));
    ASSERT_EQ(day.Points.size(), 2u);
    expectPoint(day.Points[1], at(19, 5, 0, yesterday), 700, 90, 2);
    EXPECT_EQ(day.LatestTime, at(19, 5, 0, yesterday));
    EXPECT_EQ(events, (std::vector<std::string>{"DispAllx", "events", "tray", "speak OK"}));
}

// ---- Removing the last point ----------------------------------------------

TEST_F(TimelineTest, RemovingAnExerciseAsksFirstAndNoKeepsIt)
{
    day.Points = {point(7, 0), point(7, 40, 450), point(10, 0, 0, 120, "散歩,30,120,")};
    // The first answer is no: the point stays and nothing is saved.
    dialogs.answers = {false};
    RemoveLastPoint(day, env());
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"10:00 散歩,30,120, 運動記事を削除してよろしいですか？"});
    EXPECT_EQ(day.Points.size(), 3u);
    EXPECT_TRUE(savedLines().empty());

    // Yes removes the exercise point. The latest time falls back to the 07:40 point, the exercise
    // total is recomputed to 0, and the day is saved.
    dialogs.answers = {true};
    RemoveLastPoint(day, env());
    ASSERT_EQ(day.Points.size(), 2u);
    EXPECT_EQ(day.LatestTime, at(7, 40));
    EXPECT_FLOAT_EQ(day.ExerciseTotal, 0);
    EXPECT_FALSE(savedLines().empty());
    EXPECT_TRUE(day.DayDirty);
    EXPECT_EQ(events, std::vector<std::string>{"DispAllx"});
}

TEST_F(TimelineTest, RemovingFoodAsksWithItsKcal)
{
    day.Points = {point(7, 0), point(7, 40, 450.5f)};
    dialogs.answers = {true};
    RemoveLastPoint(day, env());
    // The question shows the intake as stored, 450.5.
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"07:40 450.5Kcal 食品データを削除してよろしいですか？"});
    EXPECT_EQ(day.Points.size(), 1u);
}

TEST_F(TimelineTest, AnEmptyPointIsRemovedWithoutAQuestion)
{
    day.Points = {point(7, 0), point(9, 0)};
    // A point with neither intake nor exercise is removed without a question.
    RemoveLastPoint(day, env());
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(day.Points.size(), 1u);
}

TEST_F(TimelineTest, TheLastPointLeftIsResetToTheWakeUp)
{
    day.Points = {point(7, 20, 300, 50)};
    day.Points[0].NetCarbs = 40;
    day.Points[0].Box = 2;
    day.Points[0].Overflow = 9;
    day.Points[0].Gene = 6;
    dialogs.answers = {true};
    // The only point left is not removed but reset to the wake-up minute. Intake, net
    // carbohydrate, box, exercise and Overflow go back to 0, and the status line shows the wake-up
    // text in green.
    RemoveLastPoint(day, env());
    ASSERT_EQ(day.Points.size(), 1u);
    expectPoint(day.Points[0], at(7, 0), 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(day.Points[0].Overflow, 0);
    EXPECT_FLOAT_EQ(day.Points[0].Gene, 6);  // not part of the reset
    EXPECT_EQ(day.LatestTime, day.WakeTime);
    EXPECT_EQ(status.text, "起床時刻");
    EXPECT_EQ(status.colour, 0x008000);
    EXPECT_FALSE(savedLines().empty());
}

TEST_F(TimelineTest, RemovingFromAnEmptyTimelineDoesNothing)
{
    // With no points, nothing is asked, run or saved.
    RemoveLastPoint(day, env());
    EXPECT_TRUE(day.Points.empty());
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(savedLines().empty());
}
