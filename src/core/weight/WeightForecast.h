#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Canvas.h"
#include "foundation/OleDate.h"

namespace weight {

// The weight forecast: about half a year of recorded body weights and a
// dotted line from today's weight down to the target weight, ending on the
// day the plan's daily energy deficit would have burnt the difference. Drawn
// as gadget kind 7 and in the diet plan window.

// What the forecast takes from the profile, the shown day and the plan. The
// caller brings them up to date first: the profile loaded when TargetWeight
// is 0, EnergyTargetValue computed when it is 0, TotalConsumption computed.
struct ForecastValues {
    float BodyWeight = 0;          // kg, the profile's weight
    float TargetWeight = 0;        // kg
    float DayWeight = 0;           // kg, the shown day's weight; 0 = none
    double EnergyTargetValue = 0;  // kcal per day
    double TotalConsumption = 0;   // kcal per day
};

// Kilocalories of body fat per kilogram.
constexpr double kKcalPerKg = 7200;

// Days until the target weight at the daily deficit (TotalConsumption −
// EnergyTargetValue), at 7200 kcal per kg: 365 when there is no deficit, at
// most 1000. Never negative: a target at or above the weight gives 0.
float ForecastDays(const ForecastValues& values);

// The half year the chart spans, from the first day of a month to the first
// day of the month six months later.
struct ChartPeriod {
    foundation::OleDate Start = 0;
    foundation::OleDate End = 0;
    int Days = 0;  // End − Start, 181 to 184
};

// The period for `today`: it starts on the first day of the previous month
// when the earliest day record lies in the current month or there is none,
// else on the first day of the month two months back; it ends on the first
// day of the month 5 (or 4) months after the current one.
ChartPeriod ForecastPeriod(foundation::OleDate today, std::optional<foundation::OleDate> earliestRecord);

// The day of the earliest day record of the data folder: the first file name
// (in name order) ending in ".txt", without regard to case, whose first eight
// characters read as yyyymmdd. nullopt when there is none.
std::optional<foundation::OleDate> EarliestDayRecord(const std::filesystem::path& dataFolder);

// One day with a day record that has a head line.
struct WeightPoint {
    foundation::OleDate Day = 0;
    float Weight = 0;        // kg, head line field 1; 0 = not weighed
    bool StartsRun = false;  // the first point, or more than one day after the previous one
    bool operator==(const WeightPoint&) const = default;
};

// The weight points of the days from `from` to `to` (both included), in day
// order, read from the head lines of the day record files. Days without a
// file, with an unreadable file or with an empty head line give no point.
// Appends the point of `day` (after the days of `points`) from the head-line
// fields of its file; nothing for a head line whose fields are all empty.
void AddWeightPoint(std::vector<WeightPoint>& points, foundation::OleDate day, const std::vector<std::string>& headFields);

std::vector<WeightPoint> GatherWeightPoints(const std::filesystem::path& dataFolder, foundation::OleDate from,
                                            foundation::OleDate to);

// Where things land on a picture W by H pixels; one row is 1 kg.
struct ForecastScale {
    int Top = 0;     // kg: the largest weight's whole part + 3 (BodyWeight when no weights)
    int Bottom = 0;  // kg: weight of row 0, the smallest weight's whole part, at most the target's
    int Rows = 6;    // Top − Bottom, limited to 6..12
    double X0 = 24;  // px, left edge of the plot
    double Y0 = 0;   // px, base line, H − 24
    double RowHeight = 0;  // px, (Y0 − 20) / (Rows − 1)
    double DayWidth = 0;   // px, (W − X0 − 12) / period days
    foundation::OleDate PeriodStart = 0;
    int PeriodDays = 0;

    double XOf(foundation::OleDate day) const;  // px; days from PeriodStart by calendar day
    double YOf(double kg) const;                // px
    double PlotWidth() const { return DayWidth * PeriodDays; }
    double PlotHeight() const { return RowHeight * (Rows - 1); }
};

ForecastScale ComputeForecastScale(const std::vector<WeightPoint>& points, const ForecastValues& values,
                                   const ChartPeriod& period, int width, int height);

// Everything the chart shows, gathered.
struct ForecastChart {
    foundation::OleDate Today = 0;
    ChartPeriod Period;
    std::vector<WeightPoint> Points;
    ForecastValues Values;
};

// Gathers the chart of `today` from the data folder.
ForecastChart GatherForecastChart(const std::filesystem::path& dataFolder, foundation::OleDate today,
                                  const ForecastValues& values);

// Draws the chart on the canvas: cleared to the button face; a white plot
// with the target band in ChartYellow, kilogram rows and month lines in the
// button-shadow colour with their labels (display font, size 8); the weights
// as a blue line, broken where a day is missing or not weighed; then either
// "大成功" and a red plus at today's weight (target at or above the profile
// weight) or the red dotted forecast line with a plus at its end and
// "あと" n "日" centred at the top (display font, size 9).
void DrawWeightForecast(foundation::Canvas& canvas, const ForecastChart& chart);

// Gathers and draws in one step.
void DrawWeightForecast(foundation::Canvas& canvas, const std::filesystem::path& dataFolder,
                        foundation::OleDate today, const ForecastValues& values);

}  // namespace weight
