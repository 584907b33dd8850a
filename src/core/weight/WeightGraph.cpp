/*
 * Reads day records and draws the multi-series weight graph, then answers mouse hit tests against
 * the same layout. GatherWeightGraph finds the start day and turns each day file's head line into
 * a WeightGraphRecord. ComputeWeightGraphScale derives rows, pixel sizes and per-series baselines
 * from those records, the stored offsets and the surface size. DrawWeightGraph recomputes that
 * scale, paints in a fixed order and returns the scale. HitTestSeries, NearestSeries and
 * SeriesTooltip must get that returned scale, so that a mouse position maps to the same day and
 * row as the picture.
 */
#include "weight/WeightGraph.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/Fields.h"
#include "foundation/Numbers.h"
#include "meals/DayRecordFile.h"
#include "weight/DayFiles.h"
#include "weight/StartDay.h"

namespace weight {

using foundation::Canvas;
using foundation::CanvasFont;
using foundation::OleDate;
using foundation::Rgb;
using foundation::RgbOf;

namespace {

constexpr Rgb kBlue = RgbOf(0, 0, 255);
constexpr Rgb kRed = RgbOf(255, 0, 0);
constexpr Rgb kMagenta = RgbOf(255, 0, 255);
constexpr Rgb kGreen = RgbOf(0, 255, 0);
constexpr Rgb kDarkGreen = RgbOf(0, 128, 0);
// Every stored or dragged offset passes through wholeOffset, which keeps it within ±10000 rows.
constexpr int kOffsetLimit = 10000;
// Pixels; a series counts as hit only when its y is strictly closer than this to the mouse.
constexpr double kHitDistance = 24;

// Body fat and lean mass were first recorded after this day; older records
// carry other values in those fields.
const OleDate kBodyFatEpoch = foundation::DateFromYmd(2002, 12, 9);

// An index past the end of the split fields gives 0, so a short head line reads as missing values
// rather than failing.
float fieldValue(const std::vector<std::string_view>& fields, int index)
{
    const auto i = static_cast<std::size_t>(index);
    return i < fields.size() ? foundation::ToSingle(foundation::LeadingNumber(fields[i])) : 0.0f;
}

// Rounds halves to even before clamping: 2.5 gives 2, 3.5 gives 4, 1e9 gives 10000.
int wholeOffset(double v)
{
    return static_cast<int>(std::clamp(foundation::RoundEven(v), double(-kOffsetLimit), double(kOffsetLimit)));
}

// Writes a number right-aligned in `places` character places that start at x.
void rightAligned(Canvas& canvas, double x, double y, const std::string& text, int places, const CanvasFont& font,
                  Rgb colour)
{
    // The width of "0" is one character place, so the text's right edge lands at x + places ×
    // cell; with places 4, cell 6 and a 12 px text, the text starts at x + 12.
    const double cell = canvas.TextWidth("0", font);
    canvas.Text(x + places * cell - canvas.TextWidth(text, font), y, text, font, colour);
}

std::string whole(double v) { return foundation::FormatNumber(v, "0"); }

// One point of a line series: joined to the point before it, or a point the
// pen only moves to. A shown point that no line reaches is set as a dot, so a
// lone weighed day stays visible.
struct SeriesPoint {
    double x = 0, y = 0;
    bool joinsPrevious = false;
    bool shown = false;
    Rgb colour = kBlue;
};

// A joined point draws a segment from the point before it and never a dot. Any other point gets a
// dot only if it is shown and the next point does not join back to it. Points A then B (joined)
// give one line A–B and no dot at A.
void drawSeries(Canvas& canvas, const std::vector<SeriesPoint>& points, bool dotsForLonePoints = true)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SeriesPoint& p = points[i];
        // The first point has nothing before it, so its joinsPrevious is ignored.
        if (p.joinsPrevious && i > 0) {
            canvas.Line(points[i - 1].x, points[i - 1].y, p.x, p.y, p.colour);
            continue;
        }
        const bool nextJoins = i + 1 < points.size() && points[i + 1].joinsPrevious;
        if (dotsForLonePoints && p.shown && !nextJoins) canvas.Dot(p.x, p.y, p.colour);
    }
}

// Linear scan; with several records on one day the first one wins.
const WeightGraphRecord* recordOfDay(const std::vector<WeightGraphRecord>& records, OleDate day)
{
    for (const WeightGraphRecord& r : records)
        if (foundation::SameDay(r.Day, day)) return &r;
    return nullptr;
}

// The record under x, or nullptr for a day after today or without record.
const WeightGraphRecord* recordAtX(const std::vector<WeightGraphRecord>& records, const WeightGraphScale& s,
                                   OleDate today, double x)
{
    const OleDate day = DayAtX(s, x);
    // A positive count from today means the day lies in the future, which has no values to show.
    if (foundation::DaysBetween(today, day) > 0) return nullptr;
    return recordOfDay(records, day);
}

// The hit-test y of the four series, in series order 1..4.
std::array<double, 4> hitYs(const WeightGraphRecord& r, const WeightGraphScale& s)
{
    // The array order matches the series numbers 1..4, so index + 1 is the series. These are the
    // hit-test forms: intake without EnergyOffset, lean mass with "Ofst3".
    return {s.WeightY(r.Weight), s.IntakeHitY(r.EnergyIntake), s.LeanMassHitY(r.LeanMass), s.BodyFatY(r.BodyFat)};
}

void drawTimeAxis(Canvas& canvas, const WeightGraphScale& s, const CanvasFont& font)
{
    const Rgb shadow = canvas.ButtonShadow();
    const double height = s.RowCount * s.RowHeight;
    auto vertical = [&](double x) { canvas.Line(x, s.BaseY, x, s.BaseY - height, shadow); };

    // Up to 31 days each day gets its own line at its left edge, labelled with the day of the
    // month; no month or year lines follow.
    if (s.DayCount <= 31) {
        for (int i = 0; i < s.DayCount; ++i) {
            const double x = s.LeftX + i * s.DayWidth;
            vertical(x);
            canvas.Text(x, s.BaseY + 4, std::to_string(foundation::CivilOf(s.StartDay + i).day), font,
                        foundation::kRgbBlack);
        }
        return;
    }
    // The first tick is the start day when it is a 1st, else the first day of the following month.
    const OleDate first = foundation::CivilOf(s.StartDay).day == 1 ? s.StartDay : foundation::FirstOfMonth(s.StartDay, 1);
    // Month lines with month numbers stop above 1094 days; the year lines below are drawn for
    // every span above 31 days, only at January firsts, labelled lower (BaseY + 14) than the
    // months.
    if (s.DayCount <= 1094) {
        for (OleDate tick = first; tick < s.EndDay; tick = foundation::FirstOfMonth(tick, 1)) {
            const double x = s.DayLeft(tick);
            vertical(x);
            canvas.Text(x - 2, s.BaseY + 2, std::to_string(foundation::CivilOf(tick).month), font,
                        foundation::kRgbBlack);
        }
    }
    for (OleDate tick = first; tick < s.EndDay; tick = foundation::FirstOfMonth(tick, 1)) {
        const foundation::CivilTime c = foundation::CivilOf(tick);
        if (c.month != 1) continue;
        const double x = s.DayLeft(tick);
        vertical(x);
        canvas.Text(x + 2, s.BaseY + 14, std::to_string(c.year), font, foundation::kRgbBlack);
    }
}

}  // namespace

WeightGraphRecord RecordOfHeadLine(OleDate day, std::string_view headLine)
{
    const std::vector<std::string_view> f = foundation::SplitFields(headLine);
    WeightGraphRecord r;
    r.Day = foundation::DayOf(day);
    r.Weight = fieldValue(f, meals::kHeadWeight);
    r.EnergyIntake = fieldValue(f, meals::kHeadEnergy);
    r.BodyFat = fieldValue(f, meals::kHeadBodyFat);
    r.Exercise = fieldValue(f, meals::kHeadExercise);
    // Worked in double: 70 kg at 20 % body fat gives 70 × 0.2 × 0.9 = 12.6 kg fat, so lean mass
    // 57.4 kg.
    r.FatMass = foundation::ToSingle(static_cast<double>(r.Weight) * r.BodyFat / 100 * 0.9);
    // Either value at 0 gives no lean mass, which the drawing treats as a gap.
    r.LeanMass = r.Weight != 0 && r.FatMass != 0 ? r.Weight - r.FatMass : 0.0f;
    return r;
}

std::vector<WeightGraphRecord> GatherWeightGraphRecords(const std::filesystem::path& dataFolder, OleDate startDay,
                                                        OleDate today)
{
    std::vector<WeightGraphRecord> records;
    std::optional<OleDate> previousDay;
    for (const DayFile& file : ListDayFiles(dataFolder)) {
        // Files before the start day are skipped before previousDay is set, so they never count as
        // a neighbour.
        if (foundation::DaysBetween(startDay, file.Day) < 0) continue;
        const std::optional<std::string> head = ReadFirstLine(file.Path);
        if (!head) continue;
        // previousDay moves on every readable file, even one whose head line then gives no record.
        // With days 1, 2 (empty head line) and 3, day 3 follows day 2 and does not start a run, so
        // its line joins day 1's point.
        const bool follows = previousDay && foundation::DaysBetween(*previousDay, file.Day) == 1;
        previousDay = file.Day;
        if (head->empty() || head->front() == '[') continue;
        WeightGraphRecord r = RecordOfHeadLine(file.Day, *head);
        r.StartsRun = !follows;
        // A day without weight breaks the lines after it; today is exempt because it may simply
        // not be weighed yet.
        if (r.Weight == 0 && !foundation::SameDay(r.Day, today)) r.StartsRun = true;
        records.push_back(r);
    }
    // Whatever the file order gave, nothing precedes the first record, so it always starts a run.
    if (!records.empty()) records.front().StartsRun = true;
    return records;
}

WeightGraphData GatherWeightGraph(const foundation::Settings& settings, const std::filesystem::path& dataFolder,
                                  OleDate today, OleDate previousStart)
{
    WeightGraphData data;
    // The records are filtered by the start day, so it must be settled first.
    data.StartDay = WeightGraphStartDay(settings, dataFolder, previousStart);
    data.Records = GatherWeightGraphRecords(dataFolder, data.StartDay, today);
    return data;
}

WeightGraphOffsets ReadWeightGraphOffsets(const foundation::Settings& settings)
{
    auto read = [&](std::string_view key) { return wholeOffset(settings.GetSysNumber(key, 0)); };
    WeightGraphOffsets o;
    o.Weight = read(kOffsetKeys[0]);
    o.Energy = read(kOffsetKeys[1]);
    o.LeanMassHit = read(kOffsetKeys[2]);
    o.BodyFat = read(kOffsetKeys[3]);
    o.ExtraRows = read(kOffsetKeys[4]);
    return o;
}

double WeightGraphScale::DayLeft(OleDate day) const
{
    // Counts calendar days from StartDay, so times of day do not move a column.
    return LeftX + foundation::DaysBetween(StartDay, day) * DayWidth;
}
double WeightGraphScale::DayCentre(OleDate day) const { return DayLeft(day) + DayWidth / 2; }
double WeightGraphScale::RowY(double row) const { return BaseY - row * RowHeight; }
double WeightGraphScale::WeightY(double kg) const
{
    // Row of a weight: kg − WeightLabelBase − "Ofst1"; with base 48 and no offset, 63.1 kg sits on
    // row 15.1.
    return BaseY - (kg - WeightLabelBase - Offsets.Weight) * RowHeight;
}
double WeightGraphScale::LeanMassY(double kg) const
{
    // LeanShift raises the lean line by whole rows so that it runs below the weight line instead
    // of far below the grid.
    return BaseY - (kg - WeightLabelBase - Offsets.Weight + LeanShift) * RowHeight;
}
double WeightGraphScale::LeanMassHitY(double kg) const
{
    // Uses "Ofst3" and a fixed 5 rows instead of "Ofst1" and LeanShift, so the hit position can
    // differ from the drawn line.
    return BaseY - (kg - WeightLabelBase - Offsets.LeanMassHit + 5) * RowHeight;
}
double WeightGraphScale::BodyFatY(double percent) const
{
    return BaseY - (percent - MinBodyFat - Offsets.BodyFat) * RowHeight;
}
double WeightGraphScale::IntakeY(double kcal) const
{
    // 200 kcal per row measured up from EnergyZeroY; EnergyOffset moves only this drawn intake
    // line.
    return EnergyZeroY - (kcal / 200 + Offsets.EnergyOffset) * RowHeight;
}
double WeightGraphScale::IntakeHitY(double kcal) const { return EnergyZeroY - kcal / 200 * RowHeight; }
double WeightGraphScale::EnergyY(double kcal) const { return EnergyZeroY - kcal / 200 * RowHeight; }
// 100 kcal per row measured up from the base line.
double WeightGraphScale::ExerciseY(double kcal) const { return BaseY - kcal / 100 * RowHeight; }

WeightGraphScale ComputeWeightGraphScale(const std::vector<WeightGraphRecord>& records, OleDate startDay,
                                         OleDate today, int width, int height, const WeightGraphOffsets& offsets,
                                         float bmrDay)
{
    WeightGraphScale s;
    s.Offsets = offsets;
    s.StartDay = foundation::DayOf(startDay);
    // Start on 10 March and today 20 June give span 103, so the graph ends on 1 July (the month
    // after 21 June) and DayCount is 113. Within the first 29 days the span stays 30 and the end
    // is start + 30.
    const int span = std::max(30, foundation::DaysBetween(s.StartDay, today) + 1);
    s.EndDay = span > 30 ? foundation::FirstOfMonth(s.StartDay + span, 1) : s.StartDay + 30;
    s.DayCount = foundation::DaysBetween(s.StartDay, s.EndDay);

    float largestExercise = 0, smallestFat = 0;
    for (const WeightGraphRecord& r : records) {
        // Zero weights are skipped for the minimum only; with no records MinWeight stays 999 and
        // MaxWeight stays 0.
        if (r.Weight > 0) s.MinWeight = std::min(s.MinWeight, r.Weight);
        s.MaxWeight = std::max(s.MaxWeight, r.Weight);
        largestExercise = std::max(largestExercise, r.Exercise);
        // smallestFat at 0 means none seen yet, so the first non-zero body fat always replaces it.
        if (r.BodyFat > 0 && (smallestFat == 0 || r.BodyFat < smallestFat)) smallestFat = r.BodyFat;
        if (r.LeanMass > 0) s.MinLeanMass = std::min(s.MinLeanMass, r.LeanMass);
    }
    // Without any body fat the labels start at the lowest value, 5 %.
    s.MinBodyFat = smallestFat > 0 ? std::max(static_cast<int>(foundation::RoundEven(smallestFat)), 5) : 5;
    const double exercise = foundation::RoundEven(largestExercise);
    // A largest exercise of 650 kcal gives floor(3.25) + 2 = 5 rows; no exercise gives 2 and at
    // most 7 rows are kept.
    s.ExerciseRows = static_cast<int>(std::min(std::floor(exercise / 200) + 2, 7.0));
    // Weights 63.1 to 68.4 give floor(5.3) + 2 = 7 rows; without weights 0 − 999 clamps to 6.
    s.WeightRange = static_cast<int>(std::clamp(std::floor(double(s.MaxWeight) - s.MinWeight) + 2, 6.0, 12.0));
    // With no offsets, ExerciseRows 5, WeightRange 7 and BmrDay 1400: 5 + 5 + 7 + 14 = 31 rows.
    const double rows = 5.0 + offsets.ExtraRows + s.ExerciseRows + s.WeightRange + bmrDay * 2.0 / 200;
    s.RowCount = std::max(1, static_cast<int>(foundation::RoundEven(rows)));
    // The smallest weight lands on row ExerciseRows + 10 plus its fraction: 63.1 kg with 5
    // exercise rows gives base 48 and row 15.1.
    s.WeightLabelBase = static_cast<int>(std::floor(s.MinWeight)) - s.ExerciseRows - 10;
    // Smallest weight 63.1 and smallest lean mass 50.2 give floor(12.9) − 2 = 10 rows.
    s.LeanShift = static_cast<int>(std::floor(s.MinWeight - s.MinLeanMass)) - 2;

    s.LeftX = 40;
    s.BaseY = height - 40;
    // RowCount is at least 1 and DayCount at least 30, so neither division is by zero.
    s.RowHeight = (s.BaseY - 8) / s.RowCount;
    s.DayWidth = (width - s.LeftX - 56) / s.DayCount;
    // The energy zero sits 8 + WeightRange + ExerciseRows − "Ofst2" rows above the base line,
    // rounded to whole pixels, halves to even.
    s.EnergyZeroY =
        foundation::RoundEven(s.BaseY - s.RowHeight * (8 + s.WeightRange + s.ExerciseRows - offsets.Energy));
    return s;
}

OleDate DayAtX(const WeightGraphScale& s, double x)
{
    // A zero-width scale or a NaN position maps to the start day instead of dividing by zero.
    if (s.DayWidth <= 0 || !std::isfinite(x)) return s.StartDay;
    // The column that holds x: points are drawn at the column centres, so
    // rounding would give the next day on the right half of every point.
    const double column = std::floor((x - s.LeftX) / s.DayWidth);
    // The clamp keeps far-off positions within ±1,000,000 days before adding them to a date.
    return s.StartDay + std::clamp(column, -1e6, 1e6);
}

int HitTestSeries(const std::vector<WeightGraphRecord>& records, const WeightGraphScale& s, OleDate today, double x,
                  double y)
{
    const WeightGraphRecord* r = recordAtX(records, s, today, x);
    if (!r) return kSeriesNone;
    const std::array<double, 4> ys = hitYs(*r, s);
    for (std::size_t i = 0; i < ys.size(); ++i)
        if (std::fabs(ys[i] - y) < kHitDistance) return static_cast<int>(i) + 1;
    return kSeriesNone;
}

NearestResult NearestSeries(const std::vector<WeightGraphRecord>& records, const WeightGraphScale& s, OleDate today,
                            double x, double y)
{
    const WeightGraphRecord* r = recordAtX(records, s, today, x);
    if (!r) return {};
    const std::array<double, 4> ys = hitYs(*r, s);
    // The first series is always taken, and a later one only on a strictly smaller rounded
    // distance, so ties keep the lower number.
    NearestResult best{kSeriesNone, r};
    double bestDistance = 0;
    for (std::size_t i = 0; i < ys.size(); ++i) {
        const double distance = foundation::RoundEven(std::fabs(ys[i] - y));
        if (best.Series == kSeriesNone || distance < bestDistance) {
            best.Series = static_cast<int>(i) + 1;
            bestDistance = distance;
        }
    }
    return best;
}

std::string SeriesTooltip(const std::vector<WeightGraphRecord>& records, const WeightGraphScale& s, OleDate today,
                          double x, double y)
{
    const NearestResult n = NearestSeries(records, s, today, x, y);
    if (!n.Record) return {};
    const WeightGraphRecord& r = *n.Record;
    std::string value;
    switch (n.Series) {
    case kSeriesWeight: value = foundation::FormatSingle(r.Weight, "0.0") + "Kg"; break;
    case kSeriesIntake: value = foundation::FormatSingle(r.EnergyIntake, "0") + "Kcal"; break;
    case kSeriesLeanMass: value = foundation::FormatSingle(r.LeanMass, "0.0") + "Kg"; break;
    case kSeriesBodyFat: value = foundation::FormatSingle(r.BodyFat, "0.0") + "%"; break;
    default: return {};
    }
    return foundation::FormatDate(r.Day, "yyyy/MM/dd") + " " + value;
}

WeightGraphScale DrawWeightGraph(Canvas& canvas, const WeightGraphData& data, const WeightGraphOffsets& offsets,
                                 const WeightGraphPlan& plan)
{
    const int W = canvas.Width();
    // The surface is cleared before the early return, so without records it stays plain white.
    canvas.Clear(foundation::kRgbWhite);
    const std::vector<WeightGraphRecord>& records = data.Records;
    const WeightGraphScale s =
        ComputeWeightGraphScale(records, data.StartDay, plan.Today, W, canvas.Height(), offsets, plan.BmrDay);
    if (records.empty()) return s;

    const CanvasFont font{foundation::kDisplayFontName, 10};
    const CanvasFont small{foundation::kDisplayFontName, 9};
    const Rgb shadow = canvas.ButtonShadow();
    const double right = s.LeftX + s.PlotWidth();

    // 1. The daily energy band of the diet mode.
    canvas.Rectangle(s.LeftX, s.EnergyY(plan.EnergyBandUpper), right, s.EnergyY(plan.EnergyBandLower),
                     foundation::kChartYellow, foundation::Fill::Filled);
    // 2. Energy labels.
    for (int i = 0; i <= 12; ++i)
        rightAligned(canvas, W - 52, s.EnergyZeroY - i * s.RowHeight - 6, std::to_string(i * 200), 5, small, kBlue);
    // 3. Grid rows and weight labels.
    for (int i = 0; i <= s.RowCount; ++i) {
        const double y = s.RowY(i);
        canvas.Line(s.LeftX, y, right, y, shadow);
        // Weight labels only above row 5. WeightLabelBase + "Ofst1" + i is the kg that WeightY
        // puts on row i.
        if (i > 5)
            rightAligned(canvas, 4, y - 4, std::to_string(s.WeightLabelBase + offsets.Weight + i), 4, font, kBlue);
    }
    // 4. Exercise labels.
    for (int i = 0; i <= 4; ++i)
        rightAligned(canvas, 4, s.BaseY - i * s.RowHeight - 6, std::to_string(i * 100), 4, font, kDarkGreen);
    // 5. Body-fat labels, "%" after the eighth.
    for (int i = 0; i <= 9; ++i) {
        const double y = s.BaseY - i * s.RowHeight - 6;
        rightAligned(canvas, W - 56, y, std::to_string(s.MinBodyFat + offsets.BodyFat + i), 4, font, kBlue);
        // After label i = 7, the eighth, so "%" sits once beside the scale.
        if (i == 7) canvas.Text(W - 56 + 4 * canvas.TextWidth("0", font), y, "%", font, kBlue);
    }
    // 6. Time axis.
    drawTimeAxis(canvas, s, font);

    // 7. Intake. Today's intake is complete only once dinner is on the sheet.
    {
        std::vector<SeriesPoint> points;
        float previous = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const WeightGraphRecord& r = records[i];
            SeriesPoint p{s.DayCentre(r.Day), s.IntakeY(r.EnergyIntake), false, r.EnergyIntake != 0, kBlue};
            if (i + 1 == records.size() && foundation::SameDay(r.Day, plan.Today)) {
                // The break drops today's point; it can only be the last record, so no later point
                // is lost.
                if (!plan.ShownDayHasDinner) break;
                p.colour = kMagenta;
            }
            // A segment needs a non-zero intake on both records and no run start, so a zero intake
            // leaves a gap.
            p.joinsPrevious = previous != 0 && !r.StartsRun && r.EnergyIntake != 0;
            points.push_back(p);
            previous = r.EnergyIntake;
        }
        drawSeries(canvas, points);
    }
    // 8. Body fat.
    {
        std::vector<SeriesPoint> points;
        float previous = 0;
        for (const WeightGraphRecord& r : records) {
            // Only records after the epoch enter, so the first body-fat point has no earlier one
            // to join.
            if (r.Day <= kBodyFatEpoch) continue;
            points.push_back({s.DayCentre(r.Day), s.BodyFatY(r.BodyFat), previous != 0 && !r.StartsRun && r.BodyFat != 0,
                              r.BodyFat != 0, kBlue});
            previous = r.BodyFat;
        }
        drawSeries(canvas, points);
    }
    // 9. Exercise bars.
    for (const WeightGraphRecord& r : records)
        if (r.Exercise > 0) {
            const double x = s.DayCentre(r.Day);
            canvas.Line(x, s.BaseY, x, s.ExerciseY(r.Exercise), kGreen);
        }
    // 10. Moving average of the exercise over the last seven records.
    {
        // The ring starts at zeros and the sum is always divided by 7, so the first records are
        // pulled down: a first record of 350 kcal averages to 50. The window counts records, not
        // calendar days.
        std::array<double, 7> ring{};
        std::size_t oldest = 0;
        std::vector<SeriesPoint> points;
        for (const WeightGraphRecord& r : records) {
            ring[oldest] = r.Exercise;
            oldest = (oldest + 1) % ring.size();
            double sum = 0;
            for (double v : ring) sum += v;
            // Joins depend on the weight, not the exercise, and lone averages get no dots.
            points.push_back({s.DayCentre(r.Day), s.ExerciseY(sum / 7), !r.StartsRun && r.Weight != 0, false,
                              kDarkGreen});
        }
        drawSeries(canvas, points, false);
    }
    // 11. Weight.
    {
        std::vector<SeriesPoint> points;
        float previous = 0;
        for (const WeightGraphRecord& r : records) {
            points.push_back({s.DayCentre(r.Day), s.WeightY(r.Weight), previous != 0 && !r.StartsRun && r.Weight != 0,
                              r.Weight != 0, kBlue});
            previous = r.Weight;
        }
        drawSeries(canvas, points);
    }
    // 12. Lean mass: a magenta stroke up to the weight, then the red line.
    for (const WeightGraphRecord& r : records)
        if (r.Day > kBodyFatEpoch && r.LeanMass > 0) {
            const double x = s.DayCentre(r.Day);
            canvas.Line(x, s.LeanMassY(r.LeanMass), x, s.WeightY(r.Weight), kMagenta);
        }
    {
        std::vector<SeriesPoint> points;
        float previous = 0;
        for (const WeightGraphRecord& r : records) {
            // Unlike the strokes, this line includes the epoch day itself, since a count of 0 is
            // not skipped.
            if (foundation::DaysBetween(kBodyFatEpoch, r.Day) < 0) continue;
            points.push_back({s.DayCentre(r.Day), s.LeanMassY(r.LeanMass),
                              previous > 0 && !r.StartsRun && r.LeanMass > 0, r.LeanMass > 0, kRed});
            previous = r.LeanMass;
        }
        drawSeries(canvas, points);
    }
    // 13. Basal metabolism of each day's weight; days without weight break it.
    {
        std::vector<SeriesPoint> points;
        float previous = 0;
        for (const WeightGraphRecord& r : records) {
            if (r.Weight > 0) {
                const double bmr = plan::DailyBmr(r.Weight, plan.Body);
                // Drawn at the column's left edge, not its centre. A day without weight adds no
                // point but sets previous to 0, so the next point starts over.
                points.push_back({s.DayLeft(r.Day), s.EnergyY(bmr), previous > 0 && !r.StartsRun, true, kRed});
            }
            previous = r.Weight;
        }
        drawSeries(canvas, points);
    }
    return s;
}

std::string WtZoneText(const WeightGraphScale& s)
{
    // MinWeight goes through FormatSingle, the rest through whole; for example "5,7,63,15".
    return whole(s.ExerciseRows) + "," + whole(s.WeightRange) + "," + foundation::FormatSingle(s.MinWeight, "0") + "," +
           whole(s.MinBodyFat);
}

// The double modulo maps negatives into 0..3: −1 gives 3, 5 gives 1.
std::string_view DietModeName(int mode) { return kDietModeNames[((mode % 4) + 4) % 4]; }

std::string ProfileWithDietMode(std::string_view profile, int mode)
{
    std::vector<std::string_view> fields = foundation::SplitFields(profile);
    // Missing fields are padded as empty and fields past 7 are dropped: "a,b" with mode 2 gives
    // "a,b,,,,,,,2".
    fields.resize(std::max<std::size_t>(fields.size(), 8));
    std::string text;
    for (std::size_t i = 0; i < 8; ++i) {
        text += fields[i];
        text += ',';
    }
    return text + std::to_string(mode);
}

std::optional<OleDate> ParseStartDayAnswer(std::string_view text)
{
    const std::optional<OleDate> d = foundation::ParseDate(text);
    if (!d) return std::nullopt;
    const int year = foundation::CivilOf(*d).year;
    // Dates outside these years are rejected; DayOf then drops any time part.
    if (year < 1900 || year > 9999) return std::nullopt;
    return foundation::DayOf(*d);
}

int OffsetAfterDrag(int offset, double dy, double rowHeight)
{
    if (rowHeight == 0 || !std::isfinite(dy)) return offset;
    // dy is floored before dividing: a 37.6 px drag with 15 px rows gives 37 / 15 ≈ 2.47, so 2
    // rows; −10 px gives −0.67, so −1.
    return wholeOffset(offset + foundation::RoundEven(std::floor(dy) / rowHeight));
}

}  // namespace weight
