/*
 * Draws each gadget kind on a 252 by 180 QtCanvas from a GadgetContext gathered out of a temporary
 * program folder, saves it as PNG and reloads it as a QImage. Tests then check the colour at a
 * chosen point or count the pixels of one colour inside a box. The Fixture writes day files for
 * the history charts and fills today's record with three foods and matching day totals. init and
 * cleanup make a new Fixture for every test, so a test may change the day or the context without
 * touching the others.
 */
#include <QImage>
#include <QtTest>
#include <map>

#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "gadgets/Gadget.h"
#include "meals/DayRecordFile.h"
#include "platform/Fonts.h"
#include "platform/QtCanvas.h"
#include "platform/QtText.h"

using foundation::DateFromYmd;
using foundation::OleDate;
using foundation::Rgb;
using namespace gadgets;

namespace {

constexpr int kWidth = 252;  // histories: 9 px per day from x = 24
// Picture::count covers the whole kWidth by kHeight area by default, so every full-picture count
// depends on both sizes.
constexpr int kHeight = 180;
const OleDate kToday = DateFromYmd(2024, 5, 20);

// When NEMLO_TEST_PICTURES names a folder, the pictures are kept there to be looked at.
void keep(const std::filesystem::path& png)
{
    const QByteArray folder = qgetenv("NEMLO_TEST_PICTURES");
    if (folder.isEmpty()) return;
    std::error_code ec;
    // Copy errors go into ec and are ignored, so a bad keep folder never fails a test.
    std::filesystem::copy_file(png, std::filesystem::path(folder.toStdString()) / png.filename(),
                               std::filesystem::copy_options::overwrite_existing, ec);
}

meals::FoodSlot food(const char* name, float kcal, float protein, float fat, float carb, float fibre)
{
    meals::FoodSlot s;
    s.FoodName = name;
    s.Group = 9;
    s.Amount = "1";
    s.Nutrients[catalogue::kEnergy] = kcal;
    s.Nutrients[catalogue::kProtein] = protein;
    s.Nutrients[catalogue::kFat] = fat;
    s.Nutrients[catalogue::kCarbohydrate] = carb;
    s.Nutrients[catalogue::kFibre] = fibre;
    // Calcium and vitamin C are the same for every food; only the first five nutrients change
    // between foods.
    s.Nutrients[catalogue::kCalcium] = 120;
    s.Nutrients[catalogue::kVitaminC] = 30;
    return s;
}

// The fixture day: a profile, thirteen recorded days before today (one of
// them missing) and today's three meals.
struct Fixture {
    testsupport::TempFolder program;
    foundation::Settings settings{program / "Nemlo.ini"};
    meals::DayRecord day;
    nutrition::ProfileState profile;

    Fixture()
    {
        const auto data = program / "data";
        std::filesystem::create_directories(data);
        settings.PutSys("Profile", "160,55,40,0,50,,3,0,2,");
        nutrition::LoadProfile(profile, settings);
        // i runs over fourteen days ending today; skipping -6 leaves thirteen files, and the
        // missing day is the gap the history test looks for.
        for (int i = -13; i <= 0; ++i) {
            if (i == -6) continue;
            std::vector<std::string> f(27);
            f[1] = "56.0";
            // Field 3 goes up by one each day, from 42 thirteen days ago to 55 today.
            f[3] = std::to_string(55 + i);
            f[4] = "45";
            f[5] = "200";
            // 300 only where i is a multiple of three (0, -3, -9 and -12, since -6 is skipped);
            // other days get 0.
            f[12] = i % 3 == 0 ? "300" : "0";
            f[13] = "06:30";
            f[14] = "15";
            f[15] = "9.0";
            f[16] = "2200";
            f[17] = "280";
            f[18] = "1600";
            std::string head;
            // The 27 fields are joined with commas and written as the first line, followed by a
            // bare "[Meal]" line.
            for (size_t k = 0; k < f.size(); ++k) head += (k ? "," : "") + f[k];
            QVERIFY(foundation::WriteTextLines(data / meals::DayFileName(kToday + i), {head, "[Meal]"}));
        }
        day.Slots[0] = food("ごはん", 420, 8, 5, 80, 1);
        day.Slots[16] = food("定食", 650, 30, 22, 80, 4);
        day.Slots[32] = food("焼き魚", 420, 28, 18, 20, 2);
        // Adds up only occupied slots, so DayTotals agrees with the foods: energy is 420 + 650 +
        // 420 = 1490.
        for (const meals::FoodSlot& s : day.Slots)
            if (!s.IsFree())
                for (size_t n = 0; n < catalogue::kNutrientCount; ++n) day.DayTotals[n] += s.Nutrients[n];
        day.DayWeight = 56;
    }

    GadgetContext context()
    {
        // The context is gathered for kToday at 0.8 of the day.
        return GatherGadgetContext({program / "data", kToday, kToday + 0.8, day, profile, settings});
    }
};

struct Picture {
    QImage image;
    int at(double x, double y) const
    {
        // Rounds the coordinates so tests can pass computed doubles, and masks off alpha so the
        // result compares with Rgb values.
        return static_cast<int>(image.pixel(qRound(x), qRound(y)) & 0xFFFFFF);
    }
    // How many pixels of the colour lie in the box.
    int count(Rgb colour, int x1 = 0, int y1 = 0, int x2 = kWidth - 1, int y2 = kHeight - 1) const
    {
        // Both box corners are included.
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (static_cast<int>(image.pixel(x, y) & 0xFFFFFF) == colour) ++n;
        return n;
    }
};

}  // namespace

class TestGadgetPictures final : public QObject {
    Q_OBJECT

private:
    Fixture* m_fixture = nullptr;

    Picture draw(int kind, const GadgetContext& context, const std::string& suffix = {})
    {
        platform::QtCanvas canvas(kWidth, kHeight);
        // The odd background shows any pixel DrawGadget did not paint, so the all-white checks for
        // kGlycogen and the unknown kind prove the whole area was filled.
        canvas.Clear(0x123456);
        DrawGadget(canvas, kind, context);
        const std::filesystem::path png = m_fixture->program / ("gadget-" + std::to_string(kind) + suffix + ".png");
        // If saving fails the Picture has a null image.
        if (!canvas.SavePng(png)) return {};
        keep(png);
        // Reloads the saved file, so the checks see exactly what the PNG holds.
        return {QImage(platform::ToQt(png))};
    }

private Q_SLOTS:
    void initTestCase() { platform::SetupJapaneseFonts(); }
    // A fresh Fixture per test undoes changes such as the cleared day in the empty radar test.
    void init() { m_fixture = new Fixture; }
    void cleanup()
    {
        delete m_fixture;
        m_fixture = nullptr;
    }

    void testRadarIsTintedInsideItsPolygon()
    {
        const Picture p = draw(kRadarChart, m_fixture->context());
        QCOMPARE(p.image.size(), QSize(kWidth, kHeight));
        // Near the centre, between the first two spokes (which are drawn over the tint).
        const double cx = kWidth / 2.1, cy = kHeight / 2.0;
        QCOMPARE(p.at(cx + 2, cy - 8), kChartCyan);
        QVERIFY(p.count(kChartCyan) > 200);
        // The corners lie outside the outer ring: white.
        QCOMPARE(p.at(2, kHeight - 3), foundation::kRgbWhite);
        QVERIFY(p.count(0) > 100);  // outline and labels
    }

    void testRadarWithNothingEatenIsTiny()
    {
        m_fixture->day = meals::DayRecord();
        m_fixture->day.DayTotals[catalogue::kEnergy] = 5;  // above 1 kcal, nothing else
        GadgetContext c = m_fixture->context();
        // Energy is 5 kcal against a target of 0, so the polygon keeps its smallest radius.
        c.Charts.Intake[nutrition::kIntakeEnergy].Target = 0;
        const Picture p = draw(kRadarChart, c, "-empty");
        // The fill stays inside the polygon of radius 2.
        QVERIFY(p.count(kChartCyan) <= 25);
        // No tint may appear from the top down to row round(90) - 6 = 84.
        QVERIFY(p.count(kChartCyan, 0, 0, kWidth - 1, qRound(kHeight / 2.0) - 6) == 0);
    }

    void testCalorieDistributionBars()
    {
        const GadgetContext c = m_fixture->context();
        const Picture p = draw(kCalorieDistribution, c);
        // b = round(180 / 7.5) = 24, so breakfast's target bar is probed at y 32 and what it had
        // at y 46, both at x 38.
        const double b = std::round(kHeight / 7.5);
        QCOMPARE(p.at(38, b + 4 + 4), foundation::RgbOf(255, 255, 0));        // breakfast's target
        QCOMPARE(p.at(38, b + 4 + 14 + 4), foundation::RgbOf(255, 128, 80));  // what it had
        QVERIFY(p.count(foundation::RgbOf(255, 0, 0)) > 10);                  // the red numbers and outlines
    }

    void testCarbCountGrid()
    {
        const Picture p = draw(kCarbCount, m_fixture->context());
        QVERIFY(p.count(foundation::RgbOf(200, 200, 200)) > 50);
        // c = round(164 / 6.5) = round(25.2) = 25, so the probe is at (38, 33).
        const double c = std::round((kHeight - 16) / 6.5);
        QCOMPARE(p.at(38, c + 4 + 4), foundation::RgbOf(255, 255, 0));
    }

    void testGlycogenAndBloodSugarDrawThroughTheirHooks()
    {
        GadgetContext c = m_fixture->context();
        // Without a hook set, kGlycogen is expected to leave all 252 x 180 = 45360 pixels white.
        QCOMPARE(draw(kGlycogen, c).count(foundation::kRgbWhite), kWidth * kHeight);
        // The hook's line runs from x 10 to x 100, so at least 90 red pixels mark that the hook
        // was called.
        c.DrawBloodSugar = [](foundation::Canvas& canvas) { canvas.Line(10, 10, 100, 10, 0xFF0000); };
        QVERIFY(draw(kBloodSugar, c).count(0xFF0000) >= 90);
    }

    void testStarsAndBadge()
    {
        GadgetContext c = m_fixture->context();
        c.Charts.AdviceScore = 3;
        const Picture p = draw(kStarChart, c);
        // The probe is at (120, 97.2), rounded to (120, 97).
        QCOMPARE(p.at(kWidth / 2.1, kHeight * 0.54), kChartCyan);
        // With a score of 3 the badge box at x 16 to 38, y 2 to 11 has red at (17, 10); with 2 it
        // has none.
        QCOMPARE(p.at(16 + 1, 2 + 8), foundation::RgbOf(255, 0, 0));
        QVERIFY(p.count(foundation::kRgbWhite, 16, 2, 38, 11) > 0);  // "成功"
        c.Charts.AdviceScore = 2;
        QCOMPARE(draw(kStarChart, c, "-2").count(foundation::RgbOf(255, 0, 0), 16, 2, 38, 11), 0);
    }

    void testDayReviewZoneAndStars()
    {
        const GadgetContext c = m_fixture->context();
        const Picture p = draw(kDayReview, c);
        // h = 180 / 6.5 ≈ 27.7 and z = 164, so the probe is at (190, 58), between two bars.
        const double h = kHeight / 6.5, z = kWidth - 88.0;
        QCOMPARE(p.at(72 + 0.6 * z + 0.12 * z, 2 * h + 3), foundation::kChartGreen);  // between two bars
        const int stars = DayReviewStars(c.Charts);
        // Star-coloured pixels must appear in the top strip exactly when DayReviewStars is above
        // zero.
        QCOMPARE(p.count(foundation::RgbOf(255, 160, 80), 48, 0, 48 + 16 * 4, 20) > 0, stars > 0);
    }

    void testWeightForecast()
    {
        const Picture p = draw(kWeightForecast, m_fixture->context());
        QVERIFY(p.count(foundation::RgbOf(0, 0, 255)) > 10);  // the recorded weights
        QVERIFY(p.count(foundation::kChartYellow) > 100);     // the target band
    }

    void testHistories_data()
    {
        QTest::addColumn<int>("kind");
        // One data row for each history kind from kProteinHistory to kSaltHistory, named by
        // GadgetName.
        for (int kind = kProteinHistory; kind <= kSaltHistory; ++kind)
            QTest::newRow(std::string(GadgetName(kind)).c_str()) << kind;
    }
    void testHistories()
    {
        QFETCH(int, kind);
        const GadgetContext c = m_fixture->context();
        const Picture p = draw(kind, c);
        const HistoryFrame f = HistoryFrameOf(kind, kWidth, kHeight, kToday);
        // The series: blue between two days in a row, none across the missing
        // day (water joins by place, so it bridges the gap).
        const int blue = foundation::RgbOf(0, 0, 255);
        QVERIFY(p.count(blue) > 20);
        // The column of the missing day; the box reaches one pixel to each side and stops just
        // above the baseline Y0.
        const int gap = qRound(f.XOf(kToday - 6));
        QCOMPARE(p.count(blue, gap - 1, 0, gap + 1, qRound(f.Y0) - 1) > 0, kind == kWaterHistory);
        // The dotted red target.
        QVERIFY(p.count(foundation::RgbOf(255, 0, 0), qRound(f.X0), 0, qRound(f.Right()), qRound(f.Y0)) > 20);
        // The title in black at the top.
        QVERIFY(p.count(0, qRound(f.X0), 0, kWidth - 1, 14) > 10);
        // Salt has a green area just above the baseline at the left edge.
        if (kind == kSaltHistory) QCOMPARE(p.at(f.X0 + 3, f.Y0 - 2), foundation::kChartGreen);
        if (kind == kCarbHistory) QVERIFY(p.count(foundation::RgbOf(0, 160, 0)) > 10);
    }

    void testUnknownKindLeavesItWhite()
    {
        // Kind 16 is not drawn, so the whole canvas stays white.
        QCOMPARE(draw(16, m_fixture->context()).count(foundation::kRgbWhite), kWidth * kHeight);
    }
};

QTEST_MAIN(TestGadgetPictures)
#include "TestGadgetPictures.moc"
