#pragma once

#include <array>
#include <string_view>

#include "analyzer/GlycemicClasses.h"
#include "catalogue/FoodGroup.h"
#include "foundation/Canvas.h"
#include "meals/DayRecord.h"

namespace analyzer {

// The blood-sugar graph ("血糖グラフ") of one meal: the expected rise of the
// blood sugar over the four hours after eating, from the meal's net
// carbohydrate (carbohydrate − fibre, g) in the four glycemic classes.

// Net carbohydrate (g) of a meal in each glycemic class.
using ClassSums = std::array<double, kGlycemicClassCount>;

// The class sums of meal 0..2 (slots 16·meal to 16·meal + 15). A standard
// food adds its portion's carbohydrate − fibre (not below 0) to its class. A
// dish is taken apart through its file (group folder, name, ".txt"): with U =
// field 1 of its first line, the portion stands for r recipes (the amount's
// grams / U when it ends in "g", |amount| / U for a negative amount, else the
// amount), and each of the following lines up to the 18th that does not begin
// with "," names an ingredient (name, grams q, group; an empty group is 0)
// that adds n × q × |r| / 100 to its own class, n being the ingredient's
// carbohydrate − fibre per 100 g (not below 0). An ingredient that is itself a
// dish has values of its whole recipe, so it adds n × q × |r| / its own
// weight (field 1). Missing files add nothing; a meal outside 0..2 has sums 0.
ClassSums MealClassSums(const meals::DayRecord& day, int meal, const GlycemicClasses& classes,
                        const catalogue::FoodGroups& groups);

// The meal's net carbohydrate as the graph writes it: the class sums added
// one after another, each step rounded to a whole number (halves to even).
int MealNetCarbs(const ClassSums& sums);

// The rise of a class with peak P at T minutes, t minutes after eating: P / T
// × t up to T, then 2P − P / T × t, never below 0 (a triangle back to 0 at
// 2T).
double Rise(double peak, double peakMinutes, double minutes);

// The graph's value t minutes after eating: the sum over the classes c of
// Rise(1.7 × gain(c) × S_c, peak time(c), t).
double BloodSugarValue(const ClassSums& sums, double minutes);

// Where things land on a picture W by H pixels.
struct BloodSugarScale {
    double X0 = 0;           // px, the width of "0000" in the display font, size 9
    double Y0 = 0;           // px, the base line: H − 24
    double Unit = 0;         // px per 10 grid units: (H − 42) / 25
    double MinuteWidth = 0;  // px, (W − X0 − 12) / 240
    double XOf(double minutes) const { return X0 + minutes * MinuteWidth; }
    // A grid value (0..250): the curve's values are drawn at half their size.
    double YOfGrid(double value) const { return Y0 - value / 10 * Unit; }
    double YOfValue(double value) const { return Y0 - value * Unit / 20; }
};

BloodSugarScale ComputeBloodSugarScale(const foundation::Canvas& canvas);

// Draws the graph on the whole canvas: white, the title at (24, 2), a
// ChartGreen band from 0 to 100, grid lines every 50 (100 and 200 labelled)
// and at every hour (labelled 0 to 4), the meal's net carbohydrate at the top
// right, and — unless every sum is 0 — the curve through its values at every
// 20 minutes as four cubic Bézier segments, 2 px wide in red.
void DrawBloodSugarGraph(foundation::Canvas& canvas, const ClassSums& sums);

// Gathers the sums of the meal and draws them.
void DrawBloodSugarGraph(foundation::Canvas& canvas, const meals::DayRecord& day, int meal,
                         const GlycemicClasses& classes, const catalogue::FoodGroups& groups);

}  // namespace analyzer
