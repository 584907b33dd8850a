#pragma once

#include <string_view>
#include <vector>

#include "foundation/Canvas.h"
#include "foundation/OleDate.h"
#include "gadgets/GadgetKinds.h"
#include "gadgets/RecentDays.h"

namespace gadgets {

// The fourteen-day nutrient histories, gadget kinds 8 to 15: one value per
// recent day at its noon, over fourteen days ending with the shown day, under
// a dotted red target line.

// The targets the histories draw (the profile's reference intakes). Water
// (2000 g) and cholesterol (300 mg) have fixed targets.
struct HistoryTargets {
    float Protein = 0;    // g, ProteinTarget
    float Fat = 0;        // g, FatTarget
    float Carb = 0;       // g, CarbTarget
    float Fibre = 0;      // g, the fibre row of the intake table
    float Potassium = 0;  // mg, PotassiumTarget
    float Salt = 0;       // g, the salt row of the intake table
};

// What a history of one kind shows.
struct HistorySpec {
    std::string_view Title;
    double Maximum = 0;  // top of the value axis
    double Step = 0;     // between grid lines
};
// The spec of kinds 8..15; a spec with an empty title for any other kind.
HistorySpec HistorySpecOf(int kind);

// Where things land on a picture W by H pixels.
struct HistoryFrame {
    double X0 = 24;         // px, left edge of the plot
    double Y0 = 0;          // px, base line: H − 24
    double Unit = 0;        // px per unit of value: (Y0 − 20) / maximum
    double HourWidth = 0;   // px per hour: (W − X0 − 12) / 14 / 24
    foundation::OleDate FirstDay = 0;  // shown day − 13

    double DayWidth() const { return 24 * HourWidth; }
    double Right() const { return X0 + 14 * DayWidth(); }
    double YOf(double value) const { return Y0 - value * Unit; }
    // The noon of a day.
    double XOf(foundation::OleDate day) const;
};
HistoryFrame HistoryFrameOf(int kind, int width, int height, foundation::OleDate shownDate);

// Draws history `kind` (8..15) of the recent days of `shownDate` on a white
// picture: title (display font, size 9), grid and numbers in the
// button-shadow colour (size 8) with the day of the month under every other
// day, the target as a dotted red line (the salt chart also shades 40 % of
// its target in ChartGreen), then the series: a blue line between an entry
// and the previous one when its day follows the previous entry's by at most a
// day (and, for most kinds, its value is not 0), otherwise a lone dot. Lines
// from today on are dotted. At most 14 entries are drawn; an entry without a
// readable moment ends the series. The carbohydrate history also shows each
// day's exercise (one gram per 10 kcal) in green. Other kinds draw nothing.
void DrawNutrientHistory(foundation::Canvas& canvas, int kind, const std::vector<RecentDay>& days,
                         foundation::OleDate shownDate, foundation::OleDate today, const HistoryTargets& targets);

}  // namespace gadgets
