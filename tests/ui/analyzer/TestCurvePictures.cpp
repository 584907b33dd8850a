#include <QImage>
#include <QtTest>

#include "TempFolder.h"
#include "analyzer/BloodSugarGraph.h"
#include "analyzer/GlycogenGraph.h"
#include "platform/Fonts.h"
#include "platform/QtCanvas.h"
#include "platform/QtText.h"

using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

OleDate at(int hour, int minute) { return DateFromYmd(2024, 5, 10) + foundation::TimeFromHms(hour, minute); }

meals::AnalyzerPoint point(OleDate t, float netCarbs, float exw = 0)
{
    meals::AnalyzerPoint p;
    p.Time = t;
    p.NetCarbs = netCarbs;
    p.Exw = exw;
    return p;
}

constexpr foundation::Rgb kRed = 0xFF0000;
constexpr foundation::Rgb kYellow = 0xFFFF00;
constexpr foundation::Rgb kMagenta = 0xFF00FF;
constexpr foundation::Rgb kTail = 0xFF8080;

// True when the colour is at (x, y) or one of its eight neighbours: lines
// land on whole pixels by rounding.
bool near(const platform::QtCanvas& canvas, double x, double y, foundation::Rgb colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (canvas.PixelAt(qRound(x) + dx, qRound(y) + dy) == colour) return true;
    return false;
}

// When NEMLO_TEST_PICTURES names a folder, the pictures are kept there to be looked at.
void keep(const std::filesystem::path& png)
{
    const QByteArray folder = qgetenv("NEMLO_TEST_PICTURES");
    if (folder.isEmpty()) return;
    std::error_code ec;
    std::filesystem::copy_file(png, std::filesystem::path(folder.toStdString()) / png.filename(),
                               std::filesystem::copy_options::overwrite_existing, ec);
}

// A day woken at 06:40 without a record the day before: breakfast at 07:30
// (40 g net carbohydrate), lunch at 12:15 (60 g), a walk at 15:00, dinner at
// 19:00 (70 g).
meals::DayRecord threeMeals()
{
    meals::DayRecord day;
    day.WakeTime = at(6, 40);
    day.Points = {point(at(6, 40), 0), point(at(7, 30), 40), point(at(12, 15), 60), point(at(15, 0), 0, 200),
                  point(at(19, 0), 70)};
    return day;
}

}  // namespace

class TestCurvePictures final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::SetupJapaneseFonts(); }

    void testGlycogenPicture()
    {
        testsupport::TempFolder tmp;
        meals::DayRecord day = threeMeals();
        platform::QtCanvas canvas(320, 140);
        analyzer::DrawGlycogenGraph(canvas, day, {analyzer::kGlycogenWithoutYesterday, at(21, 0)});
        const std::filesystem::path png = tmp / "glycogen.png";
        QVERIFY(canvas.SavePng(png));
        keep(png);
        QCOMPARE(QImage(platform::ToQt(png)).size(), QSize(320, 140));

        // 48 drained six times is 18 at 06:00; 13.5 at breakfast, up to 53.5; 25
        // at lunch, up to 85; 44.5 at dinner, up to 100 (not 114.5).
        const analyzer::GlycogenScale s = analyzer::ComputeGlycogenScale(day.WakeTime, 320, 140);
        QCOMPARE(s.Unit, 1.0);
        QVERIFY(near(canvas, s.X0, s.YOf(18), kMagenta));
        QVERIFY(near(canvas, s.XOf(at(7, 30)), s.YOf(30), kRed));
        QVERIFY(near(canvas, s.XOf(at(12, 15)), s.YOf(55), kRed));
        QCOMPARE(canvas.PixelAt(qRound(s.XOf(at(12, 15))), qRound(s.YOf(88))), 0xFFFFFF);  // above 85: nothing
        QVERIFY(near(canvas, s.XOf(at(19, 0)), s.YOf(99), kRed));
        // Between lunch and dinner the store drains along a straight line.
        QVERIFY(near(canvas, s.XOf(at(15, 37)) + 0.5, s.YOf((85 + 44.5) / 2), kRed));
        // Bars of the meals' carbohydrate; none for the walk.
        QCOMPARE(canvas.PixelAt(qRound(s.XOf(at(12, 15))) - 2, qRound(s.YOf(50))), kYellow);
        QCOMPARE(canvas.PixelAt(qRound(s.XOf(at(19, 0))) - 2, qRound(s.YOf(65))), kYellow);
        QCOMPARE(canvas.PixelAt(qRound(s.XOf(at(15, 0))), qRound(s.YOf(15))), foundation::kChartGreen);
        QCOMPARE(canvas.PixelAt(qRound(s.XOf(at(15, 0))), qRound(s.YOf(45))), 0xFFFFFF);
        // The tail after dinner: 94 at 20:00, drawn solid before 21:00.
        QVERIFY(near(canvas, s.XOf(at(20, 0)), s.YOf(94), kTail));
        QCOMPARE(day.GlycogenCarry, std::int16_t(70));
    }

    void testBloodSugarPicture()
    {
        testsupport::TempFolder tmp;
        meals::DayRecord day = threeMeals();
        meals::FoodSlot& rice = day.Slots[16];
        rice.FoodName = "ごはん";
        rice.Group = 9;
        rice.Amount = "1";
        rice.Nutrients[catalogue::kCarbohydrate] = 61.5f;
        rice.Nutrients[catalogue::kFibre] = 1.5f;
        testsupport::TempFolder program;
        const analyzer::GlycemicClasses classes(std::vector<std::string>{"ゴハン", "アメ", "ソバ", "牛乳"});
        const catalogue::FoodGroups groups(program / "Ico");

        platform::QtCanvas canvas(240, 142);
        analyzer::DrawBloodSugarGraph(canvas, day, 1, classes, groups);
        const std::filesystem::path png = tmp / "bloodsugar.png";
        QVERIFY(canvas.SavePng(png));
        keep(png);

        // Rice alone: 60 g of class 0 peak at 306 after 40 minutes and are gone
        // after 80; the curve passes through 153 (drawn at half) after an hour.
        const analyzer::BloodSugarScale s = analyzer::ComputeBloodSugarScale(canvas);
        QVERIFY(near(canvas, s.XOf(0), s.Y0, kRed));
        QVERIFY(near(canvas, s.XOf(60), s.YOfValue(153), kRed));
        QVERIFY(near(canvas, s.XOf(240), s.Y0, kRed));
        QVERIFY(!near(canvas, s.XOf(200), s.YOfValue(306), kRed));
        // The band up to 100 and the white above it.
        QCOMPARE(canvas.PixelAt(qRound(s.XOf(200)), qRound(s.YOfGrid(50)) - 2), foundation::kChartGreen);
        QCOMPARE(canvas.PixelAt(qRound(s.XOf(200)), qRound(s.YOfGrid(220))), 0xFFFFFF);

        // Breakfast holds nothing: the frame without a curve.
        platform::QtCanvas empty(240, 142);
        analyzer::DrawBloodSugarGraph(empty, day, 0, classes, groups);
        for (int x = 0; x < 240; ++x)
            for (int y = 20; y < 142; ++y) QVERIFY(empty.PixelAt(x, y) != kRed);
    }
};

QTEST_MAIN(TestCurvePictures)
#include "TestCurvePictures.moc"
