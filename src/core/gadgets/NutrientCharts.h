#pragma once

#include "foundation/Canvas.h"
#include "nutrition/ReferenceIntakes.h"

namespace gadgets {

// The three charts that judge the shown day's intake against the reference
// intakes: the radar chart (gadget kind 0), the nutrient balance stars (4)
// and the day review (5). Lengths are pixels of the canvas (W by H).

// What the charts compare, gathered by the caller from the profile and the
// shown day.
struct ChartValues {
    // Target (rows 0..11) and Total (all rows) of the intake table.
    nutrition::IntakeTable Intake{};
    float ProteinTarget = 0;       // g
    float FatTarget = 0;           // g
    float CarbTarget = 0;          // g
    double EnergyTargetValue = 0;  // kcal
    // MealFraction of the meal of the latest food placed (0.3, 0.7 or 1).
    float MealFraction = 1;
    bool ShownIsToday = false;  // the shown day is today
    int AdviceScore = 0;        // 0..3 of protein, fat and carbohydrate well taken
    float Height = 0;           // cm, the profile's
    float BodyWeight = 0;       // kg, the profile's

    float EnergyTotal() const { return Intake[nutrition::kIntakeEnergy].Total; }
};

// The colour the charts tint the inside of their polygons with.
constexpr foundation::Rgb kChartCyan = foundation::RgbOf(192, 255, 255);

// The radar chart: eleven nutrients (energy, protein, fat, carbohydrate,
// calcium, iron, vitamins A, B1, B2, C and fibre) as a polygon whose vertex i
// lies at Total / Target of the radius R = H / 2.6 (at least 2 px from the
// centre (W / 2.1, H / 2); a target of 0 counts as a ratio of 0), tinted in
// kChartCyan when the day's energy is above 1 kcal, over rings at 25 % steps
// of R and spokes in the button-shadow colour, with the nutrients' short
// names around it (display font, size 8).
void DrawRadarChart(foundation::Canvas& canvas, const ChartValues& values);

// The nutrient number 0..10 (the radar's order, which is also the ranking
// window's) whose label on a radar of W by H pixels lies under the point
// (x, y) in pixels; -1 when none does. twipsPerPixel is the screen's pixel
// size (15 at 96 dots per inch): the labels' hit boxes are sized in twips.
int RadarNutrientAt(int width, int height, double x, double y, double twipsPerPixel = 15);

// The nutrient balance stars: protein, fat and carbohydrate as a triangle in
// two rings (R = H / 3 × 0.8 around (W / 2.1, 0.54 H)); a vertex at the ring
// R is exactly the target, scaled by the meal fraction on today. Tinted when
// at least two of the three are not 0; a red "成功" badge when AdviceScore is
// 3. Without a height only the frame is drawn; without a body weight no
// triangle.
void DrawStarChart(foundation::Canvas& canvas, const ChartValues& values);

// The day review: bars of energy, protein, fat and carbohydrate against their
// targets scaled by the meal fraction (a bar of 0.6 (W − 84) px is exactly the
// target), over a light-green good zone, and one star for each value in its
// good range (energy 90 % to under 140 %, the others 100 % to under 140 %).
// A day without energy shows only the labels and the zone.
void DrawDayReview(foundation::Canvas& canvas, const ChartValues& values);

// The number of stars the day review gives.
int DayReviewStars(const ChartValues& values);

}  // namespace gadgets
