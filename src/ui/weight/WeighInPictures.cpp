/*
 * Paints the weigh-in window's pictures in code. Each one is drawn with QPainter onto a
 * transparent pixmap of fixed size, so no image file is needed. Both poses of the figure come from
 * one drawing routine that differs only in the arms.
 */
#include "ui/weight/WeighInPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

QPixmap transparent(int width, int height)
{
    // A new QPixmap holds undefined pixels, so it is cleared to transparent before anything is
    // drawn.
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap lady(bool armsUp)
{
    QPixmap pixmap = transparent(48, 72);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor skin(255, 214, 170), hair(90, 50, 30), dress(240, 80, 140);
    // Arms first, so that the dress covers the shoulders.
    p.setPen(QPen(skin, 4, Qt::SolidLine, Qt::RoundCap));
    // Both arms start at the shoulders at y 30. They reach up to y 10 when raised, or down to y 46
    // when lowered.
    if (armsUp) {
        p.drawLine(QPointF(18, 30), QPointF(8, 10));
        p.drawLine(QPointF(30, 30), QPointF(40, 10));
    } else {
        p.drawLine(QPointF(18, 30), QPointF(11, 46));
        p.drawLine(QPointF(30, 30), QPointF(37, 46));
    }
    // Legs.
    p.drawLine(QPointF(20, 54), QPointF(19, 68));
    p.drawLine(QPointF(28, 54), QPointF(29, 68));
    // Dress.
    QPainterPath body;
    body.moveTo(18, 26);
    body.lineTo(30, 26);
    body.lineTo(36, 56);
    body.lineTo(12, 56);
    body.closeSubpath();
    // With the pen off, the dress is filled without an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(dress);
    p.drawPath(body);
    // Head with hair and a smile.
    p.setBrush(hair);
    // The hair circle (20 across, top at y 4) sits behind a face circle 16 across whose top is at
    // y 8. This leaves a 4-pixel band of hair above the face and 2 pixels at each side.
    p.drawEllipse(QRectF(14, 4, 20, 20));
    p.setBrush(skin);
    p.drawEllipse(QRectF(16, 8, 16, 16));
    p.setPen(QPen(Qt::black, 1.2));
    p.drawPoint(QPointF(21, 15));
    p.drawPoint(QPointF(27, 15));
    // Angles are in sixteenths of a degree, so the arc runs from 200° through 340° along the lower
    // edge, which makes a smile.
    p.drawArc(QRectF(20, 15, 8, 5), 200 * 16, 140 * 16);
    return pixmap;
}

}  // namespace

QPixmap GoPicture()
{
    QPixmap pixmap = transparent(40, 40);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 110, 0), 2));
    p.setBrush(QColor(40, 170, 60));
    p.drawEllipse(QRectF(2, 2, 36, 36));
    QFont font(QStringLiteral("Sans Serif"));
    // A pixel size keeps the text the same size in the 40-pixel circle on any screen resolution.
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 40, 40), Qt::AlignCenter, QStringLiteral("Go"));
    return pixmap;
}

QPixmap LadyArmsUp() { return lady(true); }

QPixmap LadyArmsDown() { return lady(false); }

QPixmap SizeWEPicture()
{
    QPixmap pixmap = transparent(32, 16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(4, 8), QPointF(28, 8));
    p.setBrush(Qt::black);
    // The arrowheads' points sit at x 1 and x 31, covering the line's ends at x 4 and x 28.
    p.drawPolygon(QPolygonF({QPointF(1, 8), QPointF(8, 3), QPointF(8, 13)}));
    p.drawPolygon(QPolygonF({QPointF(31, 8), QPointF(24, 3), QPointF(24, 13)}));
    return pixmap;
}

}  // namespace ui
