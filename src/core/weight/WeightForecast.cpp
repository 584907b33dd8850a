/*
 * Computes and draws the weight chart with its forecast. GatherForecastChart chooses a six-month
 * period from today and the earliest record. It collects points for days in that period, up to
 * today, that have a record file, and pairs them with the forecast values. DrawWeightForecast
 * derives a ForecastScale from all three and paints the background, the target band, the grid and
 * the weight line. It then adds either the success mark or a dotted line to the forecast target
 * day.
 */
#include "weight/WeightForecast.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "foundation/Numbers.h"
#include "meals/DayRecordFile.h"
#include "weight/DayFiles.h"

namespace weight {

using foundation::Canvas;
using foundation::CanvasFont;
using foundation::OleDate;

namespace {

constexpr foundation::Rgb kRed = foundation::RgbOf(255, 0, 0);
constexpr foundation::Rgb kBlue = foundation::RgbOf(0, 0, 255);

// Pads on the left with spaces; longer text is returned unchanged.
std::string rightAligned(std::string text, std::size_t places)
{
    if (text.size() < places) text.insert(0, places - text.size(), ' ');
    return text;
}

// Arms run 7 pixels from x−4 to x+3, so the cross sits slightly left of and above the point.
void plusMarker(Canvas& canvas, double x, double y, foundation::Rgb colour)
{
    canvas.Line(x - 4, y, x - 4 + 7, y, colour, 2);
    canvas.Line(x, y - 4, x, y - 4 + 7, colour, 2);
}

}  // namespace

float ForecastDays(const ForecastValues& v)
{
    // Without a deficit the answer is a fixed 365, whatever the weights.
    if (v.EnergyTargetValue >= v.TotalConsumption) return 365;
    // With a 500 kcal deficit and 5 kg to lose, dailyLoss is −500/kKcalPerKg and the result is
    // 5·kKcalPerKg/500 days.
    double dailyLoss = (v.EnergyTargetValue - v.TotalConsumption) / kKcalPerKg;  // kg per day, negative
    double days = (static_cast<double>(v.TargetWeight) - v.BodyWeight) / dailyLoss;
    // A target above the weight would count days into the past.
    if (days < 0) return 0;
    return static_cast<float>(std::min(days, 1000.0));
}

ChartPeriod ForecastPeriod(OleDate today, std::optional<OleDate> earliestRecord)
{
    int back = 1;
    // The start goes two months back when the earliest record lies in another month, and one month
    // back without any record. Either way the period spans six months, e.g. 1 Mar to 1 Sep for a
    // day in May.
    if (earliestRecord && foundation::FirstOfMonth(*earliestRecord, 0) != foundation::FirstOfMonth(today, 0)) back = 2;
    ChartPeriod p;
    p.Start = foundation::FirstOfMonth(today, -back);
    p.End = foundation::FirstOfMonth(today, 6 - back);
    p.Days = foundation::DaysBetween(p.Start, p.End);
    return p;
}

std::optional<OleDate> EarliestDayRecord(const std::filesystem::path& dataFolder)
{
    const std::vector<DayFile> files = ListDayFiles(dataFolder);
    if (files.empty()) return std::nullopt;
    // ListDayFiles sorts by name, so the front is the earliest day among validly named files.
    return files.front().Day;
}

std::vector<WeightPoint> GatherWeightPoints(const std::filesystem::path& dataFolder, OleDate from, OleDate to)
{
    // One listing instead of a case-blind lookup per day of the half year.
    std::set<std::string> names;
    for (const DayFile& f : ListDayFiles(dataFolder)) {
        std::string name = f.Path.filename().string();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.insert(std::move(name));
    }
    std::vector<WeightPoint> points;
    // Both ends are included; `from` is cut to its day first.
    for (OleDate day = foundation::DayOf(from); foundation::DaysBetween(day, to) >= 0; day += 1) {
        if (!names.contains(meals::DayFileName(day))) continue;
        if (auto head = meals::ReadHeadFields(dataFolder, day)) AddWeightPoint(points, day, *head);
    }
    return points;
}

void AddWeightPoint(std::vector<WeightPoint>& points, OleDate day, const std::vector<std::string>& head)
{
    // A head line too short for the weight, or one whose fields are all empty, gives no point. An
    // empty weight field still gives a point of weight 0.
    if (head.size() <= meals::kHeadWeight || std::all_of(head.begin(), head.end(), [](const std::string& f) { return f.empty(); }))
        return;
    WeightPoint p;
    p.Day = foundation::DayOf(day);
    p.Weight = static_cast<float>(foundation::LeadingNumber(head[meals::kHeadWeight]));
    // Points on the 1st and 3rd: the 3rd starts a new run because the gap is 2 days.
    p.StartsRun = points.empty() || foundation::DaysBetween(points.back().Day, p.Day) > 1;
    points.push_back(p);
}

double ForecastScale::XOf(OleDate day) const { return X0 + DayWidth * foundation::DaysBetween(PeriodStart, day); }

double ForecastScale::YOf(double kg) const { return Y0 - (kg - Bottom) * RowHeight; }

ForecastScale ComputeForecastScale(const std::vector<WeightPoint>& points, const ForecastValues& values,
                                   const ChartPeriod& period, int width, int height)
{
    // Zero weights never become the smallest. With no weights, largest falls back to the profile
    // weight and smallest to 500.
    float largest = 0, smallest = 0;
    for (const WeightPoint& p : points) {
        largest = std::max(largest, p.Weight);
        if (p.Weight > 0 && (smallest == 0 || p.Weight < smallest)) smallest = p.Weight;
    }
    if (largest == 0) largest = values.BodyWeight;
    if (smallest == 0) smallest = 500;

    ForecastScale s;
    s.Top = static_cast<int>(std::floor(largest)) + 3;
    s.Bottom = static_cast<int>(std::floor(smallest));
    const int target = static_cast<int>(std::floor(values.TargetWeight));
    // The bottom drops to the target whenever it is at or above it, e.g. smallest 66.4 with target
    // 65 gives bottom 65; a lower bottom stays.
    if (s.Bottom > target - 1) s.Bottom = target;
    // Always 6 to 12 rows, whatever the spread: top 73 over bottom 65 gives 8 rows; a larger
    // spread clips the top rows.
    s.Rows = std::clamp(s.Top - s.Bottom, 6, 12);
    s.X0 = 24;
    s.Y0 = height - 24.0;
    // Rows − 1 gaps span the height from Y0 up to 20; at least 6 rows means no division by zero.
    s.RowHeight = (s.Y0 - 20) / (s.Rows - 1);
    s.PeriodStart = period.Start;
    // At least one day, so the division below never divides by zero.
    s.PeriodDays = std::max(1, period.Days);
    s.DayWidth = (width - s.X0 - 12) / s.PeriodDays;
    return s;
}

ForecastChart GatherForecastChart(const std::filesystem::path& dataFolder, OleDate today,
                                  const ForecastValues& values)
{
    ForecastChart chart;
    chart.Today = foundation::DayOf(today);
    chart.Period = ForecastPeriod(chart.Today, EarliestDayRecord(dataFolder));
    chart.Points = GatherWeightPoints(dataFolder, chart.Period.Start, chart.Today);
    chart.Values = values;
    return chart;
}

void DrawWeightForecast(Canvas& canvas, const ForecastChart& chart)
{
    const ForecastValues& v = chart.Values;
    const int W = canvas.Width();
    const ForecastScale s = ComputeForecastScale(chart.Points, v, chart.Period, W, canvas.Height());
    const double right = s.X0 + s.PlotWidth();
    const double top = s.Y0 - s.PlotHeight();

    canvas.Clear(canvas.ButtonFace());
    const CanvasFont small{foundation::kDisplayFontName, 8};
    canvas.Rectangle(s.X0, s.Y0, right + 2, top, foundation::kRgbWhite, foundation::Fill::Filled);

    // With the target above the weight, a 4-pixel band marks the target; otherwise the band spans
    // from the weight down to the target. A target of 0 draws no band.
    if (v.TargetWeight > v.BodyWeight) {
        double y = s.YOf(v.TargetWeight);
        canvas.Rectangle(s.X0, y, right, y + 4, foundation::kChartYellow, foundation::Fill::Filled);
    } else if (v.TargetWeight > 0) {
        canvas.Rectangle(s.X0, s.YOf(v.BodyWeight), right, s.YOf(v.TargetWeight), foundation::kChartYellow,
                         foundation::Fill::Filled);
    }

    const foundation::Rgb shadow = canvas.ButtonShadow();
    for (int i = 0; i < s.Rows; ++i) {
        double y = s.Y0 - i * s.RowHeight;
        canvas.Line(s.X0, y, right, y, shadow);
        canvas.Text(0, y - 4, rightAligned(std::to_string(s.Bottom + i), 3), small, foundation::kRgbBlack);
    }
    // About 30 days a month: 184 days rounds to 6, giving 7 month lines.
    const int months = static_cast<int>(foundation::RoundEven(s.PeriodDays / 30.0));
    for (int i = 0; i <= months; ++i) {
        OleDate month = foundation::FirstOfMonth(s.PeriodStart, i);
        double x = s.XOf(month);
        canvas.Line(x, s.Y0, x, top, shadow);
        canvas.Text(x - 2, s.Y0 + 2, rightAligned(std::to_string(foundation::CivilOf(month).month), 2), small,
                    foundation::kRgbBlack);
    }

    // A point joins the previous one only when both were weighed on
    // consecutive days; any other point is a lone dot that the next one may
    // join. A day without weight is left out, which breaks the line.
    float previous = 0;
    double px = 0, py = 0;
    for (const WeightPoint& p : chart.Points) {
        double x = s.XOf(p.Day), y = s.YOf(p.Weight);
        if (previous != 0 && !p.StartsRun && p.Weight != 0) canvas.Line(px, py, x, y, kBlue);
        else if (p.Weight != 0) canvas.Dot(x, y, kBlue);
        // Zero-weight points still update previous and the position, so the point after them
        // starts afresh.
        previous = p.Weight;
        px = x;
        py = y;
    }

    const CanvasFont large{foundation::kDisplayFontName, 9};
    const double todayX = s.XOf(chart.Today);
    // Reaching or passing the target, equality included, shows the success text instead of a
    // forecast.
    if (v.TargetWeight >= v.BodyWeight) {
        plusMarker(canvas, todayX, s.YOf(v.BodyWeight), kRed);
        canvas.Text(W / 2.0 - 16, 1, "大成功", large, kRed);
        return;
    }
    const float n = ForecastDays(v);
    // A forecast of 365 days, as given without a deficit, puts the end point a year out.
    const OleDate targetDay = chart.Today + foundation::RoundEven(n);
    // The line starts at today's weight when weighed, else at the profile weight.
    const double fromY = s.YOf(v.DayWeight != 0 ? v.DayWeight : v.BodyWeight);
    const double endX = s.XOf(targetDay), endY = s.YOf(v.TargetWeight);
    canvas.Line(todayX, fromY, endX, endY, kRed, 1, foundation::LineStyle::Dotted);
    plusMarker(canvas, endX, endY, kRed);
    const std::string days = "あと" + foundation::FormatSingle(n, "0") + "日";
    canvas.Text((W - canvas.TextWidth(days, large)) / 2, 2, days, large, foundation::kRgbBlack);
}

void DrawWeightForecast(Canvas& canvas, const std::filesystem::path& dataFolder, OleDate today,
                        const ForecastValues& values)
{
    // Gathers the chart from the data folder, then draws it.
    DrawWeightForecast(canvas, GatherForecastChart(dataFolder, today, values));
}

}  // namespace weight
