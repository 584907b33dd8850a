/*
 * Checks the exercise list read from Exw.txt, lookup of an exercise's factor, the energy and
 * duration rules, the day's exercise list gathered from analyzer points, booking a planned
 * exercise from clock and minutes texts, deleting one, and the tooltips. The day's list matches
 * names against a table and reads the name,minutes,kcal, text that a booking produces.
 */
#include "plan/Exercise.h"

#include <gtest/gtest.h>

#include "foundation/Cp932.h"
#include "foundation/OleDate.h"

using namespace plan;
using foundation::DateFromCivil;
using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

ExerciseTable table(std::vector<std::string> lines) { return ParseExerciseTable(lines); }

const ExerciseTable& shipped()
{
    // Loaded once and shared by all tests; the dereference needs the shipped file to exist.
    static const ExerciseTable t = *LoadExerciseTable(std::filesystem::path(NEMLO_SHIP_DIR) / "Exw.txt");
    return t;
}

meals::AnalyzerPoint point(OleDate t, const std::string& text, float exw = 0, float intake = 0)
{
    meals::AnalyzerPoint p;
    p.Time = t;
    p.ExerciseText = text;
    p.Exw = exw;
    p.Intake = intake;
    return p;
}

}  // namespace

TEST(ExerciseTable, SkipsCommentsAndEmptyLinesAndNamesBadLines)
{
    // Line numbers count from 1 and include the skipped comment and empty lines; rows with a bad
    // factor or no name stay in the list as unusable and are reported, while a row without a
    // description is usable.
    const ExerciseTable t = table({";comment", "", "Walk,3.0,ふつうに歩く", "水泳,x,泳ぐ", ",2", "ヨガ,1.8", ";", "Run,-2,"});
    ASSERT_EQ(t.Exercises.size(), 5u);
    EXPECT_EQ(t.Exercises[0].Name, "Walk");
    EXPECT_DOUBLE_EQ(t.Exercises[0].Factor, 3.0);
    EXPECT_EQ(t.Exercises[0].Description, "ふつうに歩く");
    EXPECT_EQ(t.Exercises[0].Line, 3);
    EXPECT_TRUE(t.Exercises[0].Usable);
    EXPECT_FALSE(t.Exercises[1].Usable);
    EXPECT_FALSE(t.Exercises[2].Usable);
    EXPECT_TRUE(t.Exercises[3].Usable);
    EXPECT_FALSE(t.Exercises[4].Usable);
    ASSERT_EQ(t.Problems.size(), 3u);
    EXPECT_EQ(t.Problems[0], "Exw.txt 4行目: 「水泳」の代謝亢進率が正の数ではありません。");
    EXPECT_EQ(t.Problems[1], "Exw.txt 5行目: 運動名がありません。");
    EXPECT_EQ(t.Problems[2], "Exw.txt 8行目: 「Run」の代謝亢進率が正の数ではありません。");
}

TEST(ExerciseTable, ShippedListHasSixteenUsableExercisesWithTheKeyedOnesInPlace)
{
    const ExerciseTable& t = shipped();
    // Indexes 6 and 8 matter because an entry's Picture is the index of its exercise in this
    // table.
    ASSERT_EQ(t.Exercises.size(), 16u);
    EXPECT_TRUE(t.Problems.empty());
    EXPECT_EQ(t.Exercises[6].Name, "踏み台昇降");
    EXPECT_EQ(t.Exercises[8].Name, "ウォーキング");
    EXPECT_FALSE(LoadExerciseTable("/nonexistent/Exw.txt").has_value());
    EXPECT_EQ(MissingExerciseFileMessage("/p/Exw.txt"), "/p/Exw.txt" "が見つかりません。");
}

TEST(ExerciseTable, FactorByNameIgnoringCase)
{
    // Names match without regard to letter case; an unknown name gives factor 0.
    const ExerciseTable t = table({"Walk,3.0,", "Swim,6,"});
    EXPECT_DOUBLE_EQ(ExerciseFactor(t, "WALK"), 3.0);
    EXPECT_DOUBLE_EQ(ExerciseFactor(t, "swim"), 6);
    EXPECT_DOUBLE_EQ(ExerciseFactor(t, "Ski"), 0);
    EXPECT_EQ(FindExercise(t, "swim", 1), -1);
}

TEST(ExerciseEnergy, FactorTimesHourlyBasalMetabolismTimesHours)
{
    // kcal = factor x hourly BMR x minutes / 60, rounded with halves to the even neighbour: 2.8 x
    // 50 x 0.5 = 70, and 0.5 as a duration text means half an hour.
    EXPECT_DOUBLE_EQ(ExerciseEnergy(2.8, 50, 30), 70);
    EXPECT_DOUBLE_EQ(ExerciseEnergy(2.8, 50, DurationMinutes("0.5")), 70);
    EXPECT_DOUBLE_EQ(ExerciseEnergy(1, 60, 2.5), 2) << "2.5 to the even neighbour";
    EXPECT_DOUBLE_EQ(ExerciseEnergy(1, 60, 3.5), 4);
}

// A whole number is minutes, a number with a decimal point is hours, h:mm and h+m are hours and
// minutes; 0, no number, full-width digits, negatives and more than 1440 minutes are refused.
TEST(ExerciseDuration, RuleAndRefusals)
{
    struct {
        const char* text;
        double minutes;
        bool refused;
    } cases[] = {
        {"", 0, true},          {"45", 45, false},    {"1.5", 90, false},    {"1:30", 90, false},
        {"1+20", 80, false},    {"0", 0, true},       {"abc", 0, true},      {"３０", 0, true},
        {"-30", -30, true},     {"24:00", 1440, false}, {"24:01", 1441, true}, {"1e9", 1e9, true},
    };
    for (auto c : cases) {
        EXPECT_DOUBLE_EQ(DurationMinutes(c.text), c.minutes) << c.text;
        EXPECT_EQ(DurationProblem(c.text).has_value(), c.refused) << c.text;
    }
    EXPECT_EQ(*DurationProblem("1441"), "運動時間は1日(1440分)以内で入力してください。");
    EXPECT_EQ(*DurationProblem(""), "時間(分)が入力されていません。");
}

TEST(ExerciseListOfTheDay, ListsKnownExercisesByTheirFirstTwoCharacters)
{
    const ExerciseTable& t = shipped();
    const OleDate d = DateFromYmd(2024, 1, 5);
    // A point is listed when its exercise shares its first two characters with a table name;
    // Picture is that exercise's index only for a full name match and -1 otherwise, and Kcal is
    // the stored Exw rounded with halves to even.
    std::vector<meals::AnalyzerPoint> points = {
        point(d + 0.30, ""),                               // the wake-up point
        point(d + 0.35, "ウォーキング,30,70.4,", 70.4f),   // listed with its picture
        point(d + 0.40, "ウォーク,20,40.5,", 40.5f),       // same two first characters: listed, no picture
        point(d + 0.45, "ヨット,10,20,", 20),              // no exercise begins with ヨッ
        point(d + 0.50, "JOGGING,10,31.5,", 31.5f, 300),  // no exercise of that name at all
        point(d + 0.55, "すいえい,5,9,", 9),
    };
    const ExerciseTable withLatin = table({"Jogging,7,", "ウォーキング,3,"});
    const ExerciseList list = BuildExerciseList(points, t);
    ASSERT_EQ(list.Entries.size(), 2u);
    EXPECT_EQ(list.Entries[0].Name, "ウォーキング");
    EXPECT_EQ(list.Entries[0].Minutes, 30);
    EXPECT_EQ(list.Entries[0].Kcal, 70);
    EXPECT_EQ(list.Entries[0].Picture, 8);
    EXPECT_EQ(list.Entries[1].Picture, -1);
    EXPECT_EQ(list.Entries[1].Kcal, 40) << "40.5 to the even neighbour";
    // The total sums the rounded entries, 70 + 40, and the next free slot follows the last entry.
    EXPECT_EQ(list.Total, 110);
    EXPECT_EQ(list.NextFreeSlot(), 2);

    // With a table holding Jogging, the JOGGING point is listed as well and matched in full.
    const ExerciseList latin = BuildExerciseList(points, withLatin);
    ASSERT_EQ(latin.Entries.size(), 3u);
    EXPECT_EQ(latin.Entries[2].Name, "JOGGING");
    EXPECT_EQ(latin.Entries[2].Picture, 0) << "case is ignored";
}

// Twelve of the fourteen points are listed, and the total counts only the listed ones: 12 x 25 =
// 300.
TEST(ExerciseListOfTheDay, TwelveEntriesAtMost)
{
    const ExerciseTable t = table({"Walk,3,"});
    std::vector<meals::AnalyzerPoint> points;
    for (int i = 0; i < 14; ++i) points.push_back(point(DateFromYmd(2024, 1, 5) + 0.3 + i * 0.01, "Walk,10,25,", 25));
    const ExerciseList list = BuildExerciseList(points, t);
    EXPECT_EQ(list.Entries.size(), 12u);
    EXPECT_EQ(list.Total, 300);
}

namespace {

// Walking at factor 2.8 and 50 kcal an hour on the shown day, waking at 7:00.
BookingRequest walk(const char* clock, const char* minutes)
{
    BookingRequest r;
    r.ShownDate = DateFromYmd(2024, 1, 5);
    r.WakeTime = DateFromCivil({2024, 1, 5, 7, 0, 0});
    r.ClockText = clock;
    r.MinutesText = minutes;
    r.Name = "ウォーキング";
    r.Factor = 2.8;
    r.HourlyBmr = 50;
    return r;
}

}  // namespace

TEST(ExerciseBooking, EndMomentTextAndEnergy)
{
    // The clock text sets the end of the exercise; 2.8 x 50 x 0.5 = 70 goes into the
    // name,minutes,kcal, text, and ClockShown stays empty because the start, 7:15, is after
    // waking.
    const BookingResult r = PlanExerciseBooking(walk("7:45", "30"));
    ASSERT_TRUE(r.Plan) << r.Message;
    EXPECT_EQ(r.Plan->End, DateFromCivil({2024, 1, 5, 7, 45, 0}));
    EXPECT_EQ(r.Plan->Text, "ウォーキング,30,70,");
    EXPECT_EQ(r.Plan->Kcal, 70);
    EXPECT_EQ(r.Plan->ClockShown, "");

    // 1.5 is hours: 90 minutes and 2.8 x 50 x 1.5 = 210.
    const BookingResult hours = PlanExerciseBooking(walk("09:00", "1.5"));
    ASSERT_TRUE(hours.Plan);
    EXPECT_EQ(hours.Plan->Text, "ウォーキング,90,210,");
}

TEST(ExerciseBooking, AfterMidnightBelongsToTheNightAfterTheDay)
{
    // An end clock earlier than the wake-up time is placed on the next calendar day.
    const BookingResult r = PlanExerciseBooking(walk("01:30", "20"));
    ASSERT_TRUE(r.Plan) << r.Message;
    EXPECT_EQ(r.Plan->End, DateFromCivil({2024, 1, 6, 1, 30, 0}));
    EXPECT_EQ(r.Plan->ClockShown, "");
}

TEST(ExerciseBooking, StartingBeforeWakingShowsTheWakeUpTime)
{
    // Ending at 7:20 after 30 minutes starts at 6:50, before waking, so the wake-up time is shown
    // while the end stays as typed.
    const BookingResult r = PlanExerciseBooking(walk("7:20", "30"));
    ASSERT_TRUE(r.Plan);
    EXPECT_EQ(r.Plan->ClockShown, "07:00");
    EXPECT_EQ(r.Plan->End, DateFromCivil({2024, 1, 5, 7, 20, 0}));
}

TEST(ExerciseBooking, Refusals)
{
    // Each refusal gives no plan and one message; hour 25, minute 60, a single minute digit and
    // other text are all refused as clocks.
    auto message = [](BookingRequest r) {
        BookingResult result = PlanExerciseBooking(r);
        EXPECT_FALSE(result.Plan.has_value());
        return result.Message;
    };
    EXPECT_EQ(message(walk("", "30")), "運動時刻が入力されていません。");
    EXPECT_EQ(message(walk("7:45", "")), "時間(分)が入力されていません。");
    BookingRequest none = walk("7:45", "30");
    none.Name.clear();
    EXPECT_EQ(message(none), "運動を選んでください。");
    EXPECT_EQ(message(walk("7:45", "1441")), "運動時間は1日(1440分)以内で入力してください。");
    EXPECT_EQ(message(walk("7:45", "-5")), "運動時間に誤りがあります。半角の数字で入力してください。");
    for (const char* clock : {"25:00", "7時", "7:5", "abc", "7:60"})
        EXPECT_EQ(message(walk(clock, "30")), "運動時刻に誤りがあります。「7:30」のように入力してください。") << clock;
    BookingRequest noWake = walk("7:45", "30");
    // A wake time of 0 counts as no wake-up recorded.
    noWake.WakeTime = 0;
    EXPECT_EQ(message(noWake), "起床時刻が記録されていません。");
    // A wake-up of the day before (as a hand-edited record may hold) puts the end a day and more after it.
    BookingRequest late = walk("8:00", "30");
    late.WakeTime = DateFromCivil({2024, 1, 4, 7, 0, 0});
    EXPECT_EQ(message(late), "起床時刻から24時間以上経過したので記録できません。");
}

TEST(ExerciseDeletion, ClearsTheExerciseAndKeepsTheFood)
{
    // Deletion needs both the name and the exact time, so a minute later (1/1440 of a day) matches
    // nothing; the point stays, with its exercise text and Exw cleared and its intake kept.
    const OleDate t = DateFromCivil({2024, 1, 5, 8, 0, 0});
    meals::DayRecord day;
    day.Points = {point(t - 0.05, ""), point(t, "ウォーキング,30,70,", 70, 250)};
    ExerciseEntry entry{t, "ウォーキング", 30, 70, 8};

    ExerciseEntry otherName = entry;
    otherName.Name = "ウォーク";
    EXPECT_FALSE(DeleteExerciseEntry(day, otherName));
    ExerciseEntry otherTime = entry;
    otherTime.Time = t + 1.0 / 1440;
    EXPECT_FALSE(DeleteExerciseEntry(day, otherTime));

    ASSERT_TRUE(DeleteExerciseEntry(day, entry));
    ASSERT_EQ(day.Points.size(), 2u);
    EXPECT_EQ(day.Points[1].ExerciseText, "");
    EXPECT_EQ(day.Points[1].Exw, 0);
    EXPECT_EQ(day.Points[1].Intake, 250);
}

TEST(ExerciseTooltips, SlotAndPicture)
{
    // The exercise tooltip gives kcal an hour as factor x hourly BMR: 3 x 50 = 150.
    EXPECT_EQ(EntryTooltip({DateFromCivil({2024, 1, 5, 8, 5, 0}), "散歩", 20, 37, 0}), "08:05 散歩 37Kcal");
    EXPECT_EQ(ExerciseTooltip(shipped().Exercises[8], 50), "ウォーキング 亢進率3 150Kcal/時");
}
