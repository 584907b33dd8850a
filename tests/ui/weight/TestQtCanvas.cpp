/*
 * Tests that platform::QtCanvas draws each shape exactly where expected, sampling single pixels
 * with PixelAt after every call. Most tests clear a new canvas to white first, so any pixel left
 * untouched can be compared against kWhite. The drawing calls covered are rectangles, lines, dots,
 * both kinds of flood fill, text, Bézier curves and ellipses. initTestCase sets up the Japanese
 * fonts once, before the text test measures and draws kana and kanji. The last test checks that a
 * PNG save and a canvas built from a pixmap both give back the same pixels.
 */
#include <QtTest>

#include "TempFolder.h"
#include "platform/Fonts.h"
#include "platform/QtCanvas.h"

using foundation::Fill;
using foundation::LineStyle;

namespace {
// Colours are 0xRRGGBB ints, the same form PixelAt returns and the form the PNG check gets by
// masking off alpha.
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
constexpr int kRed = 0xFF0000;
constexpr int kCyan = 0xC0FFFF;
}  // namespace

// The platform canvas draws what the charts ask, pixel for pixel.
class TestQtCanvas final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::SetupJapaneseFonts(); }

    void testStartsAsButtonFaceAndClears()
    {
        platform::QtCanvas c(20, 10);
        QCOMPARE(c.Width(), 20);
        QCOMPARE(c.Height(), 10);
        QCOMPARE(c.PixelAt(19, 9), c.ButtonFace());
        c.Clear(kWhite);
        QCOMPARE(c.PixelAt(0, 0), kWhite);
        // Off the canvas PixelAt returns -1; x = 20 is one past the last column of a 20-wide
        // canvas.
        QCOMPARE(c.PixelAt(20, 0), -1);
    }

    void testFilledBoxIncludesBothCorners()
    {
        platform::QtCanvas c(20, 20);
        c.Clear(kWhite);
        // The corner (4.4, 3.6) rounds to (4, 4), so the filled box covers columns and rows 4 to
        // 12 inclusive, and 3 and 13 stay white.
        c.Rectangle(12, 12, 4.4, 3.6, kRed, Fill::Filled);  // corners in either order, rounded
        QCOMPARE(c.PixelAt(4, 4), kRed);
        QCOMPARE(c.PixelAt(12, 12), kRed);
        QCOMPARE(c.PixelAt(3, 4), kWhite);
        QCOMPARE(c.PixelAt(13, 12), kWhite);
        QCOMPARE(c.PixelAt(12, 13), kWhite);
    }

    void testOutlineBoxLeavesTheInside()
    {
        platform::QtCanvas c(20, 20);
        c.Clear(kWhite);
        c.Rectangle(2, 2, 10, 8, kBlack);
        QCOMPARE(c.PixelAt(2, 2), kBlack);
        QCOMPARE(c.PixelAt(10, 8), kBlack);
        QCOMPARE(c.PixelAt(6, 2), kBlack);
        QCOMPARE(c.PixelAt(6, 5), kWhite);
    }

    void testDottedLineHasGaps()
    {
        platform::QtCanvas c(40, 5);
        c.Clear(kWhite);
        c.Line(0, 2, 39, 2, kRed, 1, LineStyle::Dotted);
        int red = 0;
        for (int x = 0; x < 40; ++x) red += c.PixelAt(x, 2) == kRed;
        // A dotted line of 40 pixels inks about half of them; the range allows for how the dot
        // pattern falls.
        QVERIFY(red >= 15 && red <= 25);
        c.Line(0, 3, 39, 3, kRed);
        for (int x = 0; x < 39; ++x) QCOMPARE(c.PixelAt(x, 3), kRed);
    }

    void testDotSetsOnePixel()
    {
        platform::QtCanvas c(5, 5);
        c.Clear(kWhite);
        // (2.4, 1.6) rounds to the single pixel (2, 2).
        c.Dot(2.4, 1.6, kRed);
        QCOMPARE(c.PixelAt(2, 2), kRed);
        QCOMPARE(c.PixelAt(3, 2), kWhite);
        // There is no assertion here; a point outside the canvas only has to be accepted without
        // drawing.
        c.Dot(-1, 99, kRed);  // outside: nothing
    }

    void testBorderFillStaysInsideTheOutline()
    {
        platform::QtCanvas c(30, 30);
        c.Clear(kWhite);
        c.Circle(15, 15, 10, kBlack);
        // The red square is not the border colour, so the border fill paints over it; (15, 15) was
        // red before the fill.
        c.Rectangle(13, 13, 17, 17, kRed, Fill::Filled);  // not a border: filled over
        c.FloodFillBorder(15, 15, kCyan, kBlack);
        QCOMPARE(c.PixelAt(15, 15), kCyan);
        // (15, 8) is 7 from the centre, inside the circle; (15, 5) is 10 away, on the black
        // outline.
        QCOMPARE(c.PixelAt(15, 8), kCyan);
        QCOMPARE(c.PixelAt(15, 5), kBlack);
        QCOMPARE(c.PixelAt(1, 1), kWhite);
    }

    void testSurfaceFillTakesOnlyTheSeedColour()
    {
        platform::QtCanvas c(30, 30);
        c.Clear(kWhite);
        c.Rectangle(5, 5, 20, 20, kRed, Fill::Filled);
        c.Line(5, 12, 20, 12, kBlack);
        // Only red pixels joined to the seed change; the black line at y = 12 cuts the square in
        // two, so (10, 15) stays red.
        c.FloodFill(10, 8, kCyan);
        QCOMPARE(c.PixelAt(10, 8), kCyan);
        QCOMPARE(c.PixelAt(5, 5), kCyan);
        QCOMPARE(c.PixelAt(10, 15), kRed);  // beyond the black line
        QCOMPARE(c.PixelAt(1, 1), kWhite);
        c.FloodFill(-5, 3, kBlack);  // outside: nothing
        QCOMPARE(c.PixelAt(0, 0), kWhite);
    }

    void testTextMetricsAndPlacement()
    {
        platform::QtCanvas c(120, 30);
        c.Clear(kWhite);
        const foundation::CanvasFont font{foundation::kDisplayFontName, 9};
        const double width = c.TextWidth("あと90日", font);
        QVERIFY(width > 40 && width < 80);
        QVERIFY(c.TextHeight("あ", font) >= 12);
        QVERIFY(c.TextWidth("あと90日", foundation::CanvasFont{foundation::kDisplayFontName, 8}) < width);
        c.Text(10, 5, "日本", font, kBlack);
        bool inked = false, outside = false;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x) {
                if (c.PixelAt(x, y) != kBlack) continue;
                // Ink counts as placed when it lies right of x = 10 and within 16 rows below the
                // top at y = 5.
                if (x >= 10 && y >= 5 && y < 5 + 16) inked = true;
                else outside = true;
            }
        QVERIFY(inked);
        QVERIFY(!outside);
    }

    void testBezierAndEllipse()
    {
        platform::QtCanvas c(60, 60);
        c.Clear(kWhite);
        // All four control points lie on y = 50, so the curve is a straight run and its middle, x
        // = 15, is red.
        c.PolyBezier({{0, 50}, {10, 50}, {20, 50}, {30, 50}}, kRed, 2);
        QCOMPARE(c.PixelAt(15, 50), kRed);
        c.Ellipse(30, 20, 10, 5, kBlack, Fill::Filled);
        QCOMPARE(c.PixelAt(30, 20), kBlack);
        // (30, 10) is 10 above the centre, beyond the vertical radius of 5.
        QCOMPARE(c.PixelAt(30, 10), kWhite);
    }

    void testSavesAPngAndStartsFromAPixmap()
    {
        testsupport::TempFolder tmp;
        platform::QtCanvas c(8, 6);
        c.Clear(kRed);
        QVERIFY(c.SavePng(tmp / "red.png"));
        QImage image(QString::fromStdString((tmp / "red.png").string()));
        QCOMPARE(image.size(), QSize(8, 6));
        QCOMPARE(static_cast<int>(image.pixel(3, 3) & 0xFFFFFF), kRed);
        platform::QtCanvas again(c.pixmap());
        QCOMPARE(again.PixelAt(7, 5), kRed);
        // Saving into a folder that does not exist must return false.
        QVERIFY(!c.SavePng(tmp / "missing" / "red.png"));
    }
};

QTEST_MAIN(TestQtCanvas)
#include "TestQtCanvas.moc"
