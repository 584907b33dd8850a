/*
 * Draws two per-meal bar charts for the shown day: energy against 30/40/30 % of the energy target,
 * and net carbohydrate against 30/35/35 % of the carbohydrate target. WithDay fills the per-meal
 * values from a day record. EnergyShares and CarbShares split the targets and the exercise
 * allowance. The two draw functions lay the three meals out as rows and use the shared bar
 * helpers. The insulin-to-carbohydrate ratio is read from and stored in the "CarboUnit" setting.
 */
#include "analyzer/MealShares.h"

#include <cmath>

#include "foundation/Numbers.h"

namespace analyzer {
namespace {

using foundation::Canvas;
using foundation::CanvasFont;
using foundation::Fill;
using foundation::Rgb;

constexpr double kBarLeft = 36;
constexpr Rgb kYellow = foundation::RgbOf(255, 255, 0);
constexpr Rgb kActualFill = foundation::RgbOf(255, 128, 80);
constexpr Rgb kRed = foundation::RgbOf(255, 0, 0);
constexpr Rgb kGrid = foundation::RgbOf(200, 200, 200);

const CanvasFont& chartFont()
{
    // Built once on first use and shared by every label of both charts.
    static const CanvasFont font{foundation::kDisplayFontName, 9};
    return font;
}

std::string number5(double v)
{
    // Padded on the left to five characters, so "123" becomes "  123"; longer text is kept whole.
    std::string text = foundation::FormatNumber(v, "0");
    if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
    return text;
}

// A bar 8 px high from the left edge of the bars.
void bar(Canvas& canvas, double y, double length, Rgb fill, Rgb outline)
{
    // The fill comes first, so the outline drawn next stays visible on top of it.
    canvas.Rectangle(kBarLeft, y, kBarLeft + length, y + 8, fill, Fill::Filled);
    canvas.Rectangle(kBarLeft, y, kBarLeft + length, y + 8, outline);
}

// The target bar of a meal row at y and its label above it.
void targetRow(Canvas& canvas, double y, double target, double label, double scale)
{
    bar(canvas, y, target * scale, kYellow, canvas.ButtonShadow());
    // The label is passed apart from the bar length because the energy chart labels the target
    // plus the allowance.
    canvas.Text(0, y - 4, number5(label), chartFont(), foundation::kRgbBlack);
}

// What the meal had, 14 px under its target bar, when above 0.
void actualRow(Canvas& canvas, double y, double actual, double scale)
{
    // Written as a negated test so that a NaN value also draws nothing.
    if (!(actual > 0)) return;
    bar(canvas, y + 14, actual * scale, kActualFill, kRed);
    canvas.Text(0, y + 10, number5(actual), chartFont(), kRed);
}

}  // namespace

MealShareValues WithDay(MealShareValues v, const meals::DayRecord& day)
{
    // The meal sums are reset, so calling WithDay again on the same values does not add the day
    // twice.
    v.MealEnergy = {};
    v.MealNetCarbs = {};
    for (int n = 0; n < meals::kSlotCount; ++n) {
        const meals::FoodSlot& slot = day.Slots[static_cast<size_t>(n)];
        if (slot.IsFree()) continue;
        const auto meal = static_cast<size_t>(meals::MealOfSlot(n));
        v.MealEnergy[meal] += slot.Nutrients[catalogue::kEnergy];
        // The difference is not limited at 0, so fibre above carbohydrate lowers the meal's sum.
        v.MealNetCarbs[meal] += slot.Nutrients[catalogue::kCarbohydrate] - slot.Nutrients[catalogue::kFibre];
    }
    v.DayEnergy = day.DayTotals[catalogue::kEnergy];
    v.ExerciseTotal = day.ExerciseTotal;
    return v;
}

MealShares EnergyShares(double energyTarget, double exerciseTotal)
{
    // For example, E = 2000 and exercise 400 give targets 600, 800, 600 and allowances 60, 80, 60.
    const double g = exerciseTotal * 0.5;
    return {{energyTarget * 3 / 10, energyTarget * 4 / 10, energyTarget * 3 / 10}, {g * 3 / 10, g * 4 / 10, g * 3 / 10}};
}

MealShares CarbShares(double carbTarget, double exerciseTotal)
{
    // For example, C = 250 gives 75, 87.5, 87.5; with exercise 400, g = 50 gives allowances 15,
    // 17.5, 17.5.
    MealShares s{{carbTarget * 0.3, carbTarget * 0.35, carbTarget * 0.35}, {}};
    if (exerciseTotal > 0) {
        const double g = exerciseTotal * 0.5 / 4;
        s.Allowance = {g * 0.3, g * 0.35, g * 0.35};
    }
    return s;
}

void DrawCalorieDistribution(Canvas& canvas, const MealShareValues& v)
{
    const int W = canvas.Width(), H = canvas.Height();
    canvas.Clear(foundation::kRgbWhite);
    if (v.Body.Height == 0 || v.BodyWeight == 0) return;
    const double hourly = plan::HourlyBmrOf(v.BodyWeight, v.Body);
    if (!(hourly > 0)) return;
    // Thirty-two hours of basal metabolism fill the width. For example, W = 320 and 60 kcal/h give
    // 1/6 px per kcal.
    const double k = W / hourly / 32;

    canvas.Text(kBarLeft, 2, "カロリー配分", chartFont(), foundation::kRgbBlack);
    // For example, H = 150 gives b = 20, so the rows start at 24, 64 and 104.
    const double b = foundation::RoundEven(H / 7.5);
    const std::array<double, 3> rows = {b + 4, 3 * b + 4, 5 * b + 4};
    const MealShares shares = EnergyShares(v.EnergyTargetValue, v.ExerciseTotal);
    for (size_t m = 0; m < 3; ++m) {
        const double whole = shares.Target[m] + shares.Allowance[m];
        // The target-plus-allowance outline is drawn before the yellow target bar, which then
        // covers its left part.
        canvas.Rectangle(kBarLeft, rows[m], kBarLeft + whole * k, rows[m] + 8, canvas.ButtonShadow());
        targetRow(canvas, rows[m], shares.Target[m], whole, k);
    }
    // Actual rows are drawn after all targets, so nothing covers them.
    for (size_t m = 0; m < 3; ++m) actualRow(canvas, rows[m], v.MealEnergy[m], k);

    const double allowance = v.EnergyTargetValue + v.ExerciseTotal * 0.5;
    const double y = rows[0] + 1;
    canvas.Text(W - 48, y, foundation::FormatNumber(allowance, "0"), chartFont(), foundation::kRgbBlack);
    canvas.Text(W - 48, y + 16, foundation::FormatNumber(v.DayEnergy, "0"), chartFont(), foundation::kRgbBlack);
    // Rounded values are subtracted so the difference matches the two numbers shown above it.
    const double difference = foundation::RoundEven(v.DayEnergy) - foundation::RoundEven(allowance);
    canvas.Text(W - 52, y + 32, foundation::FormatNumber(difference, "0"), chartFont(),
                difference < 0 ? kRed : foundation::kRgbBlack);
}

double CarboUnitOf(const foundation::Settings& settings) { return settings.GetSysNumber("CarboUnit", 20); }

void DrawCarbCount(Canvas& canvas, const MealShareValues& v, double carboUnit)
{
    const int W = canvas.Width(), H = canvas.Height();
    canvas.Clear(foundation::kRgbWhite);
    // Requiring a target above 0 also keeps the division for k below from being by zero or a
    // negative value.
    if (v.Body.Height == 0 || v.BodyWeight == 0 || !(v.CarbTarget > 0)) return;

    canvas.Text(kBarLeft, 2, "カーボカウント", chartFont(), foundation::kRgbBlack);
    const double y0 = H - 24;
    const double k = (W - kBarLeft) / v.CarbTarget;
    // cell only sets how many lines are drawn, from the integer division of the bar width by cell.
    // Each line is placed k × carboUnit px from the previous one.
    const double cell = foundation::RoundEven(carboUnit * 200 / v.CarbTarget);
    // Both guards keep the integer division and the spacing away from zero.
    if (cell >= 1 && carboUnit > 0) {
        const int n = static_cast<int>(W - kBarLeft) / static_cast<int>(cell);
        for (int j = 0; j <= n; ++j) {
            const double x = kBarLeft + j * k * carboUnit;
            // Each line rises 84 px from one pixel below the base line.
            canvas.Line(x, y0 + 1, x, y0 + 1 - 84, kGrid);
        }
    }
    // For example, H = 146 gives c = 20, so the rows start at 24, 64 and 104.
    const double c = foundation::RoundEven((H - 16) / 6.5);
    const std::array<double, 3> rows = {c + 4, 3 * c + 4, 5 * c + 4};
    const MealShares shares = CarbShares(v.CarbTarget, v.ExerciseTotal);
    // These white boxes are drawn first so the yellow target bars lie over them.
    if (v.ExerciseTotal > 0) {
        for (size_t m = 0; m < 3; ++m)
            bar(canvas, rows[m], (shares.Target[m] + shares.Allowance[m]) * k, foundation::kRgbWhite,
                canvas.ButtonShadow());
    }
    for (size_t m = 0; m < 3; ++m) targetRow(canvas, rows[m], shares.Target[m], shares.Target[m], k);
    double net = 0;
    for (size_t m = 0; m < 3; ++m) {
        actualRow(canvas, rows[m], v.MealNetCarbs[m], k);
        net += v.MealNetCarbs[m];
    }
    const double y = rows[0] + 1;
    // The day's allowance in grams: the target plus half the exercise energy at 4 kcal per gram.
    canvas.Text(W - 40, y, foundation::FormatNumber(v.CarbTarget + v.ExerciseTotal * 0.5 / 4, "0"), chartFont(),
                foundation::kRgbBlack);
    canvas.Text(W - 40, y + 16, foundation::FormatNumber(net, "0"), chartFont(), kRed);
}

bool AskCarboUnit(foundation::Dialogs& dialogs, const foundation::Settings& settings)
{
    std::string current = settings.GetSysText("CarboUnit");
    // An empty setting shows "20" in the box, matching the default of CarboUnitOf.
    if (current.empty()) current = "20";
    const std::optional<std::string> answer =
        dialogs.InputNumber("インスリン１単位あたりの糖質(g)を入力してください。", "インスリンカーボ比", current);
    if (!answer || answer->empty()) return false;
    // The text is stored as typed; CarboUnitOf reads it as 0 when it is not a number.
    settings.PutSys("CarboUnit", *answer);
    return true;
}

}  // namespace analyzer
