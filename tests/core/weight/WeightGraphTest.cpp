/*
 * Tests the weight graph in layers. ComputeWeightGraphScale turns records, a start day, today, the
 * canvas size, row offsets and a daily BMR into a WeightGraphScale whose methods map kilograms,
 * percent, kilocalories and days to pixels. Hit tests and tooltips use that scale to find the
 * series nearest a pointer, and gathering reads dated day files into records and marks where
 * weight runs start. DrawWeightGraph is checked through a RecordingCanvas that logs each drawing
 * call, while helpers build records in memory or write day files into a temporary data folder.
 */
#include "weight/WeightGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/RecordingCanvas.h"

using namespace foundation;
using weight::WeightGraphRecord;
using weight::WeightGraphScale;

namespace {

// Canvas size shared by every scale and drawing test; the expected LeftX, BaseY, RowHeight and
// DayWidth below are derived from it.
constexpr int kW = 640;
constexpr int kH = 480;
// Daily BMR passed to most scale computations; the HalfRowToEven case swaps in 1150 to move the
// row sum onto a half.
constexpr float kBmrDay = 1153;

// Builds one record the way gathering does, so drawing and hit tests see the same derived masses
// as real data.
WeightGraphRecord rec(OleDate day, float kg, float intake = 0, float exercise = 0, float bodyFat = 0,
                      bool startsRun = false)
{
    WeightGraphRecord r;
    r.Day = day;
    r.Weight = kg;
    r.EnergyIntake = intake;
    r.Exercise = exercise;
    r.BodyFat = bodyFat;
    // Fat mass is 90 % of weight times body fat; for 70 kg at 20 % that is 70 * 0.2 * 0.9 = 12.6
    // kg.
    r.FatMass = kg * bodyFat / 100 * 0.9f;
    // Lean mass stays 0 when the weight or the fat mass is 0, so a record without body fat has no
    // lean mass, as gathered records also show.
    r.LeanMass = kg != 0 && r.FatMass != 0 ? kg - r.FatMass : 0;
    r.StartsRun = startsRun;
    return r;
}

// Consecutive days from `first` with the weights (0 = not weighed).
std::vector<WeightGraphRecord> days(OleDate first, std::initializer_list<float> weights)
{
    std::vector<WeightGraphRecord> out;
    // Each weight goes to the day `first` plus its index, and a 0 weight still yields a record, so
    // unweighed days keep their place.
    for (float w : weights) out.push_back(rec(first + static_cast<double>(out.size()), w));
    // Only the first record starts a run; tests that need later run starts set them by hand.
    if (!out.empty()) out.front().StartsRun = true;
    return out;
}

// A head line as the day writer lays it out: weight, intake, exercise and body fat.
std::string headLine(const std::string& weight, const std::string& intake, const std::string& exercise,
                     const std::string& bodyFat)
{
    // Weight is field 2, intake field 3, exercise field 13 and body fat field 21; the fixed values
    // only fill the other positions.
    return "0," + weight + "," + intake + ",50,40,200,500,7.0,600,0.9,1.1,90," + exercise +
           ",06:30,15,8.5,2000,250,1500,0.0," + bodyFat + ",-,100,-,-,-,320";
}

// Members are initialised in declaration order, so `data` and `settings` are built from `tmp`
// after it exists.
struct GraphFolder {
    testsupport::TempFolder tmp;
    std::filesystem::path data = tmp / "data";
    Settings settings{tmp / "Nemlo.ini"};
    // The data folder must exist before `put` writes into it.
    GraphFolder() { std::filesystem::create_directory(data); }
    // Writes a file into the data folder and fails the test if the atomic write does not succeed.
    void put(const std::string& name, const std::string& bytes) { EXPECT_TRUE(WriteFileAtomically(data / name, bytes)); }
    void day(OleDate d, const std::string& weight, const std::string& intake = "1800",
             const std::string& exercise = "0", const std::string& bodyFat = "0.0")
    {
        // A day file is named yyyymmdd.txt and holds the head line followed by a [Meal] section
        // line, both with CRLF endings.
        put(FormatDate(d, "yyyymmdd") + ".txt", headLine(weight, intake, exercise, bodyFat) + "\r\n[Meal]\r\n");
    }
};

}  // namespace

// ---- The scale ----------------------------------------------------------

struct ScaleCase {
    // Used as the test-name suffix by the generator lambda in INSTANTIATE_TEST_SUITE_P, so each
    // name must be a valid, unique identifier.
    const char* name;
    OleDate start;
    OleDate today;
    std::vector<WeightGraphRecord> records;
    weight::WeightGraphOffsets offsets;
    // bmrDay is the last input; every field after it is an expected result checked in Computes.
    float bmrDay;
    OleDate endDay;
    int dayCount;
    int weightRange;
    int exerciseRows;
    int minBodyFat;
    int rowCount;
    int weightLabelBase;
    double energyZeroY;
};

class WeightGraphScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WeightGraphScaleTable, Computes)
{
    const ScaleCase& c = GetParam();
    // The scale depends only on these arguments, so each case is computed fresh on the 640 x 480
    // canvas.
    const WeightGraphScale s = weight::ComputeWeightGraphScale(c.records, c.start, c.today, kW, kH, c.offsets, c.bmrDay);
    EXPECT_EQ(s.StartDay, c.start);
    EXPECT_EQ(s.EndDay, c.endDay) << FormatDate(s.EndDay, "yyyy/MM/dd");
    EXPECT_EQ(s.DayCount, c.dayCount);
    EXPECT_EQ(s.WeightRange, c.weightRange);
    EXPECT_EQ(s.ExerciseRows, c.exerciseRows);
    EXPECT_EQ(s.MinBodyFat, c.minBodyFat);
    EXPECT_EQ(s.RowCount, c.rowCount);
    EXPECT_EQ(s.WeightLabelBase, c.weightLabelBase);
    // The fixed margins give LeftX 40 and BaseY 480 - 40 = 440.
    EXPECT_DOUBLE_EQ(s.LeftX, 40);
    EXPECT_DOUBLE_EQ(s.BaseY, kH - 40);
    // Rows share the height left after 48 pixels of margin: 432 / 25 = 17.28 for a 25-row case.
    EXPECT_DOUBLE_EQ(s.RowHeight, (kH - 48.0) / c.rowCount);
    // Days share the width left after 96 pixels: 544 / 30 ≈ 18.13 for the 30-day minimum.
    EXPECT_DOUBLE_EQ(s.DayWidth, (kW - 96.0) / c.dayCount);
    EXPECT_DOUBLE_EQ(s.EnergyZeroY, c.energyZeroY);
}

namespace {

const OleDate kJan5 = DateFromYmd(2024, 1, 5);

// Sets exercise on the last record only, so the exercise maximum comes from that day.
std::vector<WeightGraphRecord> withExercise(std::vector<WeightGraphRecord> r, float kcal)
{
    r.back().Exercise = kcal;
    return r;
}

// Rebuilds the first records through `rec` so fat and lean mass are recomputed, keeping day,
// weight and StartsRun but zeroing intake and exercise; `fat` must not be longer than `r`.
std::vector<WeightGraphRecord> withBodyFat(std::vector<WeightGraphRecord> r, std::initializer_list<float> fat)
{
    std::size_t i = 0;
    for (float f : fat) {
        r[i] = rec(r[i].Day, r[i].Weight, 0, 0, f, r[i].StartsRun);
        ++i;
    }
    return r;
}

// Two runs, January 1 to 3 and March 14 to 15, each starting a run, with about two months between
// them.
std::vector<WeightGraphRecord> gapOfMonths()
{
    auto r = days(DateFromYmd(2024, 1, 1), {60, 60.5f, 61});
    auto later = days(DateFromYmd(2024, 3, 14), {59, 58.8f});
    r.insert(r.end(), later.begin(), later.end());
    return r;
}

std::vector<WeightGraphRecord> tenYears()
{
    std::vector<WeightGraphRecord> r;
    // Weight falls 0.002 kg a day, intake stays at 1800 and exercise cycles 0 to 399 kcal.
    for (int i = 0; i < 3657; ++i) r.push_back(rec(DateFromYmd(2014, 1, 1) + i, 80.0f - i / 500.0f, 1800, i % 400));
    r.front().StartsRun = true;
    return r;
}

weight::WeightGraphOffsets extraRowsAndEnergy()
{
    weight::WeightGraphOffsets o;
    // ExtraRows 3 raises the row count from 25 in the OneDay case to 28 with the same single
    // record.
    o.ExtraRows = 3;
    o.Energy = 2;
    return o;
}

}  // namespace

// Each case is run through Computes, named by its `name` field.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeightGraphScaleTable,
    ::testing::Values(
        // One weighed day: the 30-day minimum; 5 + 2 + 6 + 11.53 = 24.53 rows -> 25.
        ScaleCase{"OneDay", kJan5, kJan5, days(kJan5, {60}), {}, kBmrDay, kJan5 + 30, 30, 6, 2, 5, 25, 48, 164},
        // Weights falling from 70 to 65: range 7, the largest is the first.
        ScaleCase{"FallingWeights", DateFromYmd(2024, 3, 1), DateFromYmd(2024, 3, 6),
                  days(DateFromYmd(2024, 3, 1), {70, 69, 68, 67, 66, 65}), {}, kBmrDay, DateFromYmd(2024, 3, 31), 30,
                  7, 2, 5, 26, 53, 158},
        // A start 10 days ago still shows 30 days.
        ScaleCase{"StartTenDaysAgo", kJan5 - 10, kJan5, days(kJan5 - 10, {61, 61.5f}), {}, kBmrDay, kJan5 + 20, 30, 6,
                  2, 5, 25, 49, 164},
        // Two months without records: the graph runs to the end of the month.
        ScaleCase{"GapOfMonths", DateFromYmd(2024, 1, 1), DateFromYmd(2024, 3, 15), gapOfMonths(), {}, kBmrDay,
                  DateFromYmd(2024, 4, 1), 91, 6, 2, 5, 25, 46, 164},
        // Ten years of days from 80 kg down to 72.7 kg, exercise up to 399 kcal: 3 exercise rows.
        ScaleCase{"TenYears", DateFromYmd(2014, 1, 1), kJan5, tenYears(), {}, kBmrDay, DateFromYmd(2024, 2, 1), 3683,
                  9, 3, 5, 29, 59, 142},
        // 20 kg apart and 1500 kcal of exercise: both at their upper limits.
        ScaleCase{"UpperLimits", kJan5 - 1, kJan5, withExercise(days(kJan5 - 1, {60, 80}), 1500), {}, kBmrDay,
                  kJan5 + 29, 30, 12, 7, 5, 36, 43, 116},
        // "Ofst6" adds rows, "Ofst2" lowers the energy scale by whole rows.
        ScaleCase{"ExtraRowsAndEnergyOffset", kJan5, kJan5, days(kJan5, {60}), extraRowsAndEnergy(), kBmrDay,
                  kJan5 + 30, 30, 6, 2, 5, 28, 48, 224},
        // 24.5 rows go to the even 24.
        ScaleCase{"HalfRowToEven", kJan5, kJan5, days(kJan5, {60}), {}, 1150, kJan5 + 30, 30, 6, 2, 5, 24, 48, 152},
        // Body fat 17.5 % rounds to 18; 4.2 % is lifted to 5.
        ScaleCase{"BodyFatRounded", kJan5 - 1, kJan5, withBodyFat(days(kJan5 - 1, {60, 60}), {17.5f, 19}), {}, kBmrDay,
                  kJan5 + 29, 30, 6, 2, 18, 25, 48, 164},
        ScaleCase{"BodyFatAtLeastFive", kJan5, kJan5, withBodyFat(days(kJan5, {60}), {4.2f}), {}, kBmrDay, kJan5 + 30,
                  30, 6, 2, 5, 25, 48, 164},
        // No records: nothing to scale but sizes that still divide.
        ScaleCase{"NoRecords", kJan5, kJan5, {}, {}, kBmrDay, kJan5 + 30, 30, 6, 2, 5, 25, 987, 164}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeightGraphScale, NegativeExtraRowsNeverLeaveLessThanOneRow)
{
    weight::WeightGraphOffsets o;
    o.ExtraRows = -100;
    // ExtraRows of -100 would push the row count below zero; the scale must still give one row.
    const WeightGraphScale s = weight::ComputeWeightGraphScale(days(kJan5, {60}), kJan5, kJan5, kW, kH, o, kBmrDay);
    EXPECT_EQ(s.RowCount, 1);
    // With at least one row the division 432 / RowCount stays finite.
    EXPECT_TRUE(std::isfinite(s.RowHeight));
}

// ---- Coordinates ---------------------------------------------------------

TEST(WeightGraphCoordinates, RowsAreKilogramsPercentAndKilocalories)
{
    weight::WeightGraphOffsets o;
    // These offsets stand for the settings Ofst1 (weight) and Ofst4 (body fat), plus the drawn
    // intake lift EnergyOffset.
    o.Weight = 3;
    o.BodyFat = -2;
    o.EnergyOffset = 1;
    auto records = withBodyFat(days(kJan5 - 2, {62, 61.4f, 61}), {25, 24.6f, 24});
    const WeightGraphScale s = weight::ComputeWeightGraphScale(records, kJan5 - 2, kJan5, kW, kH, o, kBmrDay);

    // The weight label of row i is WeightLabelBase + "Ofst1" + i, and that weight lies on row i.
    for (int i = 0; i <= s.RowCount; ++i) EXPECT_NEAR(s.WeightY(s.WeightLabelBase + 3 + i), s.RowY(i), 1e-9);
    // Body fat: row i is MinBodyFat + "Ofst4" + i.
    EXPECT_EQ(s.MinBodyFat, 24);
    // MinBodyFat 24 plus the offset -2 plus row 5 gives 27 %, which must lie on row 5.
    EXPECT_NEAR(s.BodyFatY(24 - 2 + 5), s.RowY(5), 1e-9);
    // Energy: 200 kcal a row from EnergyZeroY; the drawn intake is raised by EnergyOffset rows.
    EXPECT_NEAR(s.EnergyY(1000), s.EnergyZeroY - 5 * s.RowHeight, 1e-9);
    // The hit-test position of intake ignores EnergyOffset, while the drawn position below is one
    // row higher because EnergyOffset is 1.
    EXPECT_NEAR(s.IntakeHitY(1000), s.EnergyY(1000), 1e-9);
    EXPECT_NEAR(s.IntakeY(1000), s.EnergyY(1000) - s.RowHeight, 1e-9);
    // Exercise: 100 kcal a row from the base line.
    EXPECT_NEAR(s.ExerciseY(250), s.BaseY - 2.5 * s.RowHeight, 1e-9);
    // Columns: a day's centre lies half a column right of its left edge.
    EXPECT_NEAR(s.DayLeft(kJan5), 40 + 2 * s.DayWidth, 1e-9);
    EXPECT_NEAR(s.DayCentre(kJan5), 40 + 2.5 * s.DayWidth, 1e-9);
}

TEST(WeightGraphCoordinates, LeanMassDrawnNearTheWeightAndHitTestedByItsOwnOffset)
{
    weight::WeightGraphOffsets o;
    // Weight is Ofst1 and LeanMassHit the separate offset used only when hit testing lean mass.
    o.Weight = 1;
    o.LeanMassHit = 4;
    auto records = withBodyFat(days(kJan5, {70}), {20});  // fat 12.6 kg, lean 57.4 kg
    const WeightGraphScale s = weight::ComputeWeightGraphScale(records, kJan5, kJan5, kW, kH, o, kBmrDay);
    EXPECT_FLOAT_EQ(records[0].LeanMass, 57.4f);
    EXPECT_EQ(s.LeanShift, 10);  // whole part of 70 - 57.4 is 12, minus 2
    // Drawn lean mass uses the weight offset 1 and is raised by LeanShift rows to sit near the
    // weight line.
    EXPECT_NEAR(s.LeanMassY(57.4), s.BaseY - (57.4 - s.WeightLabelBase - 1 + 10) * s.RowHeight, 1e-6);
    // The hit position uses LeanMassHit 4 in place of the weight offset and its own shift instead
    // of LeanShift.
    EXPECT_NEAR(s.LeanMassHitY(57.4), s.BaseY - (57.4 - s.WeightLabelBase - 4 + 5) * s.RowHeight, 1e-6);
}

TEST(WeightGraphCoordinates, DayAtXIsTheColumnUnderThePointer)
{
    // No records are needed; only the 30-day column layout from kJan5 matters.
    const WeightGraphScale s = weight::ComputeWeightGraphScale({}, kJan5, kJan5, kW, kH, {}, kBmrDay);
    struct {
        double columns;
        int day;
    } cases[] = {{0, 0}, {2.4, 2}, {2.5, 2}, {3.5, 3}, {2.99, 2}, {3, 3}, {-0.6, -1}, {29.9, 29}};
    for (auto c : cases)
        EXPECT_EQ(weight::DayAtX(s, s.LeftX + c.columns * s.DayWidth), kJan5 + c.day) << c.columns;
}

// ---- Hit tests and tooltips ------------------------------------------------

TEST(WeightGraphHitTest, FirstSeriesWithinTwentyFourPixels)
{
    // Weight, intake, lean mass and body fat far apart from each other.
    auto records = days(kJan5 - 3, {60, 0, 61, 62});
    // Day index 2 gets intake 1800 and 30 % body fat, so weight, intake, lean mass and body fat
    // all have a position on that day.
    records[2] = rec(kJan5 - 1, 61, 1800, 0, 30);
    const WeightGraphScale s = weight::ComputeWeightGraphScale(records, kJan5 - 3, kJan5, kW, kH, {}, kBmrDay);
    const WeightGraphRecord& r = records[2];
    const double x = s.DayCentre(r.Day);

    EXPECT_EQ(weight::HitTestSeries(records, s, kJan5, x, s.WeightY(61)), weight::kSeriesWeight);
    // 23.9 pixels below the weight still hits it, so the hit distance is under 24 pixels.
    EXPECT_EQ(weight::HitTestSeries(records, s, kJan5, x, s.WeightY(61) + 23.9), weight::kSeriesWeight);
    EXPECT_EQ(weight::HitTestSeries(records, s, kJan5, x, s.IntakeHitY(1800) - 10), weight::kSeriesIntake);
    EXPECT_EQ(weight::HitTestSeries(records, s, kJan5, x, s.LeanMassHitY(r.LeanMass)), weight::kSeriesLeanMass);
    EXPECT_EQ(weight::HitTestSeries(records, s, kJan5, x, s.BodyFatY(30) + 5), weight::kSeriesBodyFat);
    // Exactly 24 pixels away is no hit when nothing else is near.
    const double away = s.BodyFatY(30) + 24;
    // These guards make sure the 24-pixel point is not within reach of weight or lean mass, so a
    // miss proves the limit is exclusive.
    ASSERT_GT(std::fabs(away - s.WeightY(61)), 24);
    ASSERT_GT(std::fabs(away - s.LeanMassHitY(r.LeanMass)), 24);
    EXPECT_EQ(weight::HitTestSeries(records, s, kJan5, x, away), weight::kSeriesNone);
    // A day after today, and a day without record.
    EXPECT_EQ(weight::HitTestSeries(records, s, kJan5, s.DayCentre(kJan5 + 1), s.WeightY(61)), weight::kSeriesNone);
    EXPECT_EQ(weight::HitTestSeries(records, s, kJan5, s.DayCentre(kJan5 - 5), s.WeightY(61)), weight::kSeriesNone);
}

TEST(WeightGraphHitTest, TooltipOfTheNearestSeries)
{
    auto records = days(kJan5 - 1, {65.24f});
    records.push_back(rec(kJan5, 64.96f, 1834.5f, 0, 21.25f));
    const WeightGraphScale s = weight::ComputeWeightGraphScale(records, kJan5 - 1, kJan5, kW, kH, {}, kBmrDay);
    const double x = s.DayCentre(kJan5);
    // 200 pixels below the weight only body fat is nearest; 21.25 is shown with one decimal and a
    // % sign.
    EXPECT_EQ(weight::SeriesTooltip(records, s, kJan5, x, s.WeightY(64.96) + 200), "2024/01/05 21.3%");
    // Weight is shown with one decimal and "Kg": 64.96 becomes 65.0.
    EXPECT_EQ(weight::SeriesTooltip(records, s, kJan5, x, s.WeightY(64.96) - 3), "2024/01/05 65.0Kg");
    // Intake is shown as a whole number with "Kcal": 1834.5 becomes 1835.
    EXPECT_EQ(weight::SeriesTooltip(records, s, kJan5, x, s.IntakeHitY(1834.5) - 1000), "2024/01/05 1835Kcal");
    EXPECT_EQ(weight::SeriesTooltip(records, s, kJan5, s.DayCentre(kJan5 - 1), s.WeightY(65.24)),
              "2024/01/04 65.2Kg");
    // A column after today gives an empty tooltip whatever the height.
    EXPECT_EQ(weight::SeriesTooltip(records, s, kJan5, s.DayCentre(kJan5 + 1), 100), "");
}

TEST(WeightGraphHitTest, EqualDistancesGoToTheLowerSeries)
{
    auto records = days(kJan5, {60});
    const WeightGraphScale s = weight::ComputeWeightGraphScale(records, kJan5, kJan5, kW, kH, {}, kBmrDay);
    // Without intake, body fat and lean mass, the intake lies on EnergyZeroY;
    // a mouse halfway between it and the weight is equally near both.
    const double y = (s.WeightY(60) + s.IntakeHitY(0)) / 2;
    // Both guards keep body fat and lean mass farther away, so the tie is only between weight and
    // intake.
    ASSERT_GT(std::fabs(s.BodyFatY(0) - y), std::fabs(s.WeightY(60) - y));
    ASSERT_GT(std::fabs(s.LeanMassHitY(0) - y), std::fabs(s.WeightY(60) - y));
    // NearestSeries is called directly so the chosen Series can be read on a tie.
    EXPECT_EQ(weight::NearestSeries(records, s, kJan5, s.DayCentre(kJan5), y).Series, weight::kSeriesWeight);
}

// ---- Gathering -------------------------------------------------------------

TEST(GatherWeightGraph, ReadsHeadLinesAndBreaksRunsAtGapsAndUnweighedDays)
{
    GraphFolder f;
    const OleDate d = DateFromYmd(2024, 1, 1);
    // Only the first day carries exercise and body fat, so derived masses can be checked on it
    // alone.
    f.day(d, "60.5", "1800", "120", "22.0");
    f.day(d + 1, "60.2");
    // A "0.0" weight still yields a record; it starts a run of its own in the expected flags.
    f.day(d + 2, "0.0");  // not weighed: a gap in the weight line
    f.day(d + 3, "60.1");
    // The file exists but its head line is empty, so the day gives no record and, as the flags
    // show, the run is not broken.
    f.put(FormatDate(d + 4, "yyyymmdd") + ".txt", "\r\n[Meal]\r\n");  // empty head line: no record
    f.day(d + 5, "59.9");
    f.day(d + 7, "59.8");  // a day missing in between
    // Files whose names are not a valid date are ignored, even with readable head lines.
    f.put("notes.txt", headLine("99", "9999", "0", "0") + "\r\n");
    f.put("20240230.txt", headLine("99", "9999", "0", "0") + "\r\n");  // no such day
    // An upper-case extension is still read; this file becomes the seventh record, on d + 9.
    f.put("20240110.TXT", headLine("59.5", "1700", "0", "0") + "\r\n");
    // The day before `d` lies outside the requested range and is left out.
    f.day(DateFromYmd(2023, 12, 31), "61");  // before the start day

    // The end day January 10 is inclusive, as the d + 9 record shows.
    const auto r = weight::GatherWeightGraphRecords(f.data, d, DateFromYmd(2024, 1, 10));
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0].Day, d);
    EXPECT_FLOAT_EQ(r[0].Weight, 60.5f);
    EXPECT_FLOAT_EQ(r[0].EnergyIntake, 1800);
    EXPECT_FLOAT_EQ(r[0].Exercise, 120);
    EXPECT_FLOAT_EQ(r[0].BodyFat, 22);
    EXPECT_FLOAT_EQ(r[0].FatMass, 60.5f * 22 / 100 * 0.9f);
    EXPECT_FLOAT_EQ(r[0].LeanMass, 60.5f - r[0].FatMass);
    EXPECT_EQ(r[1].LeanMass, 0);  // no body fat, no lean mass

    // Runs start at d, at the unweighed d + 2, and after the missing days d + 6 and d + 8.
    const bool starts[] = {true, false, true, false, false, true, true};
    const OleDate dayOf[] = {d, d + 1, d + 2, d + 3, d + 5, d + 7, d + 9};
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].Day, dayOf[i]) << i;
        EXPECT_EQ(r[i].StartsRun, starts[i]) << i;
    }
}

TEST(GatherWeightGraph, TodayWithoutWeightStaysInTheRun)
{
    GraphFolder f;
    const OleDate d = DateFromYmd(2024, 1, 4);
    f.day(d, "60");
    // An empty weight field for the last day in range.
    f.day(d + 1, "");
    const auto r = weight::GatherWeightGraphRecords(f.data, d, d + 1);
    ASSERT_EQ(r.size(), 2u);
    // When that day is the end of the range it stays in the run; with a later end day it starts a
    // new run.
    EXPECT_FALSE(r[1].StartsRun);
    EXPECT_TRUE(weight::GatherWeightGraphRecords(f.data, d, d + 2)[1].StartsRun);
}

TEST(GatherWeightGraph, BadBytesAndSectionLinesNeverCrash)
{
    GraphFolder f;
    // Bytes that are not valid text in the first field do not stop the weight field from being
    // parsed.
    f.put("20240101.txt", std::string("\x82\xA0\xFF,61.5,\x81") + "\r\n");
    // A file starting with a section line has no head line and gives no record.
    f.put("20240102.txt", "[Meal]\r\n,,,\r\n");
    f.put("20240103.txt", "");
    // Missing trailing fields read as 0, so body fat is 0 here.
    f.put("20240104.txt", "0,60.0,1900");  // no line end, fewer fields
    const auto r = weight::GatherWeightGraphRecords(f.data, DateFromYmd(2024, 1, 1), DateFromYmd(2024, 1, 4));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_FLOAT_EQ(r[0].Weight, 61.5f);
    EXPECT_FLOAT_EQ(r[1].Weight, 60);
    EXPECT_FLOAT_EQ(r[1].EnergyIntake, 1900);
    EXPECT_EQ(r[1].BodyFat, 0);
}

TEST(GatherWeightGraph, FixesTheStartDayAndStoresIt)
{
    GraphFolder f;
    f.day(DateFromYmd(2023, 4, 1), "60");
    f.day(DateFromYmd(2023, 4, 2), "59");
    // No "Wstart" is stored yet, so the start day comes from the earliest day file and is written
    // back.
    const auto data = weight::GatherWeightGraph(f.settings, f.data, DateFromYmd(2023, 4, 2));
    EXPECT_EQ(data.StartDay, DateFromYmd(2023, 4, 1));
    EXPECT_EQ(f.settings.GetSysText("Wstart"), "2023/04/01");
    EXPECT_EQ(data.Records.size(), 2u);

    // A stored start day is used as it stands, leaving only the April 2 record.
    f.settings.PutSys("Wstart", "2023/04/02");
    EXPECT_EQ(weight::GatherWeightGraph(f.settings, f.data, DateFromYmd(2023, 4, 2)).Records.size(), 1u);
}

TEST(GatherWeightGraph, NoDayFilesGiveNoRecords)
{
    GraphFolder f;
    EXPECT_TRUE(weight::GatherWeightGraph(f.settings, f.data, kJan5).Records.empty());
    // A data folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(weight::GatherWeightGraphRecords(f.tmp / "missing", kJan5, kJan5).empty());
}

TEST(WeightGraphOffsets, ReadAsWholeRowsAndTextCountsZero)
{
    GraphFolder f;
    // Ofst1 maps to Weight, Ofst2 to Energy, Ofst3 to LeanMassHit, Ofst4 to BodyFat and Ofst6 to
    // ExtraRows.
    f.settings.PutSys("Ofst1", "3");
    f.settings.PutSys("Ofst2", "-2");
    f.settings.PutSys("Ofst3", "abc");
    f.settings.PutSys("Ofst4", "2.5");
    f.settings.PutSys("Ofst6", "1e30");
    const auto o = weight::ReadWeightGraphOffsets(f.settings);
    EXPECT_EQ(o.Weight, 3);
    EXPECT_EQ(o.Energy, -2);
    EXPECT_EQ(o.LeanMassHit, 0);
    EXPECT_EQ(o.BodyFat, 2);
    // A huge value is capped at 10000 rows rather than overflowing an int.
    EXPECT_EQ(o.ExtraRows, 10000);
    // EnergyOffset has no setting here and stays 0.
    EXPECT_EQ(o.EnergyOffset, 0);
}

// ---- Drawing ---------------------------------------------------------------

namespace {

using Kind = CanvasCall::Kind;
constexpr Rgb kBlue = RgbOf(0, 0, 255);
constexpr Rgb kMagenta = RgbOf(255, 0, 255);

// Builds a drawing plan for `today`; `dinner` decides whether today's intake counts as complete.
weight::WeightGraphPlan planOn(OleDate today, bool dinner = false)
{
    weight::WeightGraphPlan p;
    p.Today = today;
    p.Body = {160, 40, 0};
    p.BmrDay = kBmrDay;
    p.EnergyBandUpper = 1326;
    p.EnergyBandLower = 1038;
    p.ShownDayHasDinner = dinner;
    return p;
}

// Tolerance for comparing recorded coordinates with scale results.
bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Lines of the colour that start at x1 and end at (x2, y2); any y2 when it is NaN.
int linesBetween(const RecordingCanvas& c, Rgb colour, double x1, double x2, double y2 = std::nan(""))
{
    int n = 0;
    for (const CanvasCall& l : c.Of(Kind::Line))
        if (l.colour == colour && near(l.x1, x1) && near(l.x2, x2) && (std::isnan(y2) || near(l.y2, y2))) ++n;
    return n;
}

}  // namespace

TEST(DrawWeightGraph, NoRecordsDrawOnlyTheWhiteSurface)
{
    RecordingCanvas c(kW, kH);
    // With no records the surface is cleared to white and nothing else is drawn.
    weight::DrawWeightGraph(c, {kJan5, {}}, {}, planOn(kJan5));
    ASSERT_EQ(c.calls().size(), 1u);
    EXPECT_EQ(c.calls()[0].kind, Kind::Clear);
    EXPECT_EQ(c.calls()[0].colour, kRgbWhite);
}

TEST(DrawWeightGraph, AnUnweighedDayIsAGapNotAZero)
{
    const OleDate d = kJan5 - 4;
    weight::WeightGraphData data{d, days(d, {60, 60.4f, 0, 60.2f, 60})};
    // These flags match what gathering sets for an unweighed day, so the weight line must break
    // around it.
    data.Records[2].StartsRun = true;
    data.Records[3].StartsRun = true;  // a day after an unweighed one starts a run when gathered
    RecordingCanvas c(kW, kH);
    const WeightGraphScale s = weight::DrawWeightGraph(c, data, {}, planOn(kJan5));

    auto x = [&](int i) { return s.DayCentre(d + i); };
    EXPECT_EQ(linesBetween(c, kBlue, x(0), x(1)), 1);
    EXPECT_EQ(linesBetween(c, kBlue, x(3), x(4)), 1);
    EXPECT_EQ(linesBetween(c, kBlue, x(1), x(2)), 0);
    EXPECT_EQ(linesBetween(c, kBlue, x(2), x(3)), 0);
    // The unweighed day must not be plotted as a line down to 0 kg.
    for (const CanvasCall& l : c.Of(Kind::Line))
        EXPECT_FALSE(l.colour == kBlue && near(l.y2, s.WeightY(0))) << "a line down to 0 kg";
}

TEST(DrawWeightGraph, ALoneWeighedDayIsADot)
{
    weight::WeightGraphData data{kJan5, days(kJan5, {60})};
    RecordingCanvas c(kW, kH);
    const WeightGraphScale s = weight::DrawWeightGraph(c, data, {}, planOn(kJan5));
    bool found = false;
    for (const CanvasCall& dot : c.Of(Kind::Dot))
        found = found || (dot.colour == kBlue && near(dot.x1, s.DayCentre(kJan5)) && near(dot.y1, s.WeightY(60)));
    EXPECT_TRUE(found);
}

TEST(DrawWeightGraph, TodaysIntakeOnlyOnceDinnerIsOnTheSheet)
{
    const OleDate d = kJan5 - 2;
    weight::WeightGraphData data{d, days(d, {60, 60, 60})};
    for (auto& r : data.Records) r.EnergyIntake = 1600;
    auto intakeTo = [&](const RecordingCanvas& c, const WeightGraphScale& s, Rgb colour) {
        // Matches the intake line that ends on today's column at the drawn 1600 kcal height.
        return linesBetween(c, colour, s.DayCentre(kJan5 - 1), s.DayCentre(kJan5), s.IntakeY(1600));
    };

    RecordingCanvas without(kW, kH);
    const WeightGraphScale s = weight::DrawWeightGraph(without, data, {}, planOn(kJan5, false));
    EXPECT_EQ(linesBetween(without, kBlue, s.DayCentre(d), s.DayCentre(d + 1), s.IntakeY(1600)), 1)
        << "the first day of a run joins";
    // Without dinner on today's sheet no intake line reaches today in either colour.
    EXPECT_EQ(intakeTo(without, s, kBlue) + intakeTo(without, s, kMagenta), 0);

    RecordingCanvas with(kW, kH);
    weight::DrawWeightGraph(with, data, {}, planOn(kJan5, true));
    // With dinner, today's intake is joined in magenta; `s` from the first drawing is reused for
    // positions.
    EXPECT_EQ(intakeTo(with, s, kMagenta), 1);

    // On another day the last record is drawn like any other.
    RecordingCanvas later(kW, kH);
    weight::DrawWeightGraph(later, data, {}, planOn(kJan5 + 1, false));
    // When today is the next day, the last record's intake is joined in blue like any other.
    EXPECT_EQ(intakeTo(later, s, kBlue), 1);
}

TEST(DrawWeightGraph, EnergyBandOfTheDietMode)
{
    weight::WeightGraphData data{kJan5, days(kJan5, {60})};
    for (auto [upper, lower] : {std::pair{1326, 1038}, std::pair{1499, 1269}}) {
        auto plan = planOn(kJan5);
        plan.EnergyBandUpper = upper;
        plan.EnergyBandLower = lower;
        RecordingCanvas c(kW, kH);
        const WeightGraphScale s = weight::DrawWeightGraph(c, data, {}, plan);
        // The band is the first rectangle drawn, filled yellow across the plot width between the
        // upper and lower energy values.
        const CanvasCall band = c.Of(Kind::Rectangle).at(0);
        EXPECT_EQ(band.colour, kChartYellow);
        EXPECT_EQ(band.fill, Fill::Filled);
        EXPECT_NEAR(band.x1, 40, 1e-9);
        EXPECT_NEAR(band.x2, 40 + s.PlotWidth(), 1e-9);
        EXPECT_NEAR(band.y1, s.EnergyY(upper), 1e-9);
        EXPECT_NEAR(band.y2, s.EnergyY(lower), 1e-9);
    }
}

TEST(DrawWeightGraph, LabelsOfTheScales)
{
    weight::WeightGraphOffsets o;
    o.Weight = 3;
    weight::WeightGraphData data{kJan5, withBodyFat(days(kJan5, {60}), {22})};
    RecordingCanvas c(kW, kH);
    const WeightGraphScale s = weight::DrawWeightGraph(c, data, o, planOn(kJan5));
    // Weight labels from row 6 on, "Ofst1" added.
    EXPECT_EQ(c.FindText(std::to_string(s.WeightLabelBase + 3 + 5)), nullptr);
    const CanvasCall* row6 = c.FindText(std::to_string(s.WeightLabelBase + 3 + 6));
    ASSERT_NE(row6, nullptr);
    // A label sits 4 pixels above its row line.
    EXPECT_NEAR(row6->y1, s.RowY(6) - 4, 1e-9);
    EXPECT_EQ(row6->colour, kBlue);
    // Energy labels up to 2400 at size 9; exercise labels in dark green.
    const CanvasCall* e2400 = c.FindText("2400");
    ASSERT_NE(e2400, nullptr);
    EXPECT_EQ(e2400->font.size, 9);
    // 2400 kcal is 12 rows of 200 kcal above EnergyZeroY, with the label 6 pixels higher.
    EXPECT_NEAR(e2400->y1, s.EnergyZeroY - 12 * s.RowHeight - 6, 1e-9);
    ASSERT_NE(c.FindText("300"), nullptr);
    EXPECT_EQ(c.FindText("300")->colour, RgbOf(0, 128, 0));
    // Body fat from 22 %, with "%" after the eighth label (29).
    ASSERT_NE(c.FindText("29"), nullptr);
    EXPECT_NE(c.FindText("%"), nullptr);
    // The "%" sign shares the height of the 29 % label, eighth from 22 %.
    EXPECT_NEAR(c.FindText("%")->y1, c.FindText("29")->y1, 1e-9);
}

TEST(DrawWeightGraph, TimeAxisByTheNumberOfDays)
{
    auto texts = [](const RecordingCanvas& c) {
        std::vector<std::string> t;
        for (const CanvasCall& call : c.Of(Kind::Text))
            if (call.colour == kRgbBlack) t.push_back(call.text);
        return t;
    };
    // 30 days: day lines numbered by the day of the month.
    {
        RecordingCanvas c(kW, kH);
        // Start December 26 with today January 5 gives the 30-day minimum, one label per day.
        weight::DrawWeightGraph(c, {kJan5 - 10, days(kJan5 - 10, {60})}, {}, planOn(kJan5));
        const auto t = texts(c);
        ASSERT_EQ(t.size(), 30u);
        EXPECT_EQ(t.front(), "26");  // 2023-12-26
        EXPECT_EQ(t.back(), "24");   // 2024-01-24
    }
    // Two years: month numbers and the year at each January.
    {
        RecordingCanvas c(kW, kH);
        const OleDate start = DateFromYmd(2022, 3, 15);
        weight::DrawWeightGraph(c, {start, days(start, {60})}, {}, planOn(kJan5));
        const auto t = texts(c);
        // From March 15 the first month line is April, labelled "4".
        EXPECT_EQ(t.front(), "4");
        EXPECT_EQ(std::count(t.begin(), t.end(), "2023"), 1);
        EXPECT_EQ(std::count(t.begin(), t.end(), "2024"), 1);
        EXPECT_EQ(std::count(t.begin(), t.end(), "1"), 2);
        // 22 month labels plus a year label at each of the two Januaries.
        EXPECT_EQ(t.size(), 22u + 2u);  // April 2022 .. January 2024, two Januaries
    }
    // More than 1094 days: years only.
    {
        RecordingCanvas c(kW, kH);
        const OleDate start = DateFromYmd(2014, 1, 1);
        weight::DrawWeightGraph(c, {start, days(start, {60})}, {}, planOn(kJan5));
        const auto t = texts(c);
        // One label per year, 2014 to 2024.
        ASSERT_EQ(t.size(), 11u);
        EXPECT_EQ(t.front(), "2014");
        EXPECT_EQ(t.back(), "2024");
    }
}

// ---- Small rules -----------------------------------------------------------

TEST(WeightGraphRules, ZoneTextAndDietModeProfile)
{
    WeightGraphScale s;
    s.ExerciseRows = 3;
    s.WeightRange = 7;
    s.MinWeight = 64.5f;
    s.MinBodyFat = 21;
    // The text joins ExerciseRows, WeightRange, MinWeight rounded to a whole number (64.5 gives
    // 65) and MinBodyFat.
    EXPECT_EQ(weight::WtZoneText(s), "3,7,65,21");

    // The diet mode replaces the ninth field; the trailing empty tenth field is dropped.
    EXPECT_EQ(weight::ProfileWithDietMode("160,55,40,0,50,,3,0,2,", 3), "160,55,40,0,50,,3,0,3");
    // A short profile is padded with empty fields so the mode lands in field nine.
    EXPECT_EQ(weight::ProfileWithDietMode("170,60", 0), "170,60,,,,,,,0");
    EXPECT_EQ(weight::DietModeName(0), "体重維持");
    EXPECT_EQ(weight::DietModeName(5), "ふつう");
    // A negative mode still gives a name.
    EXPECT_EQ(weight::DietModeName(-1), "デトロイト");
}

TEST(WeightGraphRules, StartDayAnswers)
{
    // Month and day may be unpadded with slashes, or written as eight digits.
    EXPECT_EQ(weight::ParseStartDayAnswer("2024/2/10"), DateFromYmd(2024, 2, 10));
    EXPECT_EQ(weight::ParseStartDayAnswer("20240210"), DateFromYmd(2024, 2, 10));
    // Empty text, letters, an impossible date, a time, full-width digits and 1899/12/30 are all
    // rejected.
    for (const char* bad : {"", "abc", "2024/02/31", "12:00", "１２３", "1899/12/30"})
        EXPECT_FALSE(weight::ParseStartDayAnswer(bad).has_value()) << bad;
}

TEST(WeightGraphRules, DragMovesOffsetsByWholeRows)
{
    // 50 pixels at 16 per row is 3.125 rows, adding 3 to the offset.
    EXPECT_EQ(weight::OffsetAfterDrag(0, 3 * 16.0 + 2, 16), 3);
    EXPECT_EQ(weight::OffsetAfterDrag(2, -40, 16), 0);  // -2.5 rows to the even -2
    // A zero row height leaves the offset unchanged instead of dividing by zero.
    EXPECT_EQ(weight::OffsetAfterDrag(1, 10, 0), 1);
}
