#include <QImage>
#include <QtTest>

#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "meals/DayRecordFile.h"
#include "platform/Fonts.h"
#include "platform/QtCanvas.h"
#include "platform/QtText.h"
#include "weight/WeightForecast.h"

using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;

void putDay(const std::filesystem::path& folder, OleDate day, const std::string& weight)
{
    QVERIFY(foundation::WriteTextLines(folder / meals::DayFileName(day),
                                       {"0," + weight + ",1800,,,,,,,,,,0,07:00,,,,,,,,-,,-,-,-,300", "[Meal]"}));
}

QPoint pixelOf(double x, double y) { return QPoint(qRound(x), qRound(y)); }

// When NEMLO_TEST_PICTURES names a folder, the pictures are kept there to be looked at.
void keep(const std::filesystem::path& png)
{
    const QByteArray folder = qgetenv("NEMLO_TEST_PICTURES");
    if (folder.isEmpty()) return;
    std::error_code ec;
    std::filesystem::copy_file(png, std::filesystem::path(folder.toStdString()) / png.filename(),
                               std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace

class TestWeightForecastPicture final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::SetupJapaneseFonts(); }

    void testForecastPicture()
    {
        testsupport::TempFolder tmp;
        const std::filesystem::path data = tmp / "data";
        std::filesystem::create_directory(data);
        // Nine weighed days, then one without weight that breaks the line.
        const float weights[] = {69.8f, 69.6f, 69.7f, 69.3f, 69.1f, 0, 68.9f, 68.6f, 68.4f};
        for (int i = 0; i < 9; ++i)
            putDay(data, DateFromYmd(2024, 5, i + 1), weights[i] == 0 ? "" : std::to_string(weights[i]));

        weight::ForecastValues values;
        values.BodyWeight = 70;
        values.TargetWeight = 65;
        values.DayWeight = 68.4f;
        values.EnergyTargetValue = 1600;
        values.TotalConsumption = 2000;
        const OleDate today = DateFromYmd(2024, 5, 10);

        platform::QtCanvas canvas(kWidth, kHeight);
        weight::DrawWeightForecast(canvas, data, today, values);
        const std::filesystem::path png = tmp / "forecast.png";
        QVERIFY(canvas.SavePng(png));
        keep(png);

        QImage saved(platform::ToQt(png));
        QCOMPARE(saved.size(), QSize(kWidth, kHeight));
        auto colour = [&](QPoint p) { return static_cast<int>(saved.pixel(p) & 0xFFFFFF); };

        weight::ForecastChart chart = weight::GatherForecastChart(data, today, values);
        weight::ForecastScale s = weight::ComputeForecastScale(chart.Points, values, chart.Period, kWidth, kHeight);
        QCOMPARE(s.Bottom, 65);
        QCOMPARE(s.Rows, 7);  // 69.8 kg: 72 − 65

        // Outside the plot: the button face.
        QCOMPARE(colour(QPoint(kWidth - 2, kHeight - 2)), canvas.ButtonFace());
        // Between the rows 70 and 71 kg, above the band: the white plot.
        QCOMPARE(colour(pixelOf(s.X0 + 4, s.YOf(70.5))), 0xFFFFFF);
        // The top row's grid line.
        QCOMPARE(colour(pixelOf(s.X0 + 4, s.YOf(71))), canvas.ButtonShadow());
        // The band from 70 kg down to the target, left of the first weighed day.
        QCOMPARE(colour(pixelOf(s.X0 + 4, s.YOf(66.5))), foundation::kChartYellow);
        // The first weighed day and the last one before the gap, in blue.
        QCOMPARE(colour(pixelOf(s.XOf(DateFromYmd(2024, 5, 1)), s.YOf(69.8))), 0x0000FF);
        QCOMPARE(colour(pixelOf(s.XOf(DateFromYmd(2024, 5, 5)), s.YOf(69.1))), 0x0000FF);
        // The plus at the end of the forecast: 90 days on, at 65 kg.
        const QPoint end = pixelOf(s.XOf(today + 90), s.YOf(65));
        QCOMPARE(colour(end), 0xFF0000);
        QCOMPARE(colour(end + QPoint(-3, 0)), 0xFF0000);
        QCOMPARE(colour(end + QPoint(0, 2)), 0xFF0000);
        // The count of days is written in black somewhere in the top strip.
        bool black = false;
        for (int y = 0; y < 16 && !black; ++y)
            for (int x = kWidth / 3; x < 2 * kWidth / 3 && !black; ++x)
                black = colour(QPoint(x, y)) == 0;
        QVERIFY(black);
    }

    void testGreatSuccessPicture()
    {
        testsupport::TempFolder tmp;
        weight::ForecastValues values;
        values.BodyWeight = 60;
        values.TargetWeight = 60;
        values.EnergyTargetValue = 1600;
        values.TotalConsumption = 2000;
        const OleDate today = DateFromYmd(2024, 5, 10);

        platform::QtCanvas canvas(kWidth, kHeight);
        weight::DrawWeightForecast(canvas, tmp.path(), today, values);
        const std::filesystem::path png = tmp / "success.png";
        QVERIFY(canvas.SavePng(png));
        keep(png);

        weight::ForecastChart chart = weight::GatherForecastChart(tmp.path(), today, values);
        weight::ForecastScale s = weight::ComputeForecastScale(chart.Points, values, chart.Period, kWidth, kHeight);
        QCOMPARE(canvas.PixelAt(qRound(s.XOf(today)), qRound(s.YOf(60))), 0xFF0000);
        // "大成功" in red at the top.
        bool red = false;
        for (int y = 0; y < 16 && !red; ++y)
            for (int x = kWidth / 2 - 16; x < kWidth / 2 + 40 && !red; ++x)
                red = canvas.PixelAt(x, y) == 0xFF0000;
        QVERIFY(red);
    }
};

QTEST_MAIN(TestWeightForecastPicture)
#include "TestWeightForecastPicture.moc"
