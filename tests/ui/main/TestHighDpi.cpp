// Pictures at 200 % scaling: the whole program runs with QT_SCALE_FACTOR=2
// here, as on a high-density screen.

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QtTest>

#include "platform/AppIcon.h"
#include "platform/SharpPixmap.h"

namespace {

// A 32 x 32 picture whose every pixel differs from its neighbours, so any
// smoothing shows up as colours that are not in it.
QImage pixelArt()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) image.setPixel(x, y, qRgb((x * 97) % 256, (y * 61) % 256, ((x + y) % 2) * 255));
    return image;
}

// Whether every factor x factor block of `device` holds exactly the source pixel.
QString blockMismatch(const QImage& device, const QImage& source, int factor, QPoint origin = {})
{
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

}  // namespace

class TestHighDpi final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void screensReportTwiceTheDensity() { QCOMPARE(platform::PictureRatio(), 2.0); }

    void pixelArtBecomesSharpBlocks()
    {
        const QImage source = pixelArt();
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
        QVERIFY(platform::SharpPixmap(QImage(), {32, 32}, 2).isNull());
    }

    void programIconIsDrawnAtEverySize()
    {
        for (int size : {16, 32, 64, 256}) {
            const QImage icon = platform::DrawAppIcon(size);
            QCOMPARE(icon.size(), QSize(size, size));
            QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);  // the corner outside the rounded tile
            QVERIFY(icon.pixelColor(size / 2, size / 2).alpha() == 255);
        }
        QVERIFY(!platform::AppIcon().availableSizes().isEmpty());
        QCOMPARE(platform::AppIcon().availableSizes().last(), QSize(256, 256));
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestHighDpi.moc"
