/*
 * Tests DrawNutrientHistory by drawing onto a RecordingCanvas, which records each draw call, and
 * then filtering those calls by kind and colour. That checks the grid, the labels, the target line
 * and the value series. The day() helper builds a RecentDay whose nutrients all share one value,
 * so one list serves every history kind. kShown is the last day of a fourteen-day window. noonX
 * turns a day's place in that window into its x.
 */
#include "gadgets/NutrientHistory.h"

#include <gtest/gtest.h>

#include "foundation/RecordingCanvas.h"

using namespace gadgets;
using foundation::CanvasCall;
using foundation::DateFromYmd;
using foundation::LineStyle;
using foundation::OleDate;
using foundation::RecordingCanvas;
using Kind = foundation::CanvasCall::Kind;

namespace {

// Series, target and exercise colours as the recorded calls carry them; callsOf compares colours
// exactly, so they must match the drawing code's values.
constexpr int kBlue = 0x0000FF;
constexpr int kRed = 0xFF0000;
constexpr int kGreen = 0x00A000;

// 372 px wide: one pixel per hour, 24 per day from x = 24. 164 high: the base
// line at y = 140 with 120 px of values above it.
constexpr int kW = 372, kH = 164;
// Offsets given to day() count from this day, and the window's first day, noonX(0), is 13 days
// before it.
const OleDate kShown = DateFromYmd(2024, 5, 20);

// Midday of a window day: the 24 px margin, then 24 px per day, then 12 hours; noonX(8) = 24 + 192
// + 12 = 228.
double noonX(int daysFromFirst) { return 24 + 24 * daysFromFirst + 12; }

RecentDay day(int offsetFromShown, float value)
{
    RecentDay d;
    d.Day = kShown + offsetFromShown;
    // Every entry gets a moment later on its own day; the last test shows that an entry without a
    // moment ends the series.
    d.Moment = d.Day + 0.3;
    d.Protein = d.Fat = d.Carbohydrate = d.Fibre = d.Water = d.Potassium = d.Cholesterol = d.Salt = value;
    return d;
}

// Keeps only the calls of one kind in one exact colour, so grid, target and series lines can be
// counted apart.
std::vector<CanvasCall> callsOf(const RecordingCanvas& c, Kind kind, int colour)
{
    std::vector<CanvasCall> out;
    for (const CanvasCall& call : c.Of(kind))
        if (call.colour == colour) out.push_back(call);
    return out;
}

// The protein scale runs 0 to 120 over 120 px, so the protein target of 60 lands at y 140 - 60 =
// 80.
HistoryTargets targets()
{
    HistoryTargets t;
    t.Protein = 60;
    t.Fat = 50;
    t.Carb = 250;
    t.Fibre = 18;
    t.Potassium = 2500;
    t.Salt = 7.5;
    return t;
}

}  // namespace

TEST(NutrientHistory, FrameHasTheScaleTheDaysAndTheTarget)
{
    RecordingCanvas c(kW, kH);
    c.Clear(0x123456);
    // With no entries and today equal to the shown day, only the frame and the target are drawn.
    DrawNutrientHistory(c, kProteinHistory, {}, kShown, kShown, targets());
    EXPECT_NE(c.FindText("蛋白質"), nullptr);
    EXPECT_EQ(c.FindText("蛋白質")->font.size, 9);
    const int shadow = c.ButtonShadow();
    std::vector<CanvasCall> horizontal, vertical;
    // A line whose two ends share a y is a scale line; the rest are day lines.
    for (const CanvasCall& l : callsOf(c, Kind::Line, shadow)) (l.y1 == l.y2 ? horizontal : vertical).push_back(l);
    // 0, 20 … 120 and the top line again.
    ASSERT_EQ(horizontal.size(), 8u);
    // The scale steps 20 px at a time from the base at 140 up to 20, and the top line is drawn a
    // second time, so entries 6 and 7 are both at 20.
    EXPECT_DOUBLE_EQ(horizontal[0].y1, 140);
    EXPECT_DOUBLE_EQ(horizontal[6].y1, 20);
    EXPECT_DOUBLE_EQ(horizontal[7].y1, 20);
    EXPECT_DOUBLE_EQ(horizontal[0].x1, 24);
    // Each scale line spans all 14 days: 24 + 336 = 360.
    EXPECT_DOUBLE_EQ(horizontal[0].x2, 24 + 14 * 24);
    ASSERT_NE(c.FindText(" 120"), nullptr);
    // Each scale label's y is 6 px above its line's.
    EXPECT_DOUBLE_EQ(c.FindText(" 120")->y1, 14);
    // Every other day: eight lines, seven day numbers from the 7th.
    ASSERT_EQ(vertical.size(), 8u);
    // Day lines come every 48 px, that is, every second day.
    EXPECT_DOUBLE_EQ(vertical[1].x1, 24 + 48);
    ASSERT_NE(c.FindText("7"), nullptr);
    // The first day number starts at x 20, 4 px left of the first day line.
    EXPECT_DOUBLE_EQ(c.FindText("7")->x1, 20);
    EXPECT_NE(c.FindText("19"), nullptr);
    // With a label every second day from the 7th, 19 is the last one inside the window and 21
    // falls past it.
    EXPECT_EQ(c.FindText("21"), nullptr);
    // The target, dotted red at 60 g.
    const auto red = callsOf(c, Kind::Line, kRed);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].style, LineStyle::Dotted);
    EXPECT_DOUBLE_EQ(red[0].y1, 140 - 60);
    // A day without records draws no series.
    EXPECT_TRUE(callsOf(c, Kind::Line, kBlue).empty());
    EXPECT_TRUE(c.Of(Kind::Dot).empty());
}

TEST(NutrientHistory, AMissingDayBreaksTheLineAndTodayIsDotted)
{
    std::vector<RecentDay> days;
    // Values run 27 to 40 over days -13 to 0, and day -6 is left out, which gives 13 entries in
    // two runs.
    for (int i = -13; i <= 0; ++i)
        if (i != -6) days.push_back(day(i, static_cast<float>(40 + i)));
    RecordingCanvas c(kW, kH);
    DrawNutrientHistory(c, kProteinHistory, days, kShown, kShown, targets());
    const auto lines = callsOf(c, Kind::Line, kBlue);
    const auto dots = c.Of(Kind::Dot);
    // 13 entries: the first and the one after the gap are dots.
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_DOUBLE_EQ(dots[0].x1, noonX(0));
    // The first value, 27 on the 1 px per g scale, sits at y 113.
    EXPECT_DOUBLE_EQ(dots[0].y1, 140 - 27);
    EXPECT_EQ(dots[0].colour, c.ButtonShadow());
    // noonX(8) is day -5, the first entry after the gap.
    EXPECT_DOUBLE_EQ(dots[1].x1, noonX(8));
    // The run -13 to -7 has 7 entries and gives 6 segments; the run -5 to 0 has 6 entries and
    // gives 5; 6 + 5 = 11.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_DOUBLE_EQ(lines[0].x1, noonX(0));
    EXPECT_DOUBLE_EQ(lines[0].x2, noonX(1));
    EXPECT_DOUBLE_EQ(lines[0].y2, 140 - 28);
    for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].style, LineStyle::Solid) << i;
    // The segment into today's entry, day 13 of the window, is the only dotted one.
    EXPECT_EQ(lines.back().style, LineStyle::Dotted);
    EXPECT_DOUBLE_EQ(lines.back().x2, noonX(13));

    // Shown a week back, today's entry is not in the window: no dotted line.
    RecordingCanvas past(kW, kH);
    // Today is the fifth argument, here a week after the shown day; no entry falls on it, so no
    // segment is dotted.
    DrawNutrientHistory(past, kProteinHistory, days, kShown, kShown + 7, targets());
    for (const CanvasCall& l : callsOf(past, Kind::Line, kBlue)) EXPECT_EQ(l.style, LineStyle::Solid);
}

TEST(NutrientHistory, ValueZeroStartsAfreshExceptForFibre)
{
    // Values of 10, 0 and 12 on three days; today is the day after the last, so none of the
    // segments is dotted.
    const std::vector<RecentDay> days = {day(-2, 10), day(-1, 0), day(0, 12)};
    // For these kinds, the zero day ends the run before it and starts a new one: two dots, and one
    // line rising from the base line at 140.
    for (int kind : {kProteinHistory, kFatHistory, kPotassiumHistory, kCholesterolHistory, kSaltHistory}) {
        RecordingCanvas c(kW, kH);
        DrawNutrientHistory(c, kind, days, kShown, kShown + 1, targets());
        // The zero day is a dot on the base line, and the next day's line
        // starts from it.
        EXPECT_EQ(c.Of(Kind::Dot).size(), 2u) << kind;
        ASSERT_EQ(callsOf(c, Kind::Line, kBlue).size(), 1u) << kind;
        EXPECT_DOUBLE_EQ(callsOf(c, Kind::Line, kBlue)[0].y1, 140) << kind;
    }
    RecordingCanvas fibre(kW, kH);
    // Fibre treats zero as a plain value: one starting dot and two joined segments.
    DrawNutrientHistory(fibre, kFibreHistory, days, kShown, kShown + 1, targets());
    EXPECT_EQ(fibre.Of(Kind::Dot).size(), 1u);
    EXPECT_EQ(callsOf(fibre, Kind::Line, kBlue).size(), 2u);
}

TEST(NutrientHistory, SaltShadesFortyPercentOfItsTarget)
{
    RecordingCanvas c(kW, kH);
    DrawNutrientHistory(c, kSaltHistory, {}, kShown, kShown, targets());
    // The salt history adds exactly one filled green band.
    const auto band = c.Of(Kind::Rectangle);
    ASSERT_EQ(band.size(), 1u);
    EXPECT_EQ(band[0].colour, foundation::kChartGreen);
    EXPECT_EQ(band[0].fill, foundation::Fill::Filled);
    // The salt scale spans 20 g over 120 px, so the band top is 140 - 0.4 * 7.5 * 6 = 122, and the
    // target line is at 140 - 45 = 95.
    const double unit = 120.0 / 20;  // px per g
    EXPECT_DOUBLE_EQ(band[0].y1, 140);
    EXPECT_DOUBLE_EQ(band[0].y2, 140 - 0.4 * 7.5 * unit);
    EXPECT_DOUBLE_EQ(band[0].x2, 24 + 14 * 24);
    EXPECT_DOUBLE_EQ(callsOf(c, Kind::Line, kRed).at(0).y1, 140 - 7.5 * unit);
    // No other history shades.
    RecordingCanvas protein(kW, kH);
    DrawNutrientHistory(protein, kProteinHistory, {}, kShown, kShown, targets());
    EXPECT_TRUE(protein.Of(Kind::Rectangle).empty());
}

TEST(NutrientHistory, WaterJoinsByPlaceNotByDay)
{
    // A gap of three days still joins; a day without water does not, nor the
    // one after it.
    const std::vector<RecentDay> days = {day(-9, 1500), day(-6, 1200), day(-5, 0), day(-4, 900), day(-3, 1000)};
    RecordingCanvas c(kW, kH);
    DrawNutrientHistory(c, kWaterHistory, days, kShown, kShown, targets());
    // Days -9 and -6 join across the gap. The zero on day -5 breaks the line, and day -4 does not
    // join back to it, so only -9 to -6 and -4 to -3 remain.
    EXPECT_EQ(callsOf(c, Kind::Line, kBlue).size(), 2u);
    // The dots start the runs at -9, -5 and -4.
    EXPECT_EQ(c.Of(Kind::Dot).size(), 3u);
    // The water scale spans 3000 over 120 px, so the target of 2000 lands at 140 - 80 = 60,
    // although targets() sets no water value.
    EXPECT_DOUBLE_EQ(callsOf(c, Kind::Line, kRed).at(0).y1, 140 - 2000 * 120.0 / 3000);
}

TEST(NutrientHistory, CarbohydrateShowsTheExerciseInGreen)
{
    std::vector<RecentDay> days = {day(-2, 200), day(-1, 220), day(0, 180)};
    days[0].Exercise = 300;
    days[1].Exercise = 0;
    days[2].Exercise = 500;
    RecordingCanvas c(kW, kH);
    DrawNutrientHistory(c, kCarbHistory, days, kShown, kShown, targets());
    // The carbohydrate scale spans 300 over 120 px, 0.4 px per unit.
    const double unit = 120.0 / 300;
    std::vector<CanvasCall> bars, lines;
    // Bars are the 2 px wide green lines; the thinner green lines form the exercise series.
    for (const CanvasCall& l : callsOf(c, Kind::Line, kGreen)) (l.width == 2 ? bars : lines).push_back(l);
    ASSERT_EQ(bars.size(), 3u);
    // The bars stand at the noon of each entry; day -2 is the window's twelfth day, noonX(11).
    EXPECT_DOUBLE_EQ(bars[0].x1, noonX(11));
    EXPECT_DOUBLE_EQ(bars[0].y1, 140);
    // An exercise of 300 stands 30 scale units high, which is 12 px.
    EXPECT_DOUBLE_EQ(bars[0].y2, 140 - 30 * unit);
    // The zero exercise day still joins, so three entries give two lines, and the one into today
    // is dotted.
    EXPECT_EQ(lines.size(), 2u);  // the exercise line joins by day alone
    EXPECT_EQ(lines[1].style, LineStyle::Dotted);
    EXPECT_EQ(callsOf(c, Kind::Line, kBlue).size(), 2u);
    // Both series start with a black dot.
    EXPECT_EQ(callsOf(c, Kind::Dot, 0).size(), 2u);
}

TEST(NutrientHistory, AnEntryWithoutMomentEndsTheSeriesAndFourteenAreTheMost)
{
    std::vector<RecentDay> days;
    // This gives 15 entries, days -13 to +1. The window holds 14 of them and so gives 13 segments.
    // Today is set 5 days later, so no segment is dotted.
    for (int i = -13; i <= 1; ++i) days.push_back(day(i, 50));
    RecordingCanvas all(kW, kH);
    DrawNutrientHistory(all, kProteinHistory, days, kShown, kShown + 5, targets());
    EXPECT_EQ(callsOf(all, Kind::Line, kBlue).size(), 13u);  // tomorrow's entry, the fifteenth, is left out

    // Entry 5 is day -8. Only the run -13 to -9 stays: 5 entries, 4 segments and one dot, and
    // nothing after it is drawn.
    days[5].Moment.reset();
    RecordingCanvas cut(kW, kH);
    DrawNutrientHistory(cut, kProteinHistory, days, kShown, kShown + 5, targets());
    EXPECT_EQ(callsOf(cut, Kind::Line, kBlue).size(), 4u);
    EXPECT_EQ(cut.Of(Kind::Dot).size(), 1u);
}

TEST(NutrientHistory, OtherKindsDrawNothing)
{
    for (int kind : {-1, 0, 7, 16}) {
        RecordingCanvas c(kW, kH);
        DrawNutrientHistory(c, kind, {day(0, 1)}, kShown, kShown, targets());
        // These kinds draw nothing at all, not even the frame or the target.
        EXPECT_TRUE(c.calls().empty()) << kind;
    }
}
