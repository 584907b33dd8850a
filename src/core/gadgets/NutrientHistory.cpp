/*
 * Draws one fourteen-day nutrient history on a canvas. HistorySpecOf gives the kind's title and
 * value axis. HistoryFrameOf turns that and the canvas size into a HistoryFrame that maps a day to
 * the x of its noon and a value to a y. drawFrame paints the background, grid, day numbers and
 * dotted target line. DrawNutrientHistory then draws the series: water through drawWater,
 * carbohydrate with exercise bars, and the other kinds through drawByDays with a value picker, all
 * cut to the same length by seriesLength.
 */
#include "gadgets/NutrientHistory.h"

#include <array>
#include <functional>
#include <string>

#include "foundation/Numbers.h"

namespace gadgets {
namespace {

using foundation::Canvas;
using foundation::CanvasFont;
using foundation::LineStyle;
using foundation::OleDate;
using foundation::Rgb;

constexpr Rgb kBlue = foundation::RgbOf(0, 0, 255);
constexpr Rgb kRed = foundation::RgbOf(255, 0, 0);
constexpr Rgb kExerciseGreen = foundation::RgbOf(0, 160, 0);
// Number of columns shown and most entries a series walks; the frame's width and FirstDay both
// rest on it.
constexpr int kDays = 14;

std::string rightAligned(std::string text, size_t width)
{
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// Any kind outside the eight reads as 0.
float valueOf(int kind, const RecentDay& d)
{
    switch (kind) {
    case kProteinHistory: return d.Protein;
    case kFatHistory: return d.Fat;
    case kCarbHistory: return d.Carbohydrate;
    case kFibreHistory: return d.Fibre;
    case kWaterHistory: return d.Water;
    case kPotassiumHistory: return d.Potassium;
    case kCholesterolHistory: return d.Cholesterol;
    case kSaltHistory: return d.Salt;
    default: return 0;
    }
}

double targetOf(int kind, const HistoryTargets& t)
{
    switch (kind) {
    case kProteinHistory: return t.Protein;
    case kFatHistory: return t.Fat;
    case kCarbHistory: return t.Carb;
    case kFibreHistory: return t.Fibre;
    // Water and cholesterol have fixed targets, 2000 and 300, whatever the profile holds.
    case kWaterHistory: return 2000;
    case kPotassiumHistory: return t.Potassium;
    case kCholesterolHistory: return 300;
    case kSaltHistory: return t.Salt;
    default: return 0;
    }
}

// How one series joins its points.
struct Series {
    // Maps an entry to the plotted value, in the unit of the kind's axis.
    std::function<double(const RecentDay&)> value;
    Rgb line = kBlue;
    // Colour of the dot drawn where an entry does not join the previous one.
    Rgb dot = 0;
    bool needsValue = false;  // an entry of value 0 starts afresh
};

// The entries a series walks: at most 14, up to the first without a moment.
size_t seriesLength(const std::vector<RecentDay>& days)
{
    // Stops at the first entry whose Moment is empty, so later entries are never drawn. Example:
    // moment, moment, none, moment gives 2.
    size_t n = 0;
    while (n < days.size() && n < kDays && days[n].Moment) ++n;
    return n;
}

// The series by the day rule: joined to the previous entry when at most a
// day lies between them; dotted from today on.
void drawByDays(Canvas& canvas, const HistoryFrame& f, const std::vector<RecentDay>& days, OleDate today,
                const Series& s)
{
    const size_t n = seriesLength(days);
    bool havePrevious = false;
    OleDate previousDay = 0;
    double px = 0, py = 0;
    for (size_t i = 0; i < n; ++i) {
        const RecentDay& d = days[i];
        const double v = s.value(d);
        const double x = f.XOf(d.Day), y = f.YOf(v);
        // Example: entries on the 3rd and the 5th are two days apart, so the 5th gets a dot rather
        // than a line.
        const bool joined = havePrevious && foundation::DaysBetween(previousDay, d.Day) <= 1 && (!s.needsValue || v != 0);
        // Segments ending on today or later are dotted; the caller has cut today to its calendar
        // day.
        if (joined)
            canvas.Line(px, py, x, y, s.line, 1, d.Day >= today ? LineStyle::Dotted : LineStyle::Solid);
        else
            canvas.Dot(x, y, s.dot);
        // The previous point moves on even after a dot, so the next entry may join to it.
        havePrevious = true;
        previousDay = d.Day;
        px = x;
        py = y;
    }
}

// Water walks the first fourteen places without looking at the days: an
// entry joins when it and the previous one hold water; dotted from the
// fourteenth place on.
void drawWater(Canvas& canvas, const HistoryFrame& f, const std::vector<RecentDay>& days)
{
    const size_t n = seriesLength(days);
    const Rgb shadow = canvas.ButtonShadow();
    double px = 0, py = 0, previous = 0;
    for (size_t i = 0; i < n; ++i) {
        const RecentDay& d = days[i];
        const double v = d.Water;
        const double x = f.XOf(d.Day), y = f.YOf(v);
        // Joins on position and value only: a gap between days does not break the line, but the
        // previous value must be positive and this one non-zero. Lines are dotted from place 13,
        // the fourteenth, whatever its day.
        if (i > 0 && v != 0 && previous > 0)
            canvas.Line(px, py, x, y, kBlue, 1, i >= kDays - 1 ? LineStyle::Dotted : LineStyle::Solid);
        else
            canvas.Dot(x, y, shadow);
        previous = v;
        px = x;
        py = y;
    }
}

void drawFrame(Canvas& canvas, int kind, const HistoryFrame& f, const HistorySpec& spec, double target)
{
    const Rgb shadow = canvas.ButtonShadow();
    // Clears the canvas, so it must run before any series.
    canvas.Clear(foundation::kRgbWhite);
    canvas.Text(f.X0 + 1, 2, std::string(spec.Title), CanvasFont{foundation::kDisplayFontName, 9},
                foundation::kRgbBlack);
    const CanvasFont small{foundation::kDisplayFontName, 8};
    const double right = f.Right();
    // The green band runs from the base line up to 40 % of the target, before the grid so the
    // lines are drawn over it.
    if (kind == kSaltHistory)
        canvas.Rectangle(f.X0, f.Y0, right, f.YOf(0.4 * target), foundation::kChartGreen, foundation::Fill::Filled);
    // A step of 0 would never end; every spec has a positive one.
    for (double v = 0; spec.Step > 0 && v <= spec.Maximum; v += spec.Step) {
        const double y = f.YOf(v);
        canvas.Line(f.X0, y, right, y, shadow);
        canvas.Text(0, y - 6, rightAligned(foundation::FormatNumber(v, "0"), 4), small, foundation::kRgbBlack);
    }
    // A top line at Maximum, also when Maximum is not a multiple of Step.
    const double top = f.YOf(spec.Maximum);
    canvas.Line(f.X0, top, right, top, shadow);
    // Eight vertical lines, every two days from FirstDay including the right edge; each but the
    // right edge at d = 14 gets its day of the month.
    for (int d = 0; d <= kDays; d += 2) {
        const double x = f.X0 + d * f.DayWidth();
        canvas.Line(x, f.Y0, x, top, shadow);
        if (d < kDays)
            canvas.Text(x - 4, f.Y0 + 2, std::to_string(foundation::CivilOf(f.FirstDay + d).day), small,
                        foundation::kRgbBlack);
    }
    const double ty = f.YOf(target);
    canvas.Line(f.X0, ty, right, ty, kRed, 1, LineStyle::Dotted);
}

}  // namespace

HistorySpec HistorySpecOf(int kind)
{
    // The default spec has Step 0, which drawFrame's loop guards against.
    switch (kind) {
    case kProteinHistory: return {"蛋白質", 120, 20};
    case kFatHistory: return {"脂質", 80, 20};
    case kCarbHistory: return {"炭水化物", 300, 50};
    case kFibreHistory: return {"食物繊維", 40, 10};
    case kWaterHistory: return {"水分", 3000, 1000};
    case kPotassiumHistory: return {"カリウム", 4000, 1000};
    case kCholesterolHistory: return {"コレステロール", 600, 200};
    case kSaltHistory: return {"食塩", 20, 5};
    default: return {};
    }
}

double HistoryFrame::XOf(OleDate day) const
{
    // Day offset times day width plus 12 hours puts each entry at its noon. Example: FirstDay + 3
    // with HourWidth 0.5 gives X0 + 36 + 6 = X0 + 42.
    return X0 + DayWidth() * foundation::DaysBetween(FirstDay, day) + 12 * HourWidth;
}

HistoryFrame HistoryFrameOf(int kind, int width, int height, OleDate shownDate)
{
    HistoryFrame f;
    const HistorySpec spec = HistorySpecOf(kind);
    f.Y0 = height - 24;
    // Maximum lands at y = 20; a kind without a spec gets 0, putting every value on the base line.
    // Example: height 164 gives Y0 = 140 and, for protein's maximum of 120, Unit = 1.
    f.Unit = spec.Maximum > 0 ? (f.Y0 - 20) / spec.Maximum : 0;
    // Example: width 372 gives (372 − 24 − 12) / 14 / 24 = 1 px per hour.
    f.HourWidth = (width - f.X0 - 12) / kDays / 24;
    // The shown day takes the fourteenth column, whatever time of day shownDate carries.
    f.FirstDay = foundation::DayOf(shownDate) - (kDays - 1);
    return f;
}

void DrawNutrientHistory(Canvas& canvas, int kind, const std::vector<RecentDay>& days, OleDate shownDate,
                         OleDate today, const HistoryTargets& targets)
{
    // A kind outside the histories draws nothing, not even the white background.
    if (!IsHistoryKind(kind)) return;
    const HistorySpec spec = HistorySpecOf(kind);
    const HistoryFrame f = HistoryFrameOf(kind, canvas.Width(), canvas.Height(), shownDate);
    drawFrame(canvas, kind, f, spec, targetOf(kind, targets));
    // Cut to its day, so every entry of today passes drawByDays's dotted test.
    today = foundation::DayOf(today);
    const Rgb shadow = canvas.ButtonShadow();

    if (kind == kWaterHistory) {
        drawWater(canvas, f, days);
        return;
    }
    if (kind == kCarbHistory) {
        // Exercise on the same scale, one gram for every 10 kcal.
        const size_t n = seriesLength(days);
        for (size_t i = 0; i < n; ++i) {
            const double x = f.XOf(days[i].Day);
            canvas.Line(x, f.Y0, x, f.YOf(days[i].Exercise / 10.0), kExerciseGreen, 2);
        }
        // Exercise first and carbohydrate second, so blue lies over green where they cross;
        // neither series breaks at a zero.
        drawByDays(canvas, f, days, today,
                   {[](const RecentDay& d) { return d.Exercise / 10.0; }, kExerciseGreen, foundation::kRgbBlack, false});
        drawByDays(canvas, f, days, today,
                   {[](const RecentDay& d) { return static_cast<double>(d.Carbohydrate); }, kBlue,
                    foundation::kRgbBlack, false});
        return;
    }
    // Fibre lines run through zero values; every other kind starts afresh after a 0.
    const bool needsValue = kind != kFibreHistory;
    drawByDays(canvas, f, days, today,
               {[kind](const RecentDay& d) { return static_cast<double>(valueOf(kind, d)); }, kBlue, shadow, needsValue});
}

}  // namespace gadgets
