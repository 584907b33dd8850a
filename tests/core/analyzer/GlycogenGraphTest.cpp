/*
 * Tests the glycogen store model for a day. The level drains at a rate set by the level itself,
 * starting from the previous day's carry drained hourly from midnight to the wake-up. Each point's
 * net carbohydrate raises it, capped at 100, and a quarter-hour tail follows the last meal. The
 * tests also cover the level carried to midnight, and the scale and drawing of the graph. Helpers
 * build a day record whose first point is a zero-carbohydrate wake-up, then add points with net
 * carbohydrate and exercise.
 */
#include "analyzer/GlycogenGraph.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "foundation/RecordingCanvas.h"

using namespace analyzer;
using foundation::DateFromYmd;
using foundation::OleDate;
using foundation::RecordingCanvas;

namespace {

OleDate Day() { return DateFromYmd(2024, 5, 10); }
OleDate at(int hour, int minute) { return Day() + foundation::TimeFromHms(hour, minute); }

meals::AnalyzerPoint point(OleDate t, float netCarbs, float exw = 0)
{
    meals::AnalyzerPoint p;
    p.Time = t;
    p.NetCarbs = netCarbs;
    p.Exw = exw;
    return p;
}

// Starts the points with a zero-carbohydrate point at the wake-up, so the day has a timeline.
meals::DayRecord wokeAt(int hour, int minute)
{
    meals::DayRecord day;
    day.WakeTime = at(hour, minute);
    day.Points.push_back(point(day.WakeTime, 0));
    return day;
}

constexpr foundation::Rgb kRed = foundation::RgbOf(255, 0, 0);

}  // namespace

TEST(GlycogenGraph, RateByLevel)
{
    const struct {
        double level, rate;
    } cases[] = {{100, 6}, {30.5, 6}, {30, 4}, {20.5, 4}, {20, 3}, {10.5, 3}, {10, 2}, {8.5, 2}, {8, 1}, {0, 1}, {-3, 1}};
    // The rate steps down once the level is at or below 30, 20, 10 and 8: 30.5 still drains 6 an
    // hour, while 30 drains 4.
    for (const auto& c : cases) EXPECT_EQ(GlycogenRate(c.level), c.rate) << c.level;
}

TEST(GlycogenGraph, StartsFromYesterdayDrainedEachHourSinceMidnight)
{
    // 48 → 42 → 36 → 30 → 26 → 22 → 18 → 15
    EXPECT_EQ(ComputeGlycogenCurve(wokeAt(7, 0), kGlycogenWithoutYesterday).StartLevel, 15);
    // Only whole hours since midnight count. At 06:40 six drains leave 18, and from 80 six steps
    // of 6 leave 44. Before 01:00 nothing is drained, and 20 drains to 0 and stops there.
    EXPECT_EQ(ComputeGlycogenCurve(wokeAt(6, 40), kGlycogenWithoutYesterday).StartLevel, 18);
    EXPECT_EQ(ComputeGlycogenCurve(wokeAt(0, 30), 80).StartLevel, 80);
    EXPECT_EQ(ComputeGlycogenCurve(wokeAt(6, 40), 80).StartLevel, 44);
    EXPECT_EQ(ComputeGlycogenCurve(wokeAt(23, 0), 20).StartLevel, 0);  // never below 0
}

TEST(GlycogenGraph, YesterdaysCarryComesFromItsHeadLine)
{
    testsupport::TempFolder tmp;
    // With no file for the previous day, the carry is 48.
    EXPECT_EQ(YesterdayGlycogen(tmp.path(), Day()), 48);
    // The previous day's file is named yyyymmdd.txt, and the first field of its head line is the
    // carry, whatever time of day is asked.
    ASSERT_TRUE(foundation::WriteTextLines(tmp / "20240509.txt", {"63,55,1800", "[Meal]"}));
    EXPECT_EQ(YesterdayGlycogen(tmp.path(), at(6, 40)), 63);
    ASSERT_TRUE(foundation::WriteTextLines(tmp / "20240509.txt", {"250,55", "[Meal]"}));
    // 250 is capped at 100, and an empty field reads as 0.
    EXPECT_EQ(YesterdayGlycogen(tmp.path(), Day()), 100);
    ASSERT_TRUE(foundation::WriteTextLines(tmp / "20240509.txt", {",55", "[Meal]"}));
    EXPECT_EQ(YesterdayGlycogen(tmp.path(), Day()), 0);
}

TEST(GlycogenGraph, AMealRaisesTheStoreAndTheTailDrains)
{
    meals::DayRecord day = wokeAt(7, 0);
    day.Points.push_back(point(at(8, 0), 60));
    const GlycogenCurve curve = ComputeGlycogenCurve(day, kGlycogenWithoutYesterday);
    ASSERT_EQ(curve.Events.size(), 1u);
    // Between points the level drains at the rate its level sets: 15 for one hour at 3 gives 12.
    // The 60 g of net carbohydrate then lifts it to 72.
    EXPECT_EQ(curve.Events[0].LevelBefore, 12);  // 15 drained for an hour at 3
    EXPECT_EQ(curve.Events[0].LevelAfter, 72);
    ASSERT_FALSE(curve.Tail.empty());
    // The tail starts a quarter hour after the last meal and drops each quarter hour by a quarter
    // of the hourly rate: 72 − 6 × 0.25 = 70.5, then 69.
    EXPECT_DOUBLE_EQ(curve.Tail[0].Time, at(8, 15));
    EXPECT_EQ(curve.Tail[0].Level, 70.5);
    EXPECT_EQ(curve.Tail[1].Level, 69);
    // The tail stops 16 hours after 07:00.
    EXPECT_EQ(foundation::MinuteStamp(curve.Tail.back().Time), foundation::MinuteStamp(at(23, 0)));
}

TEST(GlycogenGraph, NeverAbove100AndTheTailStopsAtZero)
{
    meals::DayRecord day = wokeAt(7, 0);
    day.Points.push_back(point(at(7, 30), 90));
    day.Points.push_back(point(at(8, 0), 90));
    const GlycogenCurve curve = ComputeGlycogenCurve(day, 100);
    // The carry of 100 drains to 58 by 07:00, and 90 g lifts it to 148, capped at 100. Half an
    // hour at 6 leaves 97 before the next 90 g is capped again.
    EXPECT_EQ(curve.Events[0].LevelAfter, 100);
    EXPECT_EQ(curve.Events[1].LevelBefore, 97);
    EXPECT_EQ(curve.Events[1].LevelAfter, 100);

    meals::DayRecord small = wokeAt(20, 0);
    small.Points.push_back(point(at(20, 0), 2));
    // From 0 at 20:00, the 2 g drains away inside the 16-hour tail, so the tail ends at 0 with
    // fewer than 64 quarter-hour points.
    const GlycogenCurve tail = ComputeGlycogenCurve(small, 0);
    ASSERT_FALSE(tail.Tail.empty());
    EXPECT_EQ(tail.Tail.back().Level, 0);
    EXPECT_LT(tail.Tail.size(), 16u * 4);
}

TEST(GlycogenGraph, CarriesTheLevelDrainedToMidnight)
{
    // Only the wake-up point: 100 drained hourly to 64 at 06:00, then 36 half
    // hours to 24:00: 28 after 12, 20 after 16, 9.5 after 23, 7.5 after 25, 2.
    meals::DayRecord only = wokeAt(6, 0);
    EXPECT_EQ(ComputeGlycogenCurve(only, 100).Carry, 2);
    // An empty timeline carries nothing.
    meals::DayRecord empty;
    empty.WakeTime = at(6, 0);
    // HasTimeline is false when the record holds no points, even though a wake-up time is set.
    const GlycogenCurve none = ComputeGlycogenCurve(empty, 100);
    EXPECT_FALSE(none.HasTimeline);
    EXPECT_EQ(none.Carry, 0);
    // The carry starts from the last rise and the last point's time: 100 at
    // 19:00, ten half hours at 6 × 0.5.
    meals::DayRecord dinner = wokeAt(6, 40);
    dinner.Points.push_back(point(at(19, 0), 100));
    EXPECT_EQ(ComputeGlycogenCurve(dinner, 48).Carry, 70);
    // A later point without carbohydrate moves the start of the drain.
    dinner.Points.push_back(point(at(21, 0), 0, 150));
    // The 21:00 point has no carbohydrate, so the level stays at the last rise's 100 but drains
    // only from 21:00: six half hours × 3 leave 82.
    EXPECT_EQ(ComputeGlycogenCurve(dinner, 48).Carry, 82);
    // 100 at 23:15: two half hours (23:45, 24:15) at 6 × 0.5.
    meals::DayRecord late = wokeAt(6, 0);
    late.Points.push_back(point(at(23, 15), 100));
    EXPECT_EQ(ComputeGlycogenCurve(late, 0).Carry, 94);
    meals::DayRecord half = wokeAt(6, 0);
    half.Points.push_back(point(at(23, 45), 8.5f));  // one half hour at rate 2 gives 7.5, to the even 8
    EXPECT_EQ(ComputeGlycogenCurve(half, 0).Carry, 8);
}

TEST(GlycogenGraph, ScaleAndTimeAtX)
{
    // The graph starts at the wake-up hour. After a 24 px left margin, 16 hours share 284 px at
    // 17.75 px each. Y0 is 116 with one pixel per unit, which puts level 30 at 86.
    const GlycogenScale s = ComputeGlycogenScale(at(6, 40), 320, 140);
    EXPECT_DOUBLE_EQ(s.GraphStart, at(6, 0));
    EXPECT_EQ(s.HourWidth, 17.75);
    EXPECT_EQ(s.Y0, 116);
    EXPECT_EQ(s.Unit, 1);
    EXPECT_EQ(s.XOf(at(8, 30)), 24 + 2.5 * 17.75);
    EXPECT_EQ(s.YOf(30), 86);
    EXPECT_DOUBLE_EQ(TimeAtX(at(6, 40), 320, 24), at(6, 0));
    EXPECT_DOUBLE_EQ(TimeAtX(at(6, 40), 320, 24 + 2.5 * 17.75), at(8, 30));
    EXPECT_DOUBLE_EQ(TimeAtX(at(6, 40), 320, 24 + 17.75 / 60 * 7.4), at(6, 7));  // to the nearest minute
    // 24 px left of the origin is 24 / 17.75 hours, which rounds to 81 minutes before 06:00.
    EXPECT_DOUBLE_EQ(TimeAtX(at(6, 40), 320, 0), at(4, 39));  // left of the graph counts back 81 minutes
    EXPECT_DOUBLE_EQ(TimeAtX(at(6, 40), 30, 100), at(6, 0));  // too narrow for a graph
}

TEST(GlycogenGraph, DrawsTheFrameAndTheCurveAndSetsTheCarry)
{
    meals::DayRecord day = wokeAt(6, 40);
    day.Points.push_back(point(at(7, 30), 40));
    day.Points.push_back(point(at(12, 15), 60));
    // 99 is a marker: drawing must replace it with the carry it computes.
    day.GlycogenCarry = 99;
    RecordingCanvas canvas(320, 140);
    // The second field is the moment that separates the solid tail from the dotted one, here
    // 13:00.
    DrawGlycogenGraph(canvas, day, {kGlycogenWithoutYesterday, at(13, 0)});
    EXPECT_NE(day.GlycogenCarry, 99);

    ASSERT_NE(canvas.FindText("グリコーゲン"), nullptr);
    EXPECT_EQ(canvas.FindText("グリコーゲン")->x1, 24);
    EXPECT_EQ(canvas.FindText("グリコーゲン")->y1, 2);
    for (const char* label : {"0", "50", "100", "6", "8", "22"}) EXPECT_NE(canvas.FindText(label), nullptr) << label;
    EXPECT_EQ(canvas.FindText("24"), nullptr);  // hours wrap: 06 + 16 = 22

    // The dotted magenta line from the start (18 at 06:00) to the first meal (13.5).
    const auto lines = canvas.Of(RecordingCanvas::Kind::Line);
    const auto dotted = std::find_if(lines.begin(), lines.end(), [](const foundation::CanvasCall& c) {
        return c.style == foundation::LineStyle::Dotted && c.colour == foundation::RgbOf(255, 0, 255);
    });
    // The start is 48 drained for six whole hours to 18, drawn at 06:00 although the wake-up is
    // 06:40. Then 1.5 hours at 3 gives 13.5 at the 07:30 meal.
    ASSERT_NE(dotted, lines.end());
    EXPECT_EQ(dotted->x1, 24);
    EXPECT_EQ(dotted->y1, 116 - 18);
    EXPECT_EQ(dotted->x2, 24 + 1.5 * 17.75);
    EXPECT_EQ(dotted->y2, 116 - 13.5);
    // The rise at lunch: 53.5 drained 4.75 hours at 6 to 25, up to 85.
    const double lunch = 24 + 6.25 * 17.75;
    const auto rise = std::find_if(lines.begin(), lines.end(), [&](const foundation::CanvasCall& c) {
        return c.colour == kRed && c.x1 == lunch && c.x2 == lunch;
    });
    // x is 6.25 hours after 06:00, and the red vertical line runs from the level before lunch to
    // the level after it.
    ASSERT_NE(rise, lines.end());
    EXPECT_EQ(rise->y1, 116 - 25);
    EXPECT_EQ(rise->y2, 116 - 85);
    // The lunch bar: 60 units high, yellow.
    const auto boxes = canvas.Of(RecordingCanvas::Kind::Rectangle);
    // The bar starts 3 px left of the meal line and is as tall as the 60 g eaten.
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const foundation::CanvasCall& c) {
        return c.colour == foundation::RgbOf(255, 255, 0) && c.x1 == lunch - 3 && c.y1 == 116 && c.y2 == 56;
    }));
    // The tail: solid before 13:00, dotted after.
    int solid = 0, later = 0;
    for (const auto& c : lines) {
        // Light red lines are tail segments; only the 12:30 and 12:45 steps fall before 13:00.
        if (c.colour != foundation::RgbOf(255, 128, 128)) continue;
        (c.style == foundation::LineStyle::Solid ? solid : later)++;
    }
    EXPECT_EQ(solid, 2);  // 12:30 and 12:45
    EXPECT_GT(later, 0);
}

TEST(GlycogenGraph, AnEmptyTimelineDrawsOnlyTheFrame)
{
    meals::DayRecord day;
    day.WakeTime = at(7, 0);
    RecordingCanvas canvas(320, 140);
    DrawGlycogenGraph(canvas, day, {48, at(8, 0)});
    // An empty timeline carries 0 and draws neither the red rise nor the magenta start line.
    EXPECT_EQ(day.GlycogenCarry, 0);
    for (const auto& c : canvas.calls()) {
        EXPECT_NE(c.colour, kRed);
        EXPECT_NE(c.colour, foundation::RgbOf(255, 0, 255));
    }
}
