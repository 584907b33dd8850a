#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Canvas.h"
#include "foundation/OleDate.h"
#include "foundation/Settings.h"
#include "plan/BasalMetabolism.h"

namespace weight {

// The weight graph: day by day from a start day to the end of the current
// month, the body weight, body fat, lean body mass, energy intake, exercise
// with its moving average and the basal metabolism, on one surface with
// shared grid rows. One row is 1 kg of weight, 1 % of body fat, 200 kcal of
// energy and 100 kcal of exercise.

// One day that has a day record file with a head line, in day order.
struct WeightGraphRecord {
    foundation::OleDate Day = 0;
    bool StartsRun = false;  // not joined to the previous record by lines
    float EnergyIntake = 0;  // kcal, head line field 2
    float Weight = 0;        // kg, head line field 1; 0 = not weighed
    float BodyFat = 0;       // %, head line field 20; 0 = none
    float FatMass = 0;       // kg, Weight x BodyFat / 100 x 0.9
    float LeanMass = 0;      // kg, Weight - FatMass when both are non-zero, else 0
    float Exercise = 0;      // kcal, head line field 12
    bool operator==(const WeightGraphRecord&) const = default;
};

// The record of a head line (UTF-8 text of a day file's first line): fields
// by their leading-number value, missing fields as 0. StartsRun is false.
WeightGraphRecord RecordOfHeadLine(foundation::OleDate day, std::string_view headLine);

// The records of the day files on or after `startDay`, read from their first
// lines. A file that cannot be read, or whose first line is empty or a
// section line ("["), gives no record. A record starts a run unless its day
// is exactly one day after the day of the previous file read; a record
// without weight starts a run unless its day is `today`; the first record
// always starts one.
std::vector<WeightGraphRecord> GatherWeightGraphRecords(const std::filesystem::path& dataFolder,
                                                        foundation::OleDate startDay, foundation::OleDate today);

// The graph's data: its first day and its records.
struct WeightGraphData {
    foundation::OleDate StartDay = 0;
    std::vector<WeightGraphRecord> Records;
};

// The start day by WeightGraphStartDay (which writes "Wstart" when it is not
// set; `previousStart` stays when "Wstart" is no date), then the records.
WeightGraphData GatherWeightGraph(const foundation::Settings& settings, const std::filesystem::path& dataFolder,
                                  foundation::OleDate today, foundation::OleDate previousStart = 0);

// The adjustments of the picture, in whole rows.
struct WeightGraphOffsets {
    int Weight = 0;           // "Ofst1": the weight scale and the drawn lean-mass line
    int Energy = 0;           // "Ofst2": the energy scale
    int LeanMassHit = 0;      // "Ofst3": the lean mass's hit-test and tooltip position
    int BodyFat = 0;          // "Ofst4": the body-fat scale
    int ExtraRows = 0;        // "Ofst6": rows added to the surface
    int EnergyOffset = 0;     // the intake line alone; kept while the program runs, never stored
};

// The keys of the stored offsets.
inline constexpr std::string_view kOffsetKeys[] = {"Ofst1", "Ofst2", "Ofst3", "Ofst4", "Ofst6"};

// Reads "Ofst1".."Ofst4" and "Ofst6": leading-number values rounded to whole
// rows (halves to even), limited to ±10000; empty or non-numeric text is 0.
// EnergyOffset is left at 0.
WeightGraphOffsets ReadWeightGraphOffsets(const foundation::Settings& settings);

// Where everything lands on a surface W x H pixels (origin top left, y down).
struct WeightGraphScale {
    foundation::OleDate StartDay = 0;  // the first shown day
    foundation::OleDate EndDay = 0;    // the day after the last shown day
    int DayCount = 30;
    float MinWeight = 999;  // kg, the smallest non-zero weight (999 when none)
    float MaxWeight = 0;    // kg, the largest weight (0 when none)
    int ExerciseRows = 2;   // rows kept for the exercise bars, 2..7
    int MinBodyFat = 5;     // %, the smallest non-zero body fat rounded, at least 5 (5 when none)
    float MinLeanMass = 999;  // kg, the smallest non-zero lean mass (999 when none)
    int WeightRange = 6;    // rows of the weight zone, 6..12
    int RowCount = 1;       // horizontal grid rows, at least 1
    int WeightLabelBase = 0;  // kg of row 0 before "Ofst1"
    int LeanShift = 0;      // rows the drawn lean-mass line is raised: whole part of (MinWeight - MinLeanMass) - 2
    double LeftX = 40;      // px, the graph's left edge
    double BaseY = 0;       // px, row 0 (the bottom grid line): H - 40
    double RowHeight = 0;   // px, (BaseY - 8) / RowCount
    double DayWidth = 0;    // px, (W - LeftX - 56) / DayCount
    double EnergyZeroY = 0; // px, 0 kcal on the energy scale, whole
    WeightGraphOffsets Offsets;

    double DayLeft(foundation::OleDate day) const;    // px, left edge of the day's column
    double DayCentre(foundation::OleDate day) const;  // px, its centre
    double RowY(double row) const;                    // px, grid line `row`
    double PlotWidth() const { return DayCount * DayWidth; }
    double WeightY(double kg) const;        // the weight line
    double LeanMassY(double kg) const;      // the drawn lean-mass line
    double LeanMassHitY(double kg) const;   // the lean mass for hit tests and tooltips
    double BodyFatY(double percent) const;  // the body-fat line
    double IntakeY(double kcal) const;      // the drawn intake line (with EnergyOffset)
    double IntakeHitY(double kcal) const;   // the intake for hit tests and tooltips
    double EnergyY(double kcal) const;      // the energy band and the basal metabolism
    double ExerciseY(double kcal) const;    // exercise bars and their average
};

// The scale of the records, computed before every drawing so that the
// offsets, the surface size and the profile's basal metabolism (BmrDay, whole
// kcal per day) take effect:
//   span      days from the start day to `today` plus 1, at least 30; above 30
//             the graph ends on the first day of the month after start + span,
//             else on start + 30 days
//   rows      5 + "Ofst6" + ExerciseRows + WeightRange + BmrDay x 2 / 200,
//             rounded (halves to even), at least 1 so that no size divides by 0
WeightGraphScale ComputeWeightGraphScale(const std::vector<WeightGraphRecord>& records, foundation::OleDate startDay,
                                         foundation::OleDate today, int width, int height,
                                         const WeightGraphOffsets& offsets, float bmrDay);

// The day whose column holds the horizontal position x: StartDay plus the
// whole part of (x - LeftX) / DayWidth days (negative left of the graph).
foundation::OleDate DayAtX(const WeightGraphScale& scale, double x);

enum WeightSeries : int { kSeriesNone = 0, kSeriesWeight = 1, kSeriesIntake = 2, kSeriesLeanMass = 3, kSeriesBodyFat = 4 };

// The series under the mouse at (x, y): the first record of the day DayAtX(x)
// (none for a day after today or without record gives kSeriesNone), then the
// first of weight, intake, lean mass and body fat whose y (hit-test forms) is
// less than 24 px from the mouse's.
int HitTestSeries(const std::vector<WeightGraphRecord>& records, const WeightGraphScale& scale,
                  foundation::OleDate today, double x, double y);

// The nearest series for the tooltip, with no distance limit: the smallest
// distance rounded to whole pixels wins, the lower series number on a tie.
struct NearestResult {
    int Series = kSeriesNone;
    const WeightGraphRecord* Record = nullptr;
};
NearestResult NearestSeries(const std::vector<WeightGraphRecord>& records, const WeightGraphScale& scale,
                            foundation::OleDate today, double x, double y);

// The tooltip of the nearest series: the day as "yyyy/MM/dd", a blank and the
// value ("0.0Kg" weight and lean mass, "0Kcal" intake, "0.0%" body fat).
// Empty for a day after today or without record.
std::string SeriesTooltip(const std::vector<WeightGraphRecord>& records, const WeightGraphScale& scale,
                          foundation::OleDate today, double x, double y);

// What the drawing needs besides the records.
struct WeightGraphPlan {
    foundation::OleDate Today = 0;
    plan::Body Body;           // for the basal metabolism of each day's weight
    float BmrDay = 0;          // whole kcal per day of the profile's weight
    int EnergyBandUpper = 0;   // kcal, the diet mode's daily band
    int EnergyBandLower = 0;
    bool ShownDayHasDinner = false;  // the main window's day has a food on its dinner sheet
};

// Draws the graph: a white surface; with records, the energy band in
// ChartYellow, the energy, weight, exercise and body-fat labels, the grid,
// the time axis (day lines up to 31 days, year lines only beyond 1094 days,
// month and year lines between), then the intake, body-fat, exercise-bar,
// exercise-average, weight, lean-mass and basal-metabolism series. A day
// without weight (or intake, body fat, lean mass) is a gap in its line, not a
// zero; a point joined to neither neighbour is drawn as a dot. Today's intake
// is drawn, in magenta, only when the shown day has a food on its dinner
// sheet. Returns the scale it drew with, for hit tests.
WeightGraphScale DrawWeightGraph(foundation::Canvas& canvas, const WeightGraphData& data,
                                 const WeightGraphOffsets& offsets, const WeightGraphPlan& plan);

// "WtZone" as stored on closing: ExerciseRows, WeightRange, MinWeight and
// MinBodyFat, each formatted "0", joined with ",".
std::string WtZoneText(const WeightGraphScale& scale);

// The diet mode names, mode 0..3.
inline constexpr std::string_view kDietModeNames[] = {"体重維持", "ふつう", "基礎代謝", "デトロイト"};
// The name of a mode; modes outside 0..3 are taken modulo 4.
std::string_view DietModeName(int mode);

// The "Profile" text with its diet mode replaced: fields 0 to 7 as stored,
// each followed by ",", then the mode with no comma after it.
std::string ProfileWithDietMode(std::string_view profile, int mode);

// A start day typed by the user: a date of the years 1900 to 9999 (a time
// alone, or text that is no date, gives nullopt).
std::optional<foundation::OleDate> ParseStartDayAnswer(std::string_view text);

// An offset after a vertical drag of dy pixels: grows by the whole part of dy
// divided by the row height, rounded (halves to even); unchanged for a row
// height of 0.
int OffsetAfterDrag(int offset, double dy, double rowHeight);

}  // namespace weight
