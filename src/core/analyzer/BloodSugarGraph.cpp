/*
 * Estimates and draws a blood sugar curve for one meal of a day record. MealClassSums sums net
 * carbohydrate grams per glycemic class over the meal's slots. Plain foods use the slot's stored
 * nutrients; dish-group foods are split into the ingredient lines of their composition file.
 * BloodSugarValue adds one triangular rise per class, shaped by CurveOfClass. DrawBloodSugarGraph
 * samples that value every 20 minutes over four hours onto a canvas laid out by
 * ComputeBloodSugarScale, and the second overload chains the summing and the drawing.
 */
#include "analyzer/BloodSugarGraph.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalogue/CompositionFile.h"
#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "foundation/Numbers.h"

namespace analyzer {

namespace {

constexpr int kRecipeLines = 18;
constexpr double kGraphMinutes = 240;
constexpr foundation::Rgb kRed = foundation::RgbOf(255, 0, 0);

// Field 6 minus field 14, floored at zero so that an ingredient never lowers a sum.
double netCarbsOf(const catalogue::CompositionLine& line)
{
    return std::max(0.0, line.Number(6) - line.Number(14));
}

// Trailing spaces are ignored, so "200g " counts as grams, while an empty or all-space amount does
// not.
bool endsInGrams(std::string_view amount)
{
    const std::size_t last = amount.find_last_not_of(' ');
    return last != std::string_view::npos && amount[last] == 'g';
}

// How many recipes of a dish of U grams a slot's amount stands for.
double recipesOf(std::string_view amount, double recipeGrams)
{
    const double a = foundation::LeadingNumber(amount);
    // Gram amounts and negative amounts are divided by the recipe weight: "300g" of a 600 g recipe
    // gives 0.5. Other amounts are counted as recipes, so "2" gives 2. A missing or zero recipe
    // weight gives 0.
    if (endsInGrams(amount) || a < 0) return recipeGrams > 0 ? std::fabs(a) / recipeGrams : 0;
    return a;
}

void addDish(ClassSums& sums, const meals::FoodSlot& slot, const GlycemicClasses& classes,
             const catalogue::FoodGroups& groups)
{
    const std::filesystem::path file = groups.CompositionPath({slot.Group, slot.FoodName});
    if (file.empty()) return;
    const auto lines = foundation::ReadTextLines(file);
    if (!lines || lines->empty()) return;
    // The header line's field 1 holds the weight of one whole recipe.
    const double recipeGrams = foundation::LeadingNumber(foundation::FieldAt(lines->front(), 1));
    const double recipes = std::fabs(recipesOf(slot.Amount, recipeGrams));
    const std::size_t end = std::min(lines->size(), static_cast<std::size_t>(kRecipeLines) + 1);
    for (std::size_t i = 1; i < end; ++i) {
        const std::string& line = (*lines)[i];
        // A line that starts with a comma has an empty name and is skipped.
        if (!line.empty() && line.front() == ',') continue;
        const std::string name(foundation::FieldAt(line, 0));
        const double grams = foundation::LeadingNumber(foundation::FieldAt(line, 1));
        const int group = static_cast<int>(foundation::LeadingNumber(foundation::FieldAt(line, 2)));
        // Each ingredient is read through its own composition file, and any ingredient that cannot
        // be found adds nothing.
        const catalogue::CompositionLine ingredient = catalogue::ReadComposition(groups, {group, name});
        if (!ingredient.present) continue;
        double share = 0;
        // A nested dish is scaled by its own portion weight, not expanded further: 150 g at 2
        // recipes of a dish with portion 300 gives 1.0. A plain ingredient is scaled by grams over
        // 100, so 50 g gives 0.5.
        if (catalogue::IsDishGroup(group)) {
            const double ownGrams = ingredient.Number(catalogue::kFieldPortion);
            if (ownGrams > 0) share = grams * recipes / ownGrams;
        } else {
            share = grams * recipes / 100;
        }
        sums[static_cast<std::size_t>(classes.ClassOf(name, group))] += netCarbsOf(ingredient) * share;
    }
}

}  // namespace

ClassSums MealClassSums(const meals::DayRecord& day, int meal, const GlycemicClasses& classes,
                        const catalogue::FoodGroups& groups)
{
    ClassSums sums{};
    // A meal index outside 0 to kMealCount - 1 yields all-zero sums.
    if (meal < 0 || meal >= meals::kMealCount) return sums;
    for (int n = meals::FirstSlotOfMeal(meal); n < meals::FirstSlotOfMeal(meal) + meals::kSlotsPerMeal; ++n) {
        const meals::FoodSlot& slot = day.Slots[static_cast<std::size_t>(n)];
        if (slot.IsFree()) continue;
        if (catalogue::IsDishGroup(slot.Group)) {
            addDish(sums, slot, classes, groups);
        } else {
            // The subtraction is floored at zero before adding, so a food with more field-14 than
            // carbohydrate value adds nothing.
            const double net = static_cast<double>(slot.Nutrients[catalogue::kCarbohydrate]) -
                               slot.Nutrients[catalogue::kFibre];
            sums[static_cast<std::size_t>(classes.ClassOf(slot.FoodName, slot.Group))] += std::max(0.0, net);
        }
    }
    return sums;
}

int MealNetCarbs(const ClassSums& sums)
{
    double total = 0;
    // Rounds the running total after each addition, not once at the end: 10.4 + 10.4 gives 10 and
    // then 20, where rounding the exact sum would give 21.
    for (double s : sums) total = foundation::RoundEven(total + s);
    // Clamping before the conversion keeps an extreme total inside int range.
    return static_cast<int>(std::clamp(total, -1e9, 1e9));
}

double Rise(double peak, double peakMinutes, double minutes)
{
    // A non-positive peak time gives no rise, which also avoids a division by zero.
    if (peakMinutes <= 0) return 0;
    // The rise climbs linearly to the peak, then falls at the same slope to zero at twice the peak
    // time. With peak 40 at 60 minutes, 30 and 90 minutes both give 20, and 150 minutes gives -20,
    // which is raised to 0.
    const double rise = minutes <= peakMinutes ? peak / peakMinutes * minutes : 2 * peak - peak / peakMinutes * minutes;
    return std::max(0.0, rise);
}

double BloodSugarValue(const ClassSums& sums, double minutes)
{
    double value = 0;
    for (int c = 0; c < kGlycemicClassCount; ++c) {
        const GlycemicCurve curve = CurveOfClass(c);
        // Each class's peak height is 1.7 times its curve gain times its grams.
        value += Rise(1.7 * curve.Gain * sums[static_cast<std::size_t>(c)], curve.PeakMinutes, minutes);
    }
    return value;
}

BloodSugarScale ComputeBloodSugarScale(const foundation::Canvas& canvas)
{
    BloodSugarScale s;
    // The left margin fits four digits of label text, the bottom margin is 24 px, and the
    // remaining height minus 42 px is split into 25 units.
    s.X0 = canvas.TextWidth("0000", foundation::CanvasFont{});
    s.Y0 = canvas.Height() - 24.0;
    s.Unit = (canvas.Height() - 42.0) / 25;
    // Four hours span the width left after X0 and 12 px: a width of 500 with X0 of 32 gives 1.9 px
    // per minute.
    s.MinuteWidth = (canvas.Width() - s.X0 - 12) / 4 / 60;
    return s;
}

void DrawBloodSugarGraph(foundation::Canvas& canvas, const ClassSums& sums)
{
    const BloodSugarScale s = ComputeBloodSugarScale(canvas);
    const foundation::CanvasFont font;
    const double right = s.XOf(kGraphMinutes);
    const auto black = foundation::kRgbBlack;

    canvas.Clear(foundation::kRgbWhite);
    canvas.Text(24, 2, "血糖グラフ", font, black);
    canvas.Rectangle(s.X0, s.YOfGrid(0), right, s.YOfGrid(100), foundation::kChartGreen, foundation::Fill::Filled);
    // Grid lines run every 50 up to 250, with labels only at 100 and 200, right-aligned 2 px left
    // of X0 and centred on their line.
    for (int value = 0; value <= 250; value += 50) {
        canvas.Line(s.X0, s.YOfGrid(value), right, s.YOfGrid(value), canvas.ButtonShadow());
        if (value == 100 || value == 200) {
            const std::string text = std::to_string(value);
            canvas.Text(s.X0 - 2 - canvas.TextWidth(text, font), s.YOfGrid(value) - canvas.TextHeight(text, font) / 2,
                        text, font, black);
        }
    }
    for (int hour = 0; hour <= 4; ++hour) {
        const double x = s.XOf(hour * 60.0);
        canvas.Line(x, s.Y0, x, s.YOfGrid(250), canvas.ButtonShadow());
        const std::string text = std::to_string(hour);
        canvas.Text(x - canvas.TextWidth(text, font) / 2, s.Y0 + 2, text, font, black);
    }
    const std::string total = std::to_string(MealNetCarbs(sums));
    // Right-aligns the total so that its right edge stays where a three-digit number would end.
    const double totalX = canvas.Width() - 32.0 + canvas.TextWidth("000", font) - canvas.TextWidth(total, font);
    canvas.Text(totalX, 3, total, font, black);

    // With all sums zero, only the frame, the labels and the total are drawn.
    if (std::all_of(sums.begin(), sums.end(), [](double v) { return v == 0; })) return;
    std::vector<foundation::CanvasPoint> points;
    // Thirteen points from 0 to 240 minutes, rounded to whole pixels, form a red Bézier curve 2 px
    // wide.
    for (int i = 0; i <= 12; ++i) {
        const double t = 20.0 * i;
        points.push_back({std::round(s.XOf(t)), std::round(s.YOfValue(BloodSugarValue(sums, t)))});
    }
    canvas.PolyBezier(points, kRed, 2);
}

void DrawBloodSugarGraph(foundation::Canvas& canvas, const meals::DayRecord& day, int meal,
                         const GlycemicClasses& classes, const catalogue::FoodGroups& groups)
{
    DrawBloodSugarGraph(canvas, MealClassSums(day, meal, classes, groups));
}

}  // namespace analyzer
