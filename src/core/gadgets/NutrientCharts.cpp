/*
 * Draws the three intake charts (radar, nutrient-balance stars and day review) on a
 * foundation::Canvas, and maps a click on the radar to a nutrient. Each chart clears the canvas to
 * white and derives its centre and radius from the canvas size. It then turns each nutrient's
 * Total / Target into a distance with ratio() and places points with radarPoint or starPoint.
 * Polygons are drawn in black and then flood-filled from the centre up to the black border, so the
 * outline must be closed before the fill. RadarNutrientAt repeats DrawRadarChart's label geometry
 * in twips and has to change with it.
 */
#include "gadgets/NutrientCharts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "foundation/Fields.h"
#include "foundation/Numbers.h"

namespace gadgets {
namespace {

using foundation::Canvas;
using foundation::CanvasFont;
using foundation::Fill;
using foundation::Rgb;
using nutrition::IntakeRow;

constexpr Rgb kBlack = foundation::kRgbBlack;
constexpr Rgb kRed = foundation::RgbOf(255, 0, 0);
// Number of radar vertices, labels and intake rows read; radarAngle spaces them 360 / 11 ≈ 32.73°
// apart.
constexpr int kRadarNutrients = 11;
// The label loop reads eleven fields split from this, one per vertex, in the order of the intake
// rows.
constexpr std::string_view kRadarLabels = "ｶﾛﾘｰ,蛋白,脂質,糖質,ｶﾙｼｳﾑ,鉄,A,B1,B2,C,繊維,";

struct Point {
    double x = 0, y = 0;
};

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// θ = 0 points (almost) up and growing θ runs clockwise.
Point radarPoint(double cx, double cy, double theta, double rho)
{
    // Turns the compass angle θ into a maths angle φ counted counter-clockwise from +x. Example: θ
    // = 0 gives φ = 450 − 27.27 + 30 = 452.73°, the same as 92.73°, a point just left of straight
    // up; a growing θ lowers φ, so the point moves clockwise.
    const double phi = radians(450 - (theta + 27.2727272727) + 30);
    // y is subtracted because canvas y grows downward.
    return {cx + rho * std::cos(phi), cy - rho * std::sin(phi)};
}

Point starPoint(double cx, double cy, double theta, double rho)
{
    // Same mapping without offsets: θ = 0 gives φ = 450°, straight up; 120 gives 330°, lower
    // right; 240 gives 210°, lower left.
    const double phi = radians(450 - theta);
    return {cx + rho * std::cos(phi), cy - rho * std::sin(phi)};
}

// Total / Target; 0 for a target of 0 and for anything that is no number.
double ratio(double total, double target)
{
    // Two comparisons so that a NaN target, which fails both, returns 0 just as 0 and −0 do.
    if (!(target > 0) && !(target < 0)) return 0;
    const double r = total / target;
    // An infinite or NaN quotient also becomes 0, so no caller places a point at infinity.
    return std::isfinite(r) ? r : 0;
}

// Example: i = 3 gives 3 × 360 / 11 ≈ 98.18°.
double radarAngle(int i) { return i * 360.0 / kRadarNutrients; }

// Label offsets in pixels from the label point.
Point radarLabelOffset(int i)
{
    // Indices 0 and 9 fall through to the default (−6, −6); RadarNutrientAt keeps its own
    // per-index shifts for hit testing.
    if (i >= 1 && i <= 4) return {0, -6};
    if (i == 5) return {-4, -3};
    if (i == 6) return {-4, -5};
    if (i == 7 || i == 8) return {-10, -6};
    if (i == 10) return {-20, -6};
    return {-6, -6};
}

// Pads on the left with spaces; text of width or longer comes back unchanged. Example: "12" at
// width 5 becomes "   12".
std::string rightAligned(std::string text, size_t width)
{
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// A star of the day review with its corner at (x, y).
void drawStar(Canvas& canvas, double x, double y)
{
    // Pairs of (x, y) on a 0..30 grid, scaled by 0.4 to about 12 px; the last pair repeats the
    // first, so the ten segments close the outline.
    static constexpr std::array<int, 22> kOutline = {2, 12, 11, 12, 16, 2, 20, 12, 30, 13, 20,
                                                     18, 27, 27, 15, 22, 6, 27, 9, 19, 2, 12};
    // Drawn first, at 0.4 × 16, so the outline's lines pass over it.
    canvas.Ellipse(x + 6.4, y + 6.4, 1, 1, foundation::RgbOf(255, 255, 0), Fill::Filled);
    double px = x + 0.4 * kOutline[0], py = y + 0.4 * kOutline[1];
    canvas.Ellipse(px, py, 1, 1, foundation::RgbOf(255, 80, 80), Fill::Filled);
    // Draws a segment from the previous point to each following pair; i + 1 < size keeps
    // kOutline[i + 1] in range.
    for (size_t i = 2; i + 1 < kOutline.size(); i += 2) {
        const double nx = x + 0.4 * kOutline[i], ny = y + 0.4 * kOutline[i + 1];
        canvas.Line(px, py, nx, ny, foundation::RgbOf(255, 160, 80), 2);
        px = nx;
        py = ny;
    }
}

// Rings at r and 1.4 r and the three labels at 1.5 r along the axes starPoint gives the triangle's
// vertices. DrawStarChart calls it before and after the triangle, so the second call repaints
// rings and labels over the cyan fill.
void drawStarFrame(Canvas& canvas, double cx, double cy, double r)
{
    const Rgb shadow = canvas.ButtonShadow();
    canvas.Circle(cx, cy, r, shadow);
    canvas.Circle(cx, cy, 1.4 * r, shadow);
    const CanvasFont small{foundation::kDisplayFontName, 8};
    const Point protein = starPoint(cx, cy, 0, 1.5 * r);
    const Point fat = starPoint(cx, cy, 120, 1.5 * r);
    const Point carb = starPoint(cx, cy, 240, 1.5 * r);
    canvas.Text(protein.x - 12, protein.y - 12, "蛋白", small, kBlack);
    canvas.Text(fat.x + 8, fat.y - 4, "脂質", small, kBlack);
    canvas.Text(carb.x - 30, carb.y - 4, "糖質", small, kBlack);
}

}  // namespace

void DrawRadarChart(Canvas& canvas, const ChartValues& v)
{
    const int W = canvas.Width(), H = canvas.Height();
    canvas.Clear(foundation::kRgbWhite);
    // R = H / 2.6 leaves room for labels at 1.12 R, and the centre sits a little left of the
    // middle. Example: a 210 × 260 canvas gives R = 100 and centre (100, 130).
    const double R = H / 2.6, cx = W / 2.1, cy = H / 2.0;

    std::array<Point, kRadarNutrients> vertex;
    for (int i = 0; i < kRadarNutrients; ++i) {
        // Intake must hold at least eleven rows, row i being the nutrient of label i.
        const auto& row = v.Intake[static_cast<size_t>(i)];
        // The 2 px floor keeps every vertex off the centre, where the fill starts. Example: Total
        // 30 of Target 60 at R = 100 gives 50 px; Total 0 gives 2 px.
        const double rho = std::max(ratio(row.Total, row.Target) * R, 2.0);
        vertex[static_cast<size_t>(i)] = radarPoint(cx, cy, radarAngle(i), rho);
    }
    for (int i = 0; i < kRadarNutrients; ++i) {
        const Point& a = vertex[static_cast<size_t>(i)];
        // Wraps from vertex 10 back to vertex 0, closing the outline that bounds the fill.
        const Point& b = vertex[static_cast<size_t>((i + 1) % kRadarNutrients)];
        canvas.Line(a.x, a.y, b.x, b.y, kBlack);
    }
    // Filled before the rings and spokes exist, so only the black outline stops the fill and the
    // grid is drawn over the tint.
    if (v.EnergyTotal() > 1) canvas.FloodFillBorder(cx, cy, kChartCyan, kBlack);

    const Rgb shadow = canvas.ButtonShadow();
    // Rings at 25, 50, 75 and 100 % of R; the outer ring is Total = Target.
    for (int q = 1; q <= 4; ++q) canvas.Circle(cx, cy, R * q / 4, shadow);
    // Eleven spokes, θ = 0, 33, …, 330, reaching the outer ring.
    for (int theta = 0; theta <= 330; theta += 33) {
        const Point end = radarPoint(cx, cy, theta, R);
        canvas.Line(cx, cy, end.x, end.y, shadow);
    }
    const CanvasFont small{foundation::kDisplayFontName, 8};
    const auto labels = foundation::SplitFields(kRadarLabels);
    for (int i = 0; i < kRadarNutrients; ++i) {
        // Label anchors lie just outside the outer ring at 1.12 R, then move by radarLabelOffset.
        const Point at = radarPoint(cx, cy, radarAngle(i), 1.12 * R);
        const Point off = radarLabelOffset(i);
        canvas.Text(at.x + off.x, at.y + off.y, std::string(labels[static_cast<size_t>(i)]), small, kBlack);
    }
}

int RadarNutrientAt(int width, int height, double x, double y, double twipsPerPixel)
{
    // Pixel sizes are scaled to twips, so the fixed 400 × 160 box is the same physical size at any
    // pixel density.
    const double W = width * twipsPerPixel, H = height * twipsPerPixel;
    const double tx = x * twipsPerPixel, ty = y * twipsPerPixel;
    for (int i = 0; i < kRadarNutrients; ++i) {
        // Same centre and 1.12 R label radius as DrawRadarChart, in twips.
        const Point a = radarPoint(W / 2.1, H / 2.0, radarAngle(i), 1.12 * H / 2.6);
        double dx = 120;
        if (i >= 1 && i <= 4) dx = 0;
        else if (i == 7 || i == 8) dx = 200;
        else if (i == 10) dx = 400;
        // The box spans a.x − dx to a.x + 400 − dx across and a.y − 90 to a.y + 70 down; the
        // lowest index whose box holds the point wins. Example: at 15 twips per pixel, label 0
        // accepts from 8 px left to about 18.7 px right of its anchor.
        if (a.x <= tx + dx && tx + dx <= a.x + 400 && a.y <= ty + 90 && ty + 90 <= a.y + 160) return i;
    }
    return -1;
}

void DrawStarChart(Canvas& canvas, const ChartValues& v)
{
    const int W = canvas.Width(), H = canvas.Height();
    canvas.Clear(foundation::kRgbWhite);
    // Example: a 200 × 300 canvas gives R = 80 and centre (95.24, 162).
    const double R = H / 3.0 * 0.8, cx = W / 2.1, cy = H * 0.54;
    // Drawn first so it shows even when the function returns below.
    drawStarFrame(canvas, cx, cy, R);
    // Exactly 0 is tested; this leaves only the frame.
    if (v.Height == 0) return;

    // The badge sits at fixed pixels in the top-left corner.
    if (v.AdviceScore == 3) {
        canvas.Rectangle(16, 2, 16 + 22, 2 + 9, kRed, Fill::Filled);
        canvas.Text(17, 2, "成功", CanvasFont{foundation::kDisplayFontName, 8}, foundation::kRgbWhite);
    }
    // On today the targets shrink to the meal fraction; other days use the full target. Example: a
    // 60 g protein target at MealFraction 0.3 on today puts the ring R at 18 g.
    const double s = v.ShownIsToday ? v.MealFraction : 1;
    const std::array<double, 3> targets = {v.ProteinTarget * s, v.FatTarget * s, v.CarbTarget * s};
    const std::array<double, 3> values = {v.Intake[nutrition::kIntakeProtein].Total,
                                          v.Intake[nutrition::kIntakeFat].Total,
                                          v.Intake[nutrition::kIntakeCarbohydrate].Total};
    // Without a body weight the triangle is skipped, though a badge drawn above stays.
    if (v.BodyWeight > 0) {
        std::array<Point, 3> p;
        int taken = 0;
        for (size_t k = 0; k < 3; ++k) {
            // Vertex k at θ = 0, 120 or 240: protein up, fat lower right, carbohydrate lower left,
            // matching the frame's labels.
            p[k] = starPoint(cx, cy, static_cast<double>(k) * 120, std::max(ratio(values[k], targets[k]) * R, 2.0));
            // Counts non-zero values; a zero still gets its 2 px vertex.
            if (values[k] != 0) ++taken;
        }
        for (size_t k = 0; k < 3; ++k) canvas.Line(p[k].x, p[k].y, p[(k + 1) % 3].x, p[(k + 1) % 3].y, kBlack);
        // With one or no non-zero value, two or three vertices sit 2 px from the centre, and the
        // fill is skipped.
        if (taken >= 2) canvas.FloodFillBorder(cx, cy, kChartCyan, kBlack);
    }
    // Repaints rings and labels over the tinted triangle.
    drawStarFrame(canvas, cx, cy, R);
}

int DayReviewStars(const ChartValues& v)
{
    // No energy intake means no stars, whatever the other values are.
    if (v.EnergyTotal() == 0) return 0;
    // Unlike the star chart, the meal fraction applies on every day, not only today.
    const double s = v.MealFraction;
    const std::array<double, 4> targets = {v.EnergyTargetValue * s, v.ProteinTarget * s, v.FatTarget * s,
                                           v.CarbTarget * s};
    const std::array<double, 4> values = {v.Intake[nutrition::kIntakeEnergy].Total,
                                          v.Intake[nutrition::kIntakeProtein].Total,
                                          v.Intake[nutrition::kIntakeFat].Total,
                                          v.Intake[nutrition::kIntakeCarbohydrate].Total};
    int n = 0;
    for (size_t k = 0; k < 4; ++k) {
        // Energy counts from 90 % of its target, the others from 100 %, and all must stay under
        // 140 %. Example: an energy target of 2000 × 0.7 = 1400 kcal accepts 1260 up to but not
        // including 1960.
        const double low = (k == 0 ? 0.9 : 1.0) * targets[k];
        // A target of 0 or less earns no star, so the result is 0..4.
        if (targets[k] > 0 && low <= values[k] && values[k] < 1.4 * targets[k]) ++n;
    }
    return n;
}

void DrawDayReview(Canvas& canvas, const ChartValues& v)
{
    const int W = canvas.Width(), H = canvas.Height();
    canvas.Clear(foundation::kRgbWhite);
    const CanvasFont font{foundation::kDisplayFontName, 9};
    // h is the row pitch, t the top margin, b the bars' left edge and z the width the zone is
    // measured in. Example: 300 × 130 px gives h = 20 and z = 212.
    const double h = H / 6.5, t = 8, b = 72, z = W - 88.0;
    static constexpr std::array<std::string_view, 4> kLabels = {"熱量", "蛋白", "脂質", "糖質"};
    for (int k = 1; k <= 4; ++k) canvas.Text(8, k * h + t, std::string(kLabels[static_cast<size_t>(k - 1)]), font, kBlack);
    // Drawn before the early return, so a day without energy still shows the zone.
    canvas.Rectangle(b + 0.6 * z, t + h, b + 0.6 * z + 0.24 * z, t + h + 4 * h - 6, foundation::kChartGreen,
                     Fill::Filled);
    if (v.EnergyTotal() == 0) return;

    const double s = v.MealFraction;
    const std::array<double, 4> targets = {v.EnergyTargetValue * s, v.ProteinTarget * s, v.FatTarget * s,
                                           v.CarbTarget * s};
    const std::array<double, 4> values = {v.Intake[nutrition::kIntakeEnergy].Total,
                                          v.Intake[nutrition::kIntakeProtein].Total,
                                          v.Intake[nutrition::kIntakeFat].Total,
                                          v.Intake[nutrition::kIntakeCarbohydrate].Total};
    for (int k = 1; k <= 4; ++k) {
        const double value = values[static_cast<size_t>(k - 1)];
        const double y = k * h + t + 1;
        // Padded to five characters so the numbers right-align before the bars.
        canvas.Text(32, y, rightAligned(foundation::FormatNumber(value, "0"), 5), font, kBlack);
        // Example: W = 300 with a value of 1400 against a target of 1400 gives 0.6 × 216 = 129.6
        // px.
        const double L = ratio(value, targets[static_cast<size_t>(k - 1)]) * 0.6 * (W - 84);
        // A zero, negative or undefined ratio draws no bar.
        if (L > 0) {
            // The filled face is 6 px high; the shadow outline drawn over it is 7 px high.
            canvas.Rectangle(b, y + 1, b + L, y + 1 + 6, canvas.ButtonFace(), Fill::Filled);
            canvas.Rectangle(b, y + 1, b + L, y + 1 + 7, canvas.ButtonShadow());
        }
    }
    const int stars = DayReviewStars(v);
    // Stars run left to right from x = 48, 16 px apart, in the band above row 1.
    for (int i = 0; i < stars; ++i) drawStar(canvas, 48 + 16 * i, 4);
}

}  // namespace gadgets
