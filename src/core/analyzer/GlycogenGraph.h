#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "foundation/Canvas.h"
#include "foundation/OleDate.h"
#include "meals/DayRecord.h"

namespace analyzer {

// The glycogen graph ("グリコーゲン"): a store of carbohydrate from 0 to 100
// level units over the 16 hours from the hour of waking. It starts from
// yesterday's carry, drained hour by hour from midnight to the hour of
// waking; each booking's net carbohydrate (g, taken as level units) raises
// it, at most to 100; between bookings it drains at GlycogenRate. What is left
// at 23:59 is carried to the next day (DayRecord::GlycogenCarry).

// Level units drained per hour at level L: 6 above 30, 4 above 20, 3 above
// 10, 2 above 8, else 1.
double GlycogenRate(double level);

// The level a day starts from when the day before has no record.
constexpr double kGlycogenWithoutYesterday = 48;

// Where things land on a picture W by H pixels.
struct GlycogenScale {
    foundation::OleDate GraphStart = 0;  // the wake-up moment cut down to its whole hour
    double X0 = 24;                      // px, the left edge: GraphStart
    double HourWidth = 0;                // px, (W − 36) / 16
    double Y0 = 0;                       // px, the base line (level 0): H − 24
    double Unit = 0;                     // px per level unit, (H − 40) / 100

    // px; whole minutes from GraphStart.
    double XOf(foundation::OleDate t) const;
    double YOf(double level) const { return Y0 - level * Unit; }
};

GlycogenScale ComputeGlycogenScale(foundation::OleDate wakeTime, int width, int height);

// The moment under x on a picture `width` pixels wide: GraphStart + (x − 24) /
// ((width − 36) / 16) hours, to the nearest minute. A picture too narrow to
// hold the graph gives GraphStart.
foundation::OleDate TimeAtX(foundation::OleDate wakeTime, int width, double x);

// Field 0 of the head line of the day before `shownDate`, limited to 0..100;
// kGlycogenWithoutYesterday when that day's file cannot be read.
double YesterdayGlycogen(const std::filesystem::path& dataFolder, foundation::OleDate shownDate);

// One booking that carries carbohydrate.
struct GlycogenEvent {
    foundation::OleDate Time = 0;
    double NetCarbs = 0;     // g = level units
    double LevelBefore = 0;  // drained up to this moment
    double LevelAfter = 0;   // raised by the booking, at most 100
};

// The store over the day, as the graph draws it.
struct GlycogenCurve {
    double StartLevel = 0;  // at GraphStart
    bool HasTimeline = false;
    std::vector<GlycogenEvent> Events;  // the points with NetCarbs above 0, in timeline order
    // After the last event, in steps of 15 minutes while the moment is less
    // than 16 hours after GraphStart and the level above 0.
    struct TailStep {
        foundation::OleDate Time = 0;
        double Level = 0;
    };
    std::vector<TailStep> Tail;
    // The level at 23:59 of the wake-up day, whole (halves to even), 0..100;
    // 0 for an empty timeline.
    std::int16_t Carry = 0;
};

// Runs the store model for the day's timeline from yesterday's level.
GlycogenCurve ComputeGlycogenCurve(const meals::DayRecord& day, double yesterdayLevel);

// What the graph needs besides the day.
struct GlycogenInputs {
    double YesterdayLevel = kGlycogenWithoutYesterday;  // YesterdayGlycogen
    foundation::OleDate Now = 0;  // the tail is solid before this moment and dotted after it
};

// Draws the graph on the whole canvas and stores the carry in
// day.GlycogenCarry. The frame: white, the title at (24, 2), a ChartGreen band
// from level 0 to 30, level lines every 10 (0, 50 and 100 darker and
// labelled), hour ticks every 2 hours labelled with the hour of day. With
// points on the timeline: the start marked at the left edge; a dotted
// magenta line to the first booking with carbohydrate; for each such booking
// a yellow bar of its carbohydrate on the base line, a red rise and a 2-px red
// line to the next booking; then the tail in light red, solid up to `Now`
// and dotted after it.
void DrawGlycogenGraph(foundation::Canvas& canvas, meals::DayRecord& day, const GlycogenInputs& inputs);

}  // namespace analyzer
