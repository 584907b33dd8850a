/*
 * Models a carbohydrate store over 16 hours and draws it. ComputeGlycogenScale and TimeAtX share
 * the same margins, so x positions and the moments under them agree. ComputeGlycogenCurve drains
 * yesterday's level up to the graph start. It then steps through the bookings that carry
 * carbohydrate, adds a 15-minute tail, and works out the 23:59 carry. DrawGlycogenGraph draws the
 * frame, runs the curve and writes its Carry into the day before it draws any bookings.
 */
#include "analyzer/GlycogenGraph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/Numbers.h"
#include "meals/DayRecordFile.h"

namespace analyzer {

using foundation::OleDate;

namespace {

constexpr int kGraphHours = 16;
constexpr double kLeft = 24;    // px, left margin
constexpr double kRight = 12;   // px, right margin
constexpr double kBottom = 24;  // px, below the base line
constexpr double kVertical = 40;
constexpr foundation::Rgb kRed = foundation::RgbOf(255, 0, 0);
constexpr foundation::Rgb kMagenta = foundation::RgbOf(255, 0, 255);
constexpr foundation::Rgb kYellow = foundation::RgbOf(255, 255, 0);
constexpr foundation::Rgb kTail = foundation::RgbOf(255, 128, 128);

// Times are compared and subtracted as whole minutes, so seconds never move a point or change a
// drain.
std::int64_t minuteOf(OleDate t) { return foundation::MinuteStamp(t); }
// OleDate counts days, so a minute count divided by 1440 is the moment at the start of that
// minute.
OleDate momentOf(std::int64_t minute) { return static_cast<double>(minute) / 1440.0; }

OleDate graphStartOf(OleDate wakeTime)
{
    // The integer division cuts the wake time to its hour: a 07:45 wake gives 465 / 60 = 7, so the
    // start is the day plus 7/24, which is 07:00.
    return foundation::DayOf(wakeTime) + foundation::MinuteOfDay(wakeTime) / 60 / 24.0;
}

double drained(double level, double hours)
{
    // The rate is taken from the level at the start of the interval only, and negative spans drain
    // nothing. For example, level 25 for 2 h uses rate 4 and gives 17. The result never goes below
    // 0.
    return std::max(0.0, level - GlycogenRate(level) * std::max(0.0, hours));
}

double hoursBetween(OleDate from, OleDate to) { return static_cast<double>(minuteOf(to) - minuteOf(from)) / 60; }

// The number right-aligned so that it ends at x, centred on y.
void labelLeftOf(foundation::Canvas& canvas, double x, double y, const std::string& text,
                 const foundation::CanvasFont& font)
{
    canvas.Text(x - canvas.TextWidth(text, font), y - canvas.TextHeight(text, font) / 2, text, font,
                foundation::kRgbBlack);
}

void mark(foundation::Canvas& canvas, double x, double y, foundation::Rgb colour)
{
    canvas.Circle(x, y, 2, colour, foundation::Fill::Filled);
}

}  // namespace

double GlycogenRate(double level)
{
    if (level > 30) return 6;
    if (level > 20) return 4;
    if (level > 10) return 3;
    if (level > 8) return 2;
    return 1;
}

double GlycogenScale::XOf(OleDate t) const
{
    return X0 + HourWidth * static_cast<double>(minuteOf(t) - minuteOf(GraphStart)) / 60;
}

GlycogenScale ComputeGlycogenScale(OleDate wakeTime, int width, int height)
{
    GlycogenScale s;
    s.GraphStart = graphStartOf(wakeTime);
    s.X0 = kLeft;
    // For example, W = 420 gives (420 − 36) / 16 = 24 px per hour.
    s.HourWidth = (width - kLeft - kRight) / kGraphHours;
    s.Y0 = height - kBottom;
    // For example, H = 240 gives 2 px per level unit, so 100 units fill the space above the base
    // line.
    s.Unit = (height - kVertical) / 100;
    return s;
}

OleDate TimeAtX(OleDate wakeTime, int width, double x)
{
    const OleDate start = graphStartOf(wakeTime);
    const double hourWidth = (width - kLeft - kRight) / kGraphHours;
    // This guard keeps a zero or negative hour width out of the division below.
    if (hourWidth <= 0) return start;
    // For example, with width 420 (24 px per hour), x = 84 gives 60 / 24 × 60 = 150 minutes, that
    // is, GraphStart plus 2:30.
    const double minutes = foundation::RoundEven((x - kLeft) / hourWidth * 60);
    return momentOf(minuteOf(start) + static_cast<std::int64_t>(minutes));
}

double YesterdayGlycogen(const std::filesystem::path& dataFolder, OleDate shownDate)
{
    const auto head = meals::ReadHeadFields(dataFolder, foundation::DayOf(shownDate) - 1);
    if (!head) return kGlycogenWithoutYesterday;
    // Only the leading number of the carry field counts, and it is limited to 0..100.
    return std::clamp(foundation::LeadingNumber((*head)[meals::kHeadGlycogenCarry]), 0.0, 100.0);
}

GlycogenCurve ComputeGlycogenCurve(const meals::DayRecord& day, double yesterdayLevel)
{
    GlycogenCurve curve;
    const OleDate start = graphStartOf(day.WakeTime);
    double level = yesterdayLevel;
    // One drain per whole hour from midnight. For a 07:00 start from 48: 42, 36, 30, 26, 22, 18,
    // 15. The rate drops to 4 once the level is no longer above 30.
    for (int hour = foundation::MinuteOfDay(start) / 60; hour > 0; --hour) level = drained(level, 1);
    curve.StartLevel = level;
    // With no points, HasTimeline stays false and Carry stays 0.
    if (day.Points.empty()) return curve;
    curve.HasTimeline = true;

    for (const meals::AnalyzerPoint& p : day.Points)
        if (p.NetCarbs > 0) curve.Events.push_back({p.Time, p.NetCarbs, 0, 0});

    // With no carbohydrate events, the carry is drained from the start level.
    double carried = level;
    if (!curve.Events.empty()) {
        level = drained(level, hoursBetween(start, curve.Events.front().Time));
        for (std::size_t i = 0; i < curve.Events.size(); ++i) {
            GlycogenEvent& e = curve.Events[i];
            e.LevelBefore = level;
            level = std::min(100.0, level + e.NetCarbs);
            e.LevelAfter = level;
            // If the next event lies at an earlier minute, no drain is applied, and the level
            // passes to it unchanged.
            if (i + 1 < curve.Events.size() && minuteOf(curve.Events[i + 1].Time) >= minuteOf(e.Time))
                level = drained(level, hoursBetween(e.Time, curve.Events[i + 1].Time));
        }
        const GlycogenEvent& last = curve.Events.back();
        carried = last.LevelAfter;
        std::int64_t t = minuteOf(last.Time);
        const std::int64_t end = minuteOf(start) + kGraphHours * 60;
        double tail = last.LevelAfter;
        // The tail stops when the level reaches 0 or the end is reached. Because t is checked
        // before it steps, the last step can lie up to 14 minutes past the end.
        while (t < end && tail > 0) {
            t += 15;
            tail = drained(tail, 0.25);
            curve.Tail.push_back({momentOf(t), tail});
        }
    }

    // The carry drains in half hours from the last booking to 23:59 and may
    // go below 0 on the way; only the result is limited.
    std::int64_t t = minuteOf(day.Points.back().Time);
    const std::int64_t lastMinute = minuteOf(foundation::DayOf(day.WakeTime)) + 23 * 60 + 59;
    // Steps start at the last point, which may have no carbohydrate, and may pass 23:59. From
    // 22:00 the steps are 22:30, 23:00, 23:30 and 24:00, four half-hour drains. A point after
    // 23:59 gets no drain.
    while (t < lastMinute) {
        t += 30;
        carried -= GlycogenRate(carried) * 0.5;
    }
    // The value is rounded first, then limited, so a carry that went negative stores 0.
    curve.Carry = static_cast<std::int16_t>(std::clamp(foundation::RoundEven(carried), 0.0, 100.0));
    return curve;
}

void DrawGlycogenGraph(foundation::Canvas& canvas, meals::DayRecord& day, const GlycogenInputs& inputs)
{
    const GlycogenScale s = ComputeGlycogenScale(day.WakeTime, canvas.Width(), canvas.Height());
    const foundation::CanvasFont font;
    const double right = s.X0 + s.HourWidth * kGraphHours;

    canvas.Clear(foundation::kRgbWhite);
    canvas.Text(kLeft, 2, "グリコーゲン", font, foundation::kRgbBlack);
    // The band shows levels 0 to 30.
    canvas.Rectangle(s.X0, s.YOf(0), right, s.YOf(30), foundation::kChartGreen, foundation::Fill::Filled);
    for (int level = 0; level <= 100; level += 10) {
        // Every fifth line (0, 50, 100) is drawn darker and labelled.
        const bool major = level % 50 == 0;
        canvas.Line(s.X0, s.YOf(level), right, s.YOf(level), major ? canvas.ButtonShadow() : canvas.ButtonFace());
        if (major) labelLeftOf(canvas, s.X0 - 2, s.YOf(level), std::to_string(level), font);
    }
    const int firstHour = foundation::MinuteOfDay(s.GraphStart) / 60;
    for (int i = 0; i <= kGraphHours; i += 2) {
        const double x = s.X0 + s.HourWidth * i;
        canvas.Line(x, s.Y0, x, s.Y0 + 4, foundation::kRgbBlack);
        // The modulo makes the hour labels wrap after midnight, for example 22, 0, 2.
        const std::string hour = std::to_string((firstHour + i) % 24);
        canvas.Text(x - canvas.TextWidth(hour, font) / 2, s.Y0 + 5, hour, font, foundation::kRgbBlack);
    }

    const GlycogenCurve curve = ComputeGlycogenCurve(day, inputs.YesterdayLevel);
    // The carry is stored even when there is no timeline, so an empty day writes 0.
    day.GlycogenCarry = curve.Carry;
    if (!curve.HasTimeline) return;

    mark(canvas, s.X0, s.YOf(curve.StartLevel), kMagenta);
    if (curve.Events.empty()) return;
    const GlycogenEvent& first = curve.Events.front();
    canvas.Line(s.X0, s.YOf(curve.StartLevel), s.XOf(first.Time), s.YOf(first.LevelBefore), kMagenta, 1,
                foundation::LineStyle::Dotted);
    for (std::size_t i = 0; i < curve.Events.size(); ++i) {
        const GlycogenEvent& e = curve.Events[i];
        const double x = s.XOf(e.Time);
        // The bar uses the level scale with the raw grams, without the cap at 100 that the level
        // has.
        const double top = s.Y0 - e.NetCarbs * s.Unit;
        canvas.Rectangle(x - 3, s.Y0, x + 3, top, kYellow, foundation::Fill::Filled);
        canvas.Rectangle(x - 3, s.Y0, x + 3, top, canvas.ButtonShadow());
        mark(canvas, x, s.YOf(e.LevelBefore), kRed);
        canvas.Line(x, s.YOf(e.LevelBefore), x, s.YOf(e.LevelAfter), kRed);
        // Uses the same test as ComputeGlycogenCurve, so a line appears only where that step
        // drained.
        if (i + 1 < curve.Events.size() && minuteOf(curve.Events[i + 1].Time) >= minuteOf(e.Time)) {
            const GlycogenEvent& next = curve.Events[i + 1];
            canvas.Line(x, s.YOf(e.LevelAfter), s.XOf(next.Time), s.YOf(next.LevelBefore), kRed, 2);
        }
    }
    // The tail starts from the last event's raised level and links the steps in order.
    OleDate t = curve.Events.back().Time;
    double level = curve.Events.back().LevelAfter;
    const std::int64_t now = minuteOf(inputs.Now);
    for (const GlycogenCurve::TailStep& step : curve.Tail) {
        // A step before Now is drawn solid and 2 px wide; a later step is dotted and 1 px.
        const bool past = minuteOf(step.Time) < now;
        canvas.Line(s.XOf(t), s.YOf(level), s.XOf(step.Time), s.YOf(step.Level), kTail, past ? 2 : 1,
                    past ? foundation::LineStyle::Solid : foundation::LineStyle::Dotted);
        t = step.Time;
        level = step.Level;
    }
}

}  // namespace analyzer
