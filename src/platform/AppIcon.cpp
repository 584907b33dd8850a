/*
 * Draws the program icon in code at any pixel size and bundles several sizes into one QIcon.
 * DrawAppIcon paints on a 256-unit grid scaled to the requested size and switches to a larger,
 * bolder layout without chopsticks below 32 pixels. AppIcon calls it once for each theme size.
 */
#include "platform/AppIcon.h"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace platform {

QImage DrawAppIcon(int size)
{
    // A zero or negative size becomes 1, so the image is never empty and the scale factor below is
    // never zero.
    size = std::max(1, size);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The image starts fully transparent, so the corners outside the rounded tile stay
    // see-through.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 256 x 256 design grid.
    p.scale(size / 256.0, size / 256.0);

    // The tile fills more of the square at small sizes, where a margin costs
    // whole pixels.
    const qreal margin = size <= 24 ? 4 : 16;
    // At size 16 the margin is 4, so the tile spans 4 to 252 on the grid, about 0.25 to 15.75
    // pixels.
    const QRectF tile(margin, margin, 256 - 2 * margin, 256 - 2 * margin);
    QLinearGradient green(tile.topLeft(), tile.bottomLeft());
    green.setColorAt(0, QColor(0x9b, 0xdc, 0x6e));
    green.setColorAt(1, QColor(0x3f, 0x9e, 0x4a));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawRoundedRect(tile, 48, 48);

    // From 32 pixels up, the plate shrinks and moves left and down to leave room for the
    // chopsticks. Below that, it is centred and larger.
    const QPointF centre = size >= 32 ? QPointF(112, 136) : QPointF(128, 128);
    const qreal plate = size >= 32 ? 86 : 100;
    p.setBrush(QColor(0x2e, 0x6e, 0x33, 90));  // the plate's shadow
    // The shadow is the same ellipse shifted 8 units down and drawn first, so only its lower edge
    // shows beneath the plate.
    p.drawEllipse(centre + QPointF(0, 8), plate, plate);
    p.setBrush(Qt::white);
    // Pens are twice as wide at small sizes so outlines keep some width after scaling. For
    // example, 8 units at 16 pixels is half a pixel.
    p.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), size >= 32 ? 4 : 8));
    p.drawEllipse(centre, plate, plate);

    // Breakfast, lunch and dinner as three pieces of the plate.
    const qreal inner = plate * 0.72;
    const QRectF pie(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    const QColor meals[] = {QColor(0xff, 0xc1, 0x2e), QColor(0x6c, 0xc2, 0x4a), QColor(0xe8, 0x4a, 0x3c)};
    p.setPen(QPen(Qt::white, size >= 32 ? 8 : 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(meals[i]);
        // Angles are in sixteenths of a degree. Piece i starts at 90, -30 or -150 degrees and
        // sweeps 120 degrees clockwise, so the three pieces close the circle back at the top.
        p.drawPie(pie, (90 - 120 * i) * 16, -120 * 16);
    }

    if (size >= 32) {
        p.setPen(QPen(QColor(0x8b, 0x4a, 0x1f), 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(208, 50), QPointF(212, 220));
        p.drawLine(QPointF(228, 52), QPointF(224, 220));
    }
    return image;
}

QIcon AppIcon()
{
    QIcon icon;
    // Each size is drawn on its own rather than scaled from one image, so QIcon has an exact
    // pixmap for every listed size.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(DrawAppIcon(size)));
    return icon;
}

}  // namespace platform
