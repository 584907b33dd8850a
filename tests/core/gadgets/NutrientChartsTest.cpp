/*
 * Checks the radar chart, the star chart and the day review by recording canvas calls and testing
 * their positions, counts and colours. Black lines are the drawn polygons and triangle sides, and
 * button-shadow lines and ellipses are the spokes and rings. targetsOnly gives every target with
 * nothing eaten, so each test sets only the totals it needs.
 */
#include "gadgets/NutrientCharts.h"

#include <cmath>
#include <gtest/gtest.h>

#include "foundation/RecordingCanvas.h"

using namespace gadgets;
using foundation::CanvasCall;
using foundation::RecordingCanvas;
using Kind = foundation::CanvasCall::Kind;
using namespace nutrition;

namespace {

constexpr int kBlack = 0;
constexpr int kRed = 0xFF0000;

// Keeps the recording order, so edges[2] is the third vertex drawn.
std::vector<CanvasCall> callsOf(const RecordingCanvas& c, Kind kind, int colour)
{
    std::vector<CanvasCall> out;
    for (const CanvasCall& call : c.Of(kind))
        if (call.colour == colour) out.push_back(call);
    return out;
}

// Targets of every radar row, nothing eaten.
ChartValues targetsOnly()
{
    ChartValues v;
    const float targets[11] = {2000, 60, 50, 250, 650, 10.5f, 700, 1.1f, 1.2f, 100, 18};
    for (size_t i = 0; i < 11; ++i) v.Intake[i].Target = targets[i];
    // The salt target from the table is replaced here.
    v.Intake[kIntakeSalt].Target = 7.5f;
    v.ProteinTarget = 60;
    v.FatTarget = 50;
    v.CarbTarget = 250;
    v.EnergyTargetValue = 2000;
    v.Height = 160;
    v.BodyWeight = 55;
    return v;
}

double distance(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

}  // namespace

// 210 x 260: R = 100 around (100, 130).
TEST(RadarChart, NothingEatenIsATinyPolygonFilledOnlyWithEnergy)
{
    ChartValues v = targetsOnly();
    RecordingCanvas c(210, 260);
    DrawRadarChart(c, v);
    const auto edges = callsOf(c, Kind::Line, kBlack);
    ASSERT_EQ(edges.size(), 11u);
    // With every ratio 0 each vertex sits 2 px from the centre, so the polygon never collapses to
    // a point.
    for (const CanvasCall& e : edges) EXPECT_NEAR(distance(e.x1, e.y1, 100, 130), 2, 1e-9);
    EXPECT_DOUBLE_EQ(edges.back().x2, edges.front().x1);  // closed
    // Nothing eaten gives no fill.
    EXPECT_TRUE(c.Of(Kind::FloodFillBorder).empty());

    // Energy above 1 kcal whose target is unknown: still ratio 0, but filled.
    v.Intake[kIntakeEnergy].Target = 0;
    v.Intake[kIntakeEnergy].Total = 5;
    RecordingCanvas filled(210, 260);
    DrawRadarChart(filled, v);
    const auto fill = filled.Of(Kind::FloodFillBorder);
    ASSERT_EQ(fill.size(), 1u);
    // The fill is seeded at the centre and stops at the black polygon.
    EXPECT_DOUBLE_EQ(fill[0].x1, 100);
    EXPECT_DOUBLE_EQ(fill[0].y1, 130);
    EXPECT_EQ(fill[0].colour, kChartCyan);
    EXPECT_EQ(fill[0].border, kBlack);
}

TEST(RadarChart, ANutrientAtItsReferenceLiesOnTheOuterRing)
{
    ChartValues v = targetsOnly();
    v.Intake[kIntakeFat].Total = 50;
    v.Intake[kIntakeVitaminC].Total = 150;
    RecordingCanvas c(210, 260);
    DrawRadarChart(c, v);
    const auto edges = callsOf(c, Kind::Line, kBlack);
    EXPECT_NEAR(distance(edges[2].x1, edges[2].y1, 100, 130), 100, 1e-9);
    // Vitamin C lands at 150 px, outside the 100 px ring, so values past the reference are not
    // clipped.
    EXPECT_NEAR(distance(edges[9].x1, edges[9].y1, 100, 130), 150, 1e-9);
    // Vertex 0 points up, a little left of the centre; growing numbers run clockwise.
    EXPECT_LT(edges[0].x1, 100);
    EXPECT_LT(edges[0].y1, 130);
    EXPECT_GT(edges[2].x1, 100);

    const auto rings = callsOf(c, Kind::Ellipse, c.ButtonShadow());
    ASSERT_EQ(rings.size(), 4u);
    // The first ring records x2 = 25 and the fourth x2 = 100, equal to R.
    EXPECT_DOUBLE_EQ(rings[0].x2, 25);
    EXPECT_DOUBLE_EQ(rings[3].x2, 100);
    EXPECT_EQ(callsOf(c, Kind::Line, c.ButtonShadow()).size(), 11u);  // spokes
    EXPECT_NE(c.FindText("ｶﾛﾘｰ"), nullptr);
    EXPECT_NE(c.FindText("繊維"), nullptr);
}

TEST(RadarChart, EachLabelAnswersWithItsNutrient)
{
    RecordingCanvas c(210, 260);
    DrawRadarChart(c, targetsOnly());
    const auto labels = c.Of(Kind::Text);
    ASSERT_EQ(labels.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        const CanvasCall& l = labels[static_cast<size_t>(i)];
        // A point 3 px inside each label's start maps back to that label's index; the centre and
        // the bottom-left corner hit no label.
        EXPECT_EQ(RadarNutrientAt(210, 260, l.x1 + 3, l.y1 + 3), i) << l.text;
    }
    EXPECT_EQ(RadarNutrientAt(210, 260, 100, 130), -1);
    EXPECT_EQ(RadarNutrientAt(210, 260, 0, 259), -1);
}

// 210 x 300: R = 80 around (100, 162).
TEST(StarChart, WithoutAHeightOnlyTheFrame)
{
    ChartValues v = targetsOnly();
    v.Height = 0;
    v.AdviceScore = 3;
    v.Intake[kIntakeProtein].Total = 60;
    RecordingCanvas c(210, 300);
    DrawStarChart(c, v);
    EXPECT_TRUE(callsOf(c, Kind::Line, kBlack).empty());
    EXPECT_TRUE(c.Of(Kind::Rectangle).empty());
    EXPECT_EQ(c.Of(Kind::Ellipse).size(), 2u);
    EXPECT_NE(c.FindText("糖質"), nullptr);
}

TEST(StarChart, TriangleIsTintedWithTwoNutrientsTaken)
{
    ChartValues v = targetsOnly();
    v.Intake[kIntakeProtein].Total = 60;
    RecordingCanvas one(210, 300);
    DrawStarChart(one, v);
    const auto sides = callsOf(one, Kind::Line, kBlack);
    ASSERT_EQ(sides.size(), 3u);
    // Protein at its target reaches radius 80 straight up; fat and carbohydrate at 0 stay 2 px
    // from the centre.
    EXPECT_NEAR(sides[0].x1, 100, 1e-9);  // protein at its target: straight up on the ring
    EXPECT_NEAR(sides[0].y1, 162 - 80, 1e-9);
    EXPECT_NEAR(distance(sides[1].x1, sides[1].y1, 100, 162), 2, 1e-9);
    EXPECT_TRUE(one.Of(Kind::FloodFillBorder).empty());

    // A second nutrient taken makes the triangle tinted.
    v.Intake[kIntakeFat].Total = 25;
    RecordingCanvas two(210, 300);
    DrawStarChart(two, v);
    EXPECT_EQ(two.Of(Kind::FloodFillBorder).size(), 1u);

    // Without a body weight no triangle is drawn, as without a height.
    v.BodyWeight = 0;
    RecordingCanvas noWeight(210, 300);
    DrawStarChart(noWeight, v);
    EXPECT_TRUE(callsOf(noWeight, Kind::Line, kBlack).empty());
}

TEST(StarChart, TodayIsScaledByTheMealAndTheBadgeNeedsAllThree)
{
    ChartValues v = targetsOnly();
    v.ShownIsToday = true;
    v.MealFraction = 0.3f;
    // Today's target is scaled by the meal fraction: 18 / (60 × 0.3) = 1, so protein reaches the
    // ring.
    v.Intake[kIntakeProtein].Total = 18;  // 30 % of 60
    for (int score = 0; score <= 3; ++score) {
        v.AdviceScore = score;
        RecordingCanvas c(210, 300);
        DrawStarChart(c, v);
        EXPECT_NEAR(callsOf(c, Kind::Line, kBlack).at(0).y1, 162 - 80, 1e-4);
        const auto badge = callsOf(c, Kind::Rectangle, kRed);
        EXPECT_EQ(badge.size(), score == 3 ? 1u : 0u);
        EXPECT_EQ(c.FindText("成功") != nullptr, score == 3);
        if (score == 3) {
            EXPECT_DOUBLE_EQ(badge[0].x1, 16);
            EXPECT_DOUBLE_EQ(badge[0].x2 - badge[0].x1, 22);
            EXPECT_DOUBLE_EQ(badge[0].y2 - badge[0].y1, 9);
        }
    }
}

// 288 x 130: row height 20, zone width 200, a bar of 122.4 px at the target.
TEST(DayReview, WithoutEnergyOnlyLabelsAndZone)
{
    RecordingCanvas c(288, 130);
    DrawDayReview(c, targetsOnly());
    // With no energy only the four labels and the green zone are drawn.
    EXPECT_EQ(c.Of(Kind::Text).size(), 4u);
    const auto zone = c.Of(Kind::Rectangle);
    ASSERT_EQ(zone.size(), 1u);
    EXPECT_EQ(zone[0].colour, foundation::kChartGreen);
    EXPECT_DOUBLE_EQ(zone[0].x1, 72 + 120);
    EXPECT_DOUBLE_EQ(zone[0].x2 - zone[0].x1, 48);
    EXPECT_DOUBLE_EQ(zone[0].y1, 28);
    EXPECT_DOUBLE_EQ(zone[0].y2 - zone[0].y1, 74);
}

TEST(DayReview, StarsCountEnergyFromNinetyPercentAndTheOthersFromTheTarget)
{
    struct Case {
        float energy, protein, fat, carb;
        int stars;
    };
    const Case cases[] = {
        {1900, 60, 70, 125, 2},   // 95 %, 100 %, 140 % does not count, 50 %
        {1790, 59.9f, 69, 349, 2},
        {2799, 83.9f, 0, 0, 2},
        {2800, 84, 50, 250, 2},
        {2000, 60, 50, 250, 4},
    };
    // Energy counts from 90 % and every nutrient stops counting at 140 %: 1790 is 89.5 % and gets
    // no star, while fat 69 and carbohydrate 349 are just under 140 % and each get one. In the
    // fourth case 2800 and 84 are exactly 140 % and get none, leaving fat and carbohydrate.
    for (const Case& k : cases) {
        ChartValues v = targetsOnly();
        v.Intake[kIntakeEnergy].Total = k.energy;
        v.Intake[kIntakeProtein].Total = k.protein;
        v.Intake[kIntakeFat].Total = k.fat;
        v.Intake[kIntakeCarbohydrate].Total = k.carb;
        EXPECT_EQ(DayReviewStars(v), k.stars) << k.energy << " " << k.protein << " " << k.fat;
        RecordingCanvas c(288, 130);
        DrawDayReview(c, v);
        const auto yellow = callsOf(c, Kind::Ellipse, foundation::RgbOf(255, 255, 0));
        ASSERT_EQ(yellow.size(), static_cast<size_t>(k.stars));
        if (k.stars > 1) {
            EXPECT_DOUBLE_EQ(yellow[1].x1, 64 + 6.4);
        }
    }
}

TEST(DayReview, BarsAreScaledByTheMealFraction)
{
    ChartValues v = targetsOnly();
    v.MealFraction = 0.3f;
    v.Intake[kIntakeEnergy].Total = 600;
    v.Intake[kIntakeProtein].Total = 36;
    RecordingCanvas c(288, 130);
    DrawDayReview(c, v);
    const auto bars = callsOf(c, Kind::Rectangle, c.ButtonFace());
    ASSERT_EQ(bars.size(), 2u);  // nothing for fat and carbohydrate
    // 600 is 30 % of 2000, the full scaled target, giving the 122.4 px bar; 36 is 60 % of 60,
    // twice the scaled target, giving 244.8 px.
    EXPECT_NEAR(bars[0].x2 - bars[0].x1, 122.4, 1e-3);
    EXPECT_NEAR(bars[1].x2 - bars[1].x1, 2 * 122.4, 1e-3);
    EXPECT_DOUBLE_EQ(bars[0].y1, 20 + 8 + 1 + 1);
    // Totals are right-aligned in five characters.
    EXPECT_NE(c.FindText("  600"), nullptr);
    EXPECT_NE(c.FindText("   36"), nullptr);
}
