#include <QtTest>

#include <cmath>

#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Numbers.h"
#include "foundation/Settings.h"
#include "meals/DayRecordFile.h"
#include "nutrition/Profile.h"
#include "platform/Fonts.h"
#include "platform/QtCanvas.h"
#include "weight/ForecastInput.h"
#include "weight/WeightForecast.h"
#include "weight/WeightGraph.h"

using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

constexpr int kBlue = 0x0000FF;
constexpr int kMagenta = 0xFF00FF;
constexpr int kRed = 0xFF0000;

// Sixty days from 1 March 2024 to 29 April (today): no files from 10 to 14
// March, no weight on 20 March and 4 April, body fat only in April, some
// exercise every third day.
struct SixtyDays {
    testsupport::TempFolder tmp;
    std::filesystem::path data = tmp / "data";
    foundation::Settings settings{tmp / "Nemlo.ini"};
    const OleDate first = DateFromYmd(2024, 3, 1);
    const OleDate today = DateFromYmd(2024, 4, 29);

    static bool missing(int i) { return i >= 9 && i <= 13; }
    static bool unweighed(int i) { return i == 19 || i == 34; }
    static float weightOf(int i) { return unweighed(i) ? 0 : 64.0f - i * 0.05f + (i % 3) * 0.2f; }

    SixtyDays()
    {
        std::filesystem::create_directory(data);
        for (int i = 0; i < 60; ++i) {
            if (missing(i)) continue;
            const float kg = weightOf(i);
            const std::string fat = i >= 31 ? foundation::NumberText(24.0 - i * 0.02) : "0.0";
            const std::string head = "0," + foundation::NumberText(kg) + "," + std::to_string(1300 + (i % 5) * 100) +
                                     ",60,40,200,500,7,600,0.9,1.1,90," + std::to_string(i % 3 == 0 ? 240 : 0) +
                                     ",06:30,15,8.5,2000,250,1500,0.0," + fat + ",-,100,-,-,-,320";
            QVERIFY(foundation::WriteFileAtomically(data / meals::DayFileName(first + i), head + "\r\n[Meal]\r\n"));
        }
    }
};

// When NEMLO_TEST_PICTURES names a folder, the pictures are kept there to be looked at.
void keep(const platform::QtCanvas& canvas, const char* name)
{
    const QByteArray folder = qgetenv("NEMLO_TEST_PICTURES");
    if (!folder.isEmpty()) QVERIFY(canvas.SavePng(std::filesystem::path(folder.toStdString()) / name));
}

bool anyInColumn(const platform::QtCanvas& c, int x, int top, int bottom, int colour)
{
    for (int y = std::min(top, bottom); y <= std::max(top, bottom); ++y)
        if (c.PixelAt(x, y) == colour) return true;
    return false;
}

}  // namespace

class TestWeightGraphPicture final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::SetupJapaneseFonts(); }

    void testWeightGraphPicture_data()
    {
        QTest::addColumn<bool>("dinner");
        QTest::newRow("today without dinner") << false;
        QTest::newRow("today with dinner") << true;
    }

    void testWeightGraphPicture()
    {
        QFETCH(bool, dinner);
        SixtyDays f;
        weight::WeightGraphData data = weight::GatherWeightGraph(f.settings, f.data, f.today);
        QCOMPARE(data.StartDay, f.first);
        QCOMPARE(data.Records.size(), std::size_t(55));

        weight::WeightGraphPlan plan;
        plan.Today = f.today;
        plan.Body = {160, 40, 0};
        plan.BmrDay = 1153;
        plan.EnergyBandUpper = 1326;
        plan.EnergyBandLower = 1038;
        plan.ShownDayHasDinner = dinner;

        platform::QtCanvas canvas(800, 520);
        const weight::WeightGraphScale s = weight::DrawWeightGraph(canvas, data, {}, plan);
        keep(canvas, dinner ? "weight-graph-dinner.png" : "weight-graph.png");
        QCOMPARE(s.DayCount, 61);  // 1 March to 1 May

        auto at = [](double v) { return static_cast<int>(std::lround(v)); };
        auto x = [&](int i) { return at(s.DayCentre(f.first + i)); };
        const int weightTop = at(s.WeightY(66)), weightBottom = at(s.WeightY(60));

        // Weighed days without body fat: the blue weight line passes through their points.
        for (int i : {1, 5, 17, 26})
            QVERIFY2(canvas.PixelAt(x(i), at(s.WeightY(f.weightOf(i)))) == kBlue, qPrintable(QString::number(i)));
        // Missing files and unweighed days leave the weight zone empty in their columns.
        for (int i : {11, 19, 34})
            QVERIFY2(!anyInColumn(canvas, x(i), weightTop, weightBottom, kBlue), qPrintable(QString::number(i)));
        // Exercise bars (every third day) rise in green from the base line.
        QCOMPARE(canvas.PixelAt(x(3), at(s.BaseY - s.RowHeight)), 0x00FF00);
        QVERIFY(!anyInColumn(canvas, x(4), at(s.BaseY - 2), at(s.BaseY - s.RowHeight), 0x00FF00));
        // The lean mass of a day with body fat: a red point, joined by a magenta stroke up to the weight.
        const weight::WeightGraphRecord& april = data.Records[static_cast<std::size_t>(50 - 5)];
        QCOMPARE(april.Day, f.first + 50);
        QCOMPARE(canvas.PixelAt(x(50), at(s.LeanMassY(april.LeanMass))), kRed);
        QCOMPARE(canvas.PixelAt(x(50), at((s.LeanMassY(april.LeanMass) + s.WeightY(april.Weight)) / 2)), kMagenta);
        // The energy band in yellow, left of the first day.
        QCOMPARE(canvas.PixelAt(at(s.LeftX + 2), at(s.EnergyY(1182)) + 1), foundation::kChartYellow);
        // Yesterday's intake is blue; today's only with dinner on the sheet, in magenta.
        QCOMPARE(canvas.PixelAt(x(57), at(s.IntakeY(data.Records[52].EnergyIntake))), kBlue);
        const int todayY = at(s.IntakeY(data.Records.back().EnergyIntake));
        QCOMPARE(canvas.PixelAt(x(59), todayY) == kMagenta, dinner);
        QCOMPARE(canvas.PixelAt(x(59), todayY) == kBlue, false);
    }

    void testForecastOfTheSameDays()
    {
        SixtyDays f;
        f.settings.PutSys("Profile", "160,64,40,0,58,,3,0,2,");
        f.settings.PutSys("Consumpt", "1260,400,200");
        nutrition::ProfileState state;
        const weight::ForecastValues values = weight::ForecastValuesOf(state, f.settings, f.weightOf(59));
        QVERIFY(values.EnergyTargetValue > 0);
        QVERIFY(values.TotalConsumption > values.EnergyTargetValue);

        platform::QtCanvas canvas(300, 180);
        weight::DrawWeightForecast(canvas, f.data, f.today, values);
        keep(canvas, "weight-forecast-60-days.png");

        const weight::ForecastChart chart = weight::GatherForecastChart(f.data, f.today, values);
        const weight::ForecastScale s = weight::ComputeForecastScale(chart.Points, values, chart.Period, 300, 180);
        QCOMPARE(chart.Period.Start, DateFromYmd(2024, 2, 1));
        auto at = [](double v) { return static_cast<int>(std::lround(v)); };
        // A weighed day in blue; an unweighed day leaves its column's weight zone without blue.
        QCOMPARE(canvas.PixelAt(at(s.XOf(f.first + 26)), at(s.YOf(f.weightOf(26)))), kBlue);
        // The forecast's plus at the target, red.
        const double days = weight::ForecastDays(values);
        QCOMPARE(canvas.PixelAt(at(s.XOf(f.today + std::nearbyint(days))), at(s.YOf(58))), kRed);
    }
};

QTEST_MAIN(TestWeightGraphPicture)
#include "TestWeightGraphPicture.moc"
