// Pictures at 200 % scaling: the whole program runs with QT_SCALE_FACTOR=2
// here, as on a high-density screen.

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QtTest>

#include "MainWindowFixture.h"
#include "platform/AppIcon.h"
#include "platform/SharpPixmap.h"
#include "ui/main/FoodPictures.h"
#include "ui/main/ToolIcons.h"

namespace {

// A 32 x 32 picture whose every pixel differs from its neighbours, so any
// smoothing shows up as colours that are not in it.
QImage pixelArt()
{
    // Format_ARGB32 so pixel() returns full ARGB values that compare exactly.
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) image.setPixel(x, y, qRgb((x * 97) % 256, (y * 61) % 256, ((x + y) % 2) * 255));
    return image;
}

// Whether every factor x factor block of `device` holds exactly the source pixel.
QString blockMismatch(const QImage& device, const QImage& source, int factor, QPoint origin = {})
{
    // Returns a description of the first mismatch, or an empty string when every block matches;
    // origin shifts where the blocks start on the device image.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const QPoint at = origin + QPoint(x * factor + dx, y * factor + dy);
                    if (device.pixel(at) != source.pixel(x, y))
                        return QStringLiteral("device pixel (%1,%2) is %3, source pixel (%4,%5) is %6")
                            .arg(at.x())
                            .arg(at.y())
                            .arg(device.pixel(at), 8, 16)
                            .arg(x)
                            .arg(y)
                            .arg(source.pixel(x, y), 8, 16);
                }
    return {};
}

// Looks at 2 x 2 blocks from even positions and returns true at the first block holding more than
// one colour; with an odd width or height the last column or row is not looked at.
bool hasFineDetail(const QImage& image)
{
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p) return true;
        }
    return false;
}

}  // namespace

class TestHighDpi final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The ratio of 2 follows from QT_SCALE_FACTOR being set in main before the application starts.
    void screensReportTwiceTheDensity() { QCOMPARE(platform::PictureRatio(), 2.0); }

    void pixelArtBecomesSharpBlocks()
    {
        const QImage source = pixelArt();
        // 32 x 32 logical pixels at ratio 2 give 64 x 64 device pixels, each source pixel a 2 x 2
        // block.
        const QPixmap sharp = platform::SharpPixmap(source, {32, 32}, 2);
        QCOMPARE(sharp.size(), QSize(64, 64));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        QCOMPARE(sharp.deviceIndependentSize(), QSizeF(32, 32));
        const QString mismatch = blockMismatch(sharp.toImage().convertToFormat(QImage::Format_ARGB32), source, 2);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void labelShowsThePictureWithoutBlur()
    {
        const QImage source = pixelArt();
        QLabel label;
        label.setFixedSize(32, 32);
        label.setContentsMargins(0, 0, 0, 0);
        label.setPixmap(platform::SharpPixmap(source, {32, 32}, platform::PictureRatio()));
        // The label's grab is taken at ratio 2, so a 32 x 32 label gives 64 x 64 pixels; with zero
        // margins the picture starts at the origin.
        const QImage shown = label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.size(), QSize(64, 64));
        const QString mismatch = blockMismatch(shown, source, 2);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void otherSizesAndRatios()
    {
        // 150 %: whole blocks first, then one smoothing step down to 48 pixels.
        const QPixmap oneAndHalf = platform::SharpPixmap(pixelArt(), {32, 32}, 1.5);
        QCOMPARE(oneAndHalf.size(), QSize(48, 48));
        QCOMPARE(oneAndHalf.devicePixelRatio(), 1.5);
        // A larger icon is brought down to the slot's size.
        const QPixmap large = platform::SharpPixmap(QImage(64, 64, QImage::Format_ARGB32), {32, 32}, 1);
        QCOMPARE(large.size(), QSize(32, 32));
        // A null image gives a null pixmap.
        QVERIFY(platform::SharpPixmap(QImage(), {32, 32}, 2).isNull());
    }

    void paletteAndSlotsShowFoodIconsAsSharpBlocks()
    {
        testsupport::MainWindowFixture f;
        const QImage source = QImage(QStringLiteral(NEMLO_SHIP_DIR "/Ico/外食/ざるそば.ico"), "ICO")
                                  .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(source.size(), QSize(32, 32));
        // On a white ground, as the palette shows it.
        QImage onWhite(source.size(), QImage::Format_ARGB32);
        onWhite.fill(Qt::white);
        QPainter(&onWhite).drawImage(0, 0, source);

        // A day file with the food in slot 0, group 14, so the slot shows its icon after loading.
        testsupport::WriteDay(f.data(), testsupport::Today(), 6, 60, {{0, meals::FoodSlot{"ざるそば", 14, "1", {}}}});
        f.load();
        const QPixmap slot = f.pic(0)->pixmap();
        QCOMPARE(slot.deviceIndependentSize(), QSizeF(32, 32));
        const QString slotMismatch = blockMismatch(slot.toImage().convertToFormat(QImage::Format_ARGB32), source, 2);
        QVERIFY2(slotMismatch.isEmpty(), qPrintable(slotMismatch));

        QLabel* cell = nullptr;
        for (int c = 0; c < 48 && !cell; ++c)
            if (f.lbln(c)->text() == QStringLiteral("ざるそ")) cell = f.img(c);  // captions are cut to six bytes
        QVERIFY2(cell, "ざるそば is not in the palette");
        QCOMPARE(cell->pixmap().size(), QSize(64, 64));
        QCOMPARE(cell->pixmap().devicePixelRatio(), 2.0);

        // The cell is rendered onto white at ratio 2, so transparent parts match the onWhite
        // reference.
        QImage shown(cell->size() * 2, QImage::Format_ARGB32);
        shown.setDevicePixelRatio(2);
        shown.fill(Qt::white);
        cell->render(&shown);
        const QString mismatch = blockMismatch(shown, onWhite, 2);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void drawnPicturesUseTheFullDensity()
    {
        // The tool icons and the drag arrow are drawn at 64 x 64 device pixels:
        // some 2 x 2 block holds more than one colour, which an enlarged
        // 32 x 32 drawing never does.
        for (int i = 0; i < 8; ++i) {
            const QPixmap tool = ui::ToolIcon(i);
            QCOMPARE(tool.size(), QSize(64, 64));
            QCOMPARE(tool.deviceIndependentSize(), QSizeF(32, 32));
            QVERIFY2(hasFineDetail(tool.toImage()), qPrintable(QStringLiteral("tool icon %1").arg(i)));
        }
        QCOMPARE(ui::ArrowPicture().size(), QSize(64, 64));
        QVERIFY(hasFineDetail(ui::ArrowPicture().toImage()));
    }

    void programIconIsDrawnAtEverySize()
    {
        for (int size : {16, 32, 64, 256}) {
            const QImage icon = platform::DrawAppIcon(size);
            QCOMPARE(icon.size(), QSize(size, size));
            QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);  // the corner outside the rounded tile
            // The centre lies on the tile and must be fully opaque.
            QVERIFY(icon.pixelColor(size / 2, size / 2).alpha() == 255);
        }
        QVERIFY(!platform::AppIcon().availableSizes().isEmpty());
        // The largest size offered by the application icon is 256 x 256.
        QCOMPARE(platform::AppIcon().availableSizes().last(), QSize(256, 256));
    }
};

int main(int argc, char* argv[])
{
    // Set before QApplication is built, because Qt reads the scale factor at start-up; without it
    // PictureRatio would not be 2.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestHighDpi.moc"
