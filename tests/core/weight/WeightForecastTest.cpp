/*
 * Tests the weight forecast chart. ForecastDays turns the weight still to lose and the daily
 * deficit into days, ForecastPeriod and EarliestDayRecord choose a six-month window,
 * GatherWeightPoints reads weights from the head lines of day files, and ComputeForecastScale maps
 * kilograms and dates to pixels. DrawWeightForecast paints onto a RecordingCanvas whose calls are
 * checked by kind, colour and coordinates. On the 200 by 150 canvas used throughout, the plot
 * starts at x 24 and is 164 pixels wide, its bottom row lies at y 126, and its rows share 106
 * pixels of height.
 */
#include "weight/WeightForecast.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "foundation/RecordingCanvas.h"
#include "meals/DayRecordFile.h"

using namespace weight;
using foundation::CanvasCall;
using foundation::DateFromYmd;
using foundation::OleDate;
using foundation::RecordingCanvas;
using Kind = foundation::CanvasCall::Kind;

namespace {

// Colours are 0xRRGGBB integers: red for the forecast, blue for the recorded weights.
constexpr int kRed = 0xFF0000;
constexpr int kBlue = 0x0000FF;

// A dayWeight of 0 leaves the forecast starting at the profile weight, as the drawing tests show.
ForecastValues plan(float body, float target, double energyTarget, double consumption, float dayWeight = 0)
{
    ForecastValues v;
    v.BodyWeight = body;
    v.TargetWeight = target;
    v.EnergyTargetValue = energyTarget;
    v.TotalConsumption = consumption;
    v.DayWeight = dayWeight;
    return v;
}

// A day record file with only what the forecast reads: the head line.
void putDay(const std::filesystem::path& folder, OleDate day, const std::string& weight)
{
    // The weight is the second field of the head line; the meal line keeps the file shaped like a
    // day record.
    ASSERT_TRUE(foundation::WriteTextLines(folder / meals::DayFileName(day),
                                           {"0," + weight + ",1800,,,,,,,,,,0,07:00,,,,,,,,-,,-,-,-,300", "[Meal]"}));
}

// Keeps the canvas's drawing order, so tests can index the lines of one colour.
std::vector<CanvasCall> linesOf(const RecordingCanvas& c, int colour)
{
    std::vector<CanvasCall> out;
    for (const CanvasCall& call : c.Of(Kind::Line))
        if (call.colour == colour) out.push_back(call);
    return out;
}

// The period, scale and canvas of a chart of `today` without any day record.
struct EmptyChart {
    OleDate today = DateFromYmd(2024, 5, 10);
    ForecastValues values;
    ForecastChart chart;
    RecordingCanvas canvas{200, 150};
    ForecastScale scale;

    // No earliest record gives the period that starts last month. The scale is computed separately
    // from the same empty points and values, so tests can work out expected pixels.
    explicit EmptyChart(const ForecastValues& v) : values(v)
    {
        chart.Today = today;
        chart.Period = ForecastPeriod(today, std::nullopt);
        chart.Values = v;
        scale = ComputeForecastScale(chart.Points, v, chart.Period, 200, 150);
        DrawWeightForecast(canvas, chart);
    }
};

}  // namespace

// ---- ForecastDays ---------------------------------------------------------

TEST(ForecastDays, DividesTheWeightToLoseByTheDailyDeficit)
{
    // 5 kg at a deficit of 2000 - 1600 = 400 kcal a day gives 5 * 7200 / 400 = 90 days.
    EXPECT_FLOAT_EQ(ForecastDays(plan(70, 65, 1600, 2000)), 90);
}

TEST(ForecastDays, IsAYearWithoutDeficit)
{
    // A deficit of zero or below gives a fixed year of 365 days.
    EXPECT_FLOAT_EQ(ForecastDays(plan(70, 65, 2000, 2000)), 365);
    EXPECT_FLOAT_EQ(ForecastDays(plan(70, 65, 2400, 2000)), 365);
}

TEST(ForecastDays, IsCappedAtAThousand)
{
    // 10 kg at 10 kcal a day would take 7200 days.
    EXPECT_FLOAT_EQ(ForecastDays(plan(70, 60, 1990, 2000)), 1000);
}

TEST(ForecastDays, IsZeroNotNegativeWhenTheTargetIsAboveTheWeight)
{
    // When the target is above the weight the result stops at 0.
    EXPECT_FLOAT_EQ(ForecastDays(plan(60, 65, 1600, 2000)), 0);
}

// ---- Period and points ----------------------------------------------------

TEST(ForecastPeriod, StartsLastMonthWithoutRecordsOrWithRecordsOfThisMonthOnly)
{
    // From 1 April to 1 October 2024 is 30 + 31 + 30 + 31 + 31 + 30 = 183 days.
    const OleDate today = DateFromYmd(2024, 5, 10);
    for (auto earliest : {std::optional<OleDate>{}, std::optional<OleDate>{DateFromYmd(2024, 5, 1)}}) {
        ChartPeriod p = ForecastPeriod(today, earliest);
        EXPECT_EQ(p.Start, DateFromYmd(2024, 4, 1));
        EXPECT_EQ(p.End, DateFromYmd(2024, 10, 1));
        EXPECT_EQ(p.Days, 183);
    }
}

TEST(ForecastPeriod, StartsTwoMonthsBackWithOlderRecords)
{
    // A record from the previous month moves the start back to 1 November; with February's 29 days
    // the window holds 182 days.
    ChartPeriod p = ForecastPeriod(DateFromYmd(2024, 1, 31), DateFromYmd(2023, 12, 31));
    EXPECT_EQ(p.Start, DateFromYmd(2023, 11, 1));
    EXPECT_EQ(p.End, DateFromYmd(2024, 5, 1));
    EXPECT_EQ(p.Days, 182);
}

TEST(EarliestDayRecord, TakesTheFirstDayFileInNameOrder)
{
    testsupport::TempFolder tmp;
    // Upper-case extensions count, an impossible month 13, other extensions and non-date names are
    // skipped, and a missing folder gives nullopt like an empty one.
    EXPECT_EQ(EarliestDayRecord(tmp.path()), std::nullopt);
    ASSERT_TRUE(foundation::WriteTextLines(tmp / "20240301.txt", {"x"}));
    ASSERT_TRUE(foundation::WriteTextLines(tmp / "20240115.TXT", {"x"}));
    ASSERT_TRUE(foundation::WriteTextLines(tmp / "20231301.txt", {"x"}));  // no such month
    ASSERT_TRUE(foundation::WriteTextLines(tmp / "20230101.bak", {"x"}));
    ASSERT_TRUE(foundation::WriteTextLines(tmp / "notes.txt", {"x"}));
    EXPECT_EQ(EarliestDayRecord(tmp.path()), DateFromYmd(2024, 1, 15));
    EXPECT_EQ(EarliestDayRecord(tmp / "missing"), std::nullopt);
}

TEST(GatherWeightPoints, ReadsHeadLinesAndStartsARunAfterAMissingDay)
{
    testsupport::TempFolder tmp;
    putDay(tmp.path(), DateFromYmd(2024, 5, 1), "64.5");
    putDay(tmp.path(), DateFromYmd(2024, 5, 2), "64.0");
    putDay(tmp.path(), DateFromYmd(2024, 5, 3), "");  // not weighed
    putDay(tmp.path(), DateFromYmd(2024, 5, 5), "63.5");
    ASSERT_TRUE(foundation::WriteTextLines(tmp / "20240506.txt", {"[Meal]"}));  // no head line
    ASSERT_TRUE(foundation::WriteTextLines(tmp / "20240507.txt", {"", "[Meal]"}));
    putDay(tmp.path(), DateFromYmd(2024, 5, 8), "63.0");
    putDay(tmp.path(), DateFromYmd(2024, 5, 20), "60.0");  // after `to`

    // A head line with an empty weight gives a point of 0; files whose first line is not a head
    // line give none; 20 May lies past `to`. The flag is true on the first point and on any point
    // whose previous day gave no point: 4 May has no file and 6 and 7 May have no head line.
    auto points = GatherWeightPoints(tmp.path(), DateFromYmd(2024, 4, 1), DateFromYmd(2024, 5, 10));
    std::vector<WeightPoint> expected{{DateFromYmd(2024, 5, 1), 64.5f, true},
                                      {DateFromYmd(2024, 5, 2), 64.0f, false},
                                      {DateFromYmd(2024, 5, 3), 0.0f, false},
                                      {DateFromYmd(2024, 5, 5), 63.5f, true},
                                      {DateFromYmd(2024, 5, 8), 63.0f, true}};
    EXPECT_EQ(points, expected);
}

// ---- Scale ----------------------------------------------------------------

TEST(ForecastScale, RowsAreLimitedTo12)
{
    // Weights from 62 to 80 kg: 83 − 62 = 21 rows computed, 12 drawn.
    std::vector<WeightPoint> points{{DateFromYmd(2024, 5, 1), 80, true}, {DateFromYmd(2024, 5, 2), 62, false}};
    ChartPeriod period = ForecastPeriod(DateFromYmd(2024, 5, 10), std::nullopt);
    ForecastScale s = ComputeForecastScale(points, plan(70, 65, 1600, 2000), period, 200, 150);
    // Top is the largest weight's whole part plus 3, here 80 + 3.
    EXPECT_EQ(s.Top, 83);
    EXPECT_EQ(s.Bottom, 62);
    EXPECT_EQ(s.Rows, 12);
    // RowHeight spreads 106 pixels over Rows - 1 gaps, and DayWidth spreads 164 pixels over the
    // 183 days.
    EXPECT_DOUBLE_EQ(s.Y0, 126);
    EXPECT_DOUBLE_EQ(s.RowHeight, 106.0 / 11);
    EXPECT_DOUBLE_EQ(s.DayWidth, 164.0 / 183);
    // The 80 kg day lies above the top row: nothing clips it.
    EXPECT_LT(s.YOf(80), s.Y0 - s.PlotHeight());
}

TEST(ForecastScale, RowsAreAtLeast6AndTheBottomFollowsTheTarget)
{
    std::vector<WeightPoint> points{{DateFromYmd(2024, 5, 1), 70.4f, true}, {DateFromYmd(2024, 5, 2), 71.8f, false}};
    ChartPeriod period = ForecastPeriod(DateFromYmd(2024, 5, 10), std::nullopt);
    ForecastScale s = ComputeForecastScale(points, plan(71, 69.5f, 1600, 2000), period, 200, 150);
    EXPECT_EQ(s.Top, 74);
    // 69.5 has the whole part 69.
    EXPECT_EQ(s.Bottom, 69);  // 70 is above 69 − 1, so the target's whole part
    EXPECT_EQ(s.Rows, 6);
    EXPECT_DOUBLE_EQ(s.RowHeight, 106.0 / 5);

    // 70 is not above 71 − 1: the smallest weight stays the bottom.
    s = ComputeForecastScale(points, plan(71, 71.5f, 1600, 2000), period, 200, 150);
    EXPECT_EQ(s.Bottom, 70);
}

TEST(ForecastScale, WithoutWeightsUsesTheProfileAndTheTarget)
{
    ChartPeriod period = ForecastPeriod(DateFromYmd(2024, 5, 10), std::nullopt);
    ForecastScale s = ComputeForecastScale({}, plan(70, 65, 1600, 2000), period, 200, 150);
    // Without points the profile weight 70 sets the top at 73, the target 65 sets the bottom, and
    // 73 - 65 gives 8 rows.
    EXPECT_EQ(s.Top, 73);
    EXPECT_EQ(s.Bottom, 65);
    EXPECT_EQ(s.Rows, 8);
}

// ---- Drawing --------------------------------------------------------------

TEST(DrawWeightForecast, SaysNinetyDaysAndDrawsTheDottedLineToTheTarget)
{
    EmptyChart f(plan(70, 65, 1600, 2000));
    const ForecastScale& s = f.scale;
    // With 8 rows the plot height is 7 gaps.
    const double d = 164.0 / 183, r = 106.0 / 7;  // 8 rows of 1 kg from 65 kg
    ASSERT_EQ(s.Rows, 8);
    ASSERT_DOUBLE_EQ(s.RowHeight, r);

    const CanvasCall* days = f.canvas.FindText("あと90日");
    ASSERT_NE(days, nullptr);
    EXPECT_DOUBLE_EQ(days->x1, (200 - 36) / 2.0);  // 8 bytes at size 9 are 36 wide
    EXPECT_DOUBLE_EQ(days->y1, 2);
    EXPECT_EQ(days->colour, 0);
    EXPECT_EQ(days->font.size, 9);

    auto red = linesOf(f.canvas, kRed);
    ASSERT_EQ(red.size(), 3u);
    // Today is 39 days after 1 April, the target day 90 days later.
    const double todayX = 24 + 39 * d, endX = 24 + 129 * d;
    EXPECT_EQ(red[0].style, foundation::LineStyle::Dotted);
    EXPECT_DOUBLE_EQ(red[0].x1, todayX);
    // The line runs from the profile weight, 5 rows above 65, down to the target on the bottom
    // row.
    EXPECT_DOUBLE_EQ(red[0].y1, 126 - 5 * r);
    EXPECT_DOUBLE_EQ(red[0].x2, endX);
    EXPECT_DOUBLE_EQ(red[0].y2, 126);
    // The plus at its end: two 7-pixel strokes of width 2.
    EXPECT_DOUBLE_EQ(red[1].x1, endX - 4);
    EXPECT_DOUBLE_EQ(red[1].x2, endX + 3);
    EXPECT_DOUBLE_EQ(red[1].y1, 126);
    EXPECT_DOUBLE_EQ(red[1].y2, 126);
    EXPECT_DOUBLE_EQ(red[2].x1, endX);
    EXPECT_DOUBLE_EQ(red[2].y1, 126 - 4);
    EXPECT_DOUBLE_EQ(red[2].y2, 126 + 3);
    EXPECT_EQ(red[1].width, 2);
    EXPECT_EQ(red[2].width, 2);
    EXPECT_EQ(f.canvas.FindText("大成功"), nullptr);
}

TEST(DrawWeightForecast, StartsTheForecastAtTheDaysWeightWhenThereIsOne)
{
    EmptyChart f(plan(70, 65, 1600, 2000, 68));
    auto red = linesOf(f.canvas, kRed);
    ASSERT_FALSE(red.empty());
    // The day weight 68 lies 3 rows above the 65 kg bottom.
    EXPECT_DOUBLE_EQ(red[0].y1, 126 - 3 * f.scale.RowHeight);
}

TEST(DrawWeightForecast, SaysAYearWithoutDeficitAndAThousandAtMost)
{
    EXPECT_NE(EmptyChart(plan(70, 65, 2000, 2000)).canvas.FindText("あと365日"), nullptr);
    EmptyChart capped(plan(70, 60, 1990, 2000));
    EXPECT_NE(capped.canvas.FindText("あと1000日"), nullptr);
    // The line runs on past the right edge; the picture clips it.
    EXPECT_DOUBLE_EQ(linesOf(capped.canvas, kRed)[0].x2, 24 + 1039 * 164.0 / 183);
}

TEST(DrawWeightForecast, CallsItAGreatSuccessAtTheTarget)
{
    EmptyChart f(plan(60, 60, 1600, 2000));
    const CanvasCall* success = f.canvas.FindText("大成功");
    ASSERT_NE(success, nullptr);
    // Red and centred 16 pixels left of the middle, one pixel from the top.
    EXPECT_DOUBLE_EQ(success->x1, 200 / 2.0 - 16);
    EXPECT_DOUBLE_EQ(success->y1, 1);
    EXPECT_EQ(success->colour, kRed);

    auto red = linesOf(f.canvas, kRed);
    // At the target the plus sits at today's position on the target row, and no days are
    // announced.
    ASSERT_EQ(red.size(), 2u);  // only the plus, no forecast line
    const double todayX = 24 + 39 * 164.0 / 183, y = f.scale.YOf(60);
    EXPECT_DOUBLE_EQ(red[0].x1, todayX - 4);
    EXPECT_DOUBLE_EQ(red[0].y1, y);
    EXPECT_DOUBLE_EQ(red[1].x1, todayX);
    EXPECT_DOUBLE_EQ(red[1].y1, y - 4);
    for (const CanvasCall& t : f.canvas.Of(Kind::Text)) EXPECT_EQ(t.text.find("あと"), std::string::npos);
}

TEST(DrawWeightForecast, WithoutRecordsDrawsTheFrameBandGridAndForecastOnly)
{
    EmptyChart f(plan(70, 65, 1600, 2000));
    const auto& calls = f.canvas.calls();
    ASSERT_FALSE(calls.empty());
    // The first call clears the whole canvas in the button face colour.
    EXPECT_EQ(calls[0].kind, Kind::Clear);
    EXPECT_EQ(calls[0].colour, f.canvas.ButtonFace());

    auto boxes = f.canvas.Of(Kind::Rectangle);
    ASSERT_EQ(boxes.size(), 2u);
    // The top of the plot lies 7 gaps above the bottom row, because 8 rows have 7 gaps between
    // them.
    const double plotRight = 24 + 164.0, top = 126 - 7 * f.scale.RowHeight;
    // The white plot, 2 pixels wider than the days.
    EXPECT_EQ(boxes[0].colour, 0xFFFFFF);
    EXPECT_EQ(boxes[0].fill, foundation::Fill::Filled);
    EXPECT_DOUBLE_EQ(boxes[0].x1, 24);
    EXPECT_DOUBLE_EQ(boxes[0].y1, 126);
    EXPECT_DOUBLE_EQ(boxes[0].x2, plotRight + 2);
    EXPECT_DOUBLE_EQ(boxes[0].y2, top);
    // The yellow band from the profile weight down to the target.
    EXPECT_EQ(boxes[1].colour, foundation::kChartYellow);
    EXPECT_DOUBLE_EQ(boxes[1].y1, f.scale.YOf(70));
    EXPECT_DOUBLE_EQ(boxes[1].y2, f.scale.YOf(65));
    EXPECT_DOUBLE_EQ(boxes[1].x2, plotRight);

    const int shadow = f.canvas.ButtonShadow();
    auto grid = linesOf(f.canvas, shadow);
    // The grid lines all use the button shadow colour: the 8 row lines come first, then the 7
    // month lines. Row labels are the kilograms with a leading space, at x 0, 4 pixels above their
    // line, in size 8.
    ASSERT_EQ(grid.size(), 8u + 7u);  // 8 rows, 7 month lines
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(grid[i].y1, 126 - i * f.scale.RowHeight);
        EXPECT_DOUBLE_EQ(grid[i].x2, plotRight);
        const CanvasCall* label = f.canvas.FindText(" " + std::to_string(65 + i));
        ASSERT_NE(label, nullptr);
        EXPECT_DOUBLE_EQ(label->x1, 0);
        EXPECT_DOUBLE_EQ(label->y1, 126 - i * f.scale.RowHeight - 4);
        EXPECT_EQ(label->font.size, 8);
    }
    // Month lines on the first of April to October; October's is the right edge.
    const int monthStarts[] = {0, 30, 61, 91, 122, 153, 183};
    const char* monthLabels[] = {" 4", " 5", " 6", " 7", " 8", " 9", "10"};
    for (int i = 0; i < 7; ++i) {
        const CanvasCall& line = grid[8 + i];
        const double x = 24 + monthStarts[i] * 164.0 / 183;
        EXPECT_DOUBLE_EQ(line.x1, x);
        EXPECT_DOUBLE_EQ(line.y1, 126);
        EXPECT_DOUBLE_EQ(line.y2, top);
        const CanvasCall* label = f.canvas.FindText(monthLabels[i]);
        ASSERT_NE(label, nullptr);
        EXPECT_DOUBLE_EQ(label->x1, x - 2);
        EXPECT_DOUBLE_EQ(label->y1, 128);
    }
    // Without records there is no blue line and no dot.
    EXPECT_TRUE(linesOf(f.canvas, kBlue).empty());
    EXPECT_TRUE(f.canvas.Of(Kind::Dot).empty());
}

TEST(DrawWeightForecast, ATargetAboveTheWeightIsAFourPixelStrip)
{
    EmptyChart f(plan(60, 62.5f, 1600, 2000));
    auto boxes = f.canvas.Of(Kind::Rectangle);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_DOUBLE_EQ(boxes[1].y1, f.scale.YOf(62.5));
    EXPECT_DOUBLE_EQ(boxes[1].y2, f.scale.YOf(62.5) + 4);
    EXPECT_NE(f.canvas.FindText("大成功"), nullptr);
}

TEST(DrawWeightForecast, ADayWithoutWeightBreaksTheWeightLine)
{
    testsupport::TempFolder tmp;
    putDay(tmp.path(), DateFromYmd(2024, 5, 1), "64.5");
    putDay(tmp.path(), DateFromYmd(2024, 5, 2), "64.0");
    putDay(tmp.path(), DateFromYmd(2024, 5, 3), "");
    putDay(tmp.path(), DateFromYmd(2024, 5, 4), "63.5");
    putDay(tmp.path(), DateFromYmd(2024, 5, 5), "63.0");
    putDay(tmp.path(), DateFromYmd(2024, 5, 7), "62.5");  // after a day without a file

    RecordingCanvas canvas(200, 150);
    const OleDate today = DateFromYmd(2024, 5, 10);
    // This overload reads the folder itself; the chart gathered next gives the same scale, so the
    // expected pixels can be computed.
    DrawWeightForecast(canvas, tmp.path(), today, plan(64, 60, 1600, 2000));

    ForecastChart chart = GatherForecastChart(tmp.path(), today, plan(64, 60, 1600, 2000));
    EXPECT_EQ(chart.Period.Start, DateFromYmd(2024, 4, 1));  // records of this month only
    ForecastScale s = ComputeForecastScale(chart.Points, chart.Values, chart.Period, 200, 150);
    auto at = [&](int day, double kg) { return std::pair(s.XOf(DateFromYmd(2024, 5, day)), s.YOf(kg)); };

    auto blue = linesOf(canvas, kBlue);
    // The empty weight on 3 May splits 1–2 May from 4–5 May, and 7 May follows a day without a
    // file, so it gets no line of its own.
    ASSERT_EQ(blue.size(), 2u);
    EXPECT_EQ(std::pair(blue[0].x1, blue[0].y1), at(1, 64.5));
    EXPECT_EQ(std::pair(blue[0].x2, blue[0].y2), at(2, 64.0));
    EXPECT_EQ(std::pair(blue[1].x1, blue[1].y1), at(4, 63.5));
    EXPECT_EQ(std::pair(blue[1].x2, blue[1].y2), at(5, 63.0));
    auto dots = canvas.Of(Kind::Dot);
    // A dot marks the first point of each run: 1, 4 and 7 May.
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(std::pair(dots[0].x1, dots[0].y1), at(1, 64.5));
    EXPECT_EQ(std::pair(dots[1].x1, dots[1].y1), at(4, 63.5));
    EXPECT_EQ(std::pair(dots[2].x1, dots[2].y1), at(7, 62.5));
    for (const CanvasCall& dot : dots) EXPECT_EQ(dot.colour, kBlue);
}
