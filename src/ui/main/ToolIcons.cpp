/*
 * Draws the eight tool-bar pictures with QPainter on a transparent canvas at the screen's density.
 * ToolIcon picks the drawing by index, and each helper paints in 32-unit coordinates with a shared
 * dark ink.
 */
#include "ui/main/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "platform/SharpPixmap.h"

namespace ui {
namespace {

const QColor kInk(0x33, 0x33, 0x33);

void weighIn(QPainter& p)
{
    // A bathroom scale with a dial.
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(0x9f, 0xd8, 0xf5));
    p.drawRoundedRect(QRectF(3, 9, 26, 20), 5, 5);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(9, 12, 14, 10));
    p.setPen(QPen(QColor(0xe0, 0x30, 0x30), 2));
    p.drawLine(QPointF(16, 19), QPointF(19, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xb3, 0x00));
    p.drawEllipse(QRectF(22, 1, 8, 8));  // the morning sun
}

void search(QPainter& p)
{
    // The thick round-capped handle is drawn first, so the filled lens covers its inner end.
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(0xd7, 0xf0, 0xff));
    p.drawEllipse(QRectF(3, 3, 18, 18));
}

void diary(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 4, 26, 24));
    p.setBrush(QColor(0xc0, 0xff, 0xc0));
    p.drawRect(QRectF(3, 4, 26, 6));
    // Two horizontal rules at y 16 and 22 and three vertical ones at x 11, 19 and 27 split the
    // page below the green band into a grid.
    for (int y = 16; y < 28; y += 6) p.drawLine(QPointF(3, y), QPointF(29, y));
    for (int x = 11; x < 29; x += 8) p.drawLine(QPointF(x, 4), QPointF(x, 28));
}

void weightGraph(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(QPointF(4, 3), QPointF(4, 28));
    p.drawLine(QPointF(4, 28), QPointF(29, 28));
    p.setPen(QPen(QColor(0, 0, 255), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF points[] = {{6, 8}, {11, 12}, {15, 10}, {20, 17}, {27, 22}};
    p.drawPolyline(points, 5);
    // A dotted red line runs on from the blue line's fourth point, (20, 17), to (28, 25).
    p.setPen(QPen(QColor(255, 0, 0), 1.5, Qt::DotLine));
    p.drawLine(QPointF(20, 17), QPointF(28, 25));
}

void exercise(QPainter& p)
{
    // A running shoe.
    QPainterPath shoe;
    shoe.moveTo(3, 24);
    shoe.lineTo(5, 13);
    shoe.lineTo(12, 14);
    shoe.cubicTo(15, 19, 22, 18, 28, 21);
    shoe.lineTo(29, 26);
    shoe.lineTo(3, 26);
    shoe.closeSubpath();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0xff, 0x70, 0x40));
    p.drawPath(shoe);
    p.setBrush(Qt::white);
    // A white strip from y 24 to 27 overlaps the shoe's base.
    p.drawRect(QRectF(3, 24, 26, 3));
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(QPointF(9, 17), QPointF(13, 16));
    p.drawLine(QPointF(10, 20), QPointF(15, 19));
}

void gadgets(QPainter& p)
{
    const QColor colours[] = {QColor(192, 255, 192), QColor(255, 255, 128), QColor(0xd7, 0xf0, 0xff), QColor(0xff, 0xd0, 0xd8)};
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        // Four 12-pixel squares on a 14-pixel pitch form a 2 x 2 grid; i = 3 lands at (17, 17).
        p.drawRoundedRect(QRectF(3 + (i % 2) * 14, 3 + (i / 2) * 14, 12, 12), 2, 2);
    }
}

void dietPlan(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0xd9, 0xa0, 0x60));
    p.drawRoundedRect(QRectF(5, 4, 22, 26), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 7, 16, 20));
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.drawRect(QRectF(11, 2, 10, 4));
    p.setPen(QPen(QColor(0, 128, 0), 1.5));
    // The rows at y 12, 17 and 22 each get a green two-stroke tick, with a dark line beside it
    // drawn afterwards.
    for (int y = 12; y < 26; y += 5) {
        p.drawLine(QPointF(10, y), QPointF(12, y + 2));
        p.drawLine(QPointF(12, y + 2), QPointF(15, y - 2));
    }
    p.setPen(QPen(kInk, 1));
    for (int y = 12; y < 26; y += 5) p.drawLine(QPointF(17, y), QPointF(22, y));
}

void options(QPainter& p)
{
    QPainterPath gear;
    const QPointF c(16, 16);
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        // Sixteen points a sixteenth of a turn apart alternate between radius 14 for a tooth and
        // 10.5 for a gap. Each point becomes two corners 0.18 radian either side, so tooth tops
        // and gap floors are flat.
        double a = i * M_PI / teeth;
        double r = (i % 2 == 0) ? 14 : 10.5;
        QPointF pt(c.x() + r * std::cos(a - 0.18), c.y() + r * std::sin(a - 0.18));
        QPointF pt2(c.x() + r * std::cos(a + 0.18), c.y() + r * std::sin(a + 0.18));
        if (i == 0) gear.moveTo(pt);
        else gear.lineTo(pt);
        gear.lineTo(pt2);
    }
    gear.closeSubpath();
    // The path's default odd-even fill leaves the inner circle as a hole.
    gear.addEllipse(c, 4.5, 4.5);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0x8a, 0x9b, 0xa8));
    p.drawPath(gear);
}

}  // namespace

QPixmap ToolIcon(int index)
{
    // Only indices 0 to 7 draw anything; index 7 reaches options through the default case.
    if (index < 0 || index > 7) return {};
    // Drawn at the screen's density, so that it stays sharp at 200 %.
    const qreal ratio = platform::PictureRatio();
    // At a ratio of 2 the pixmap holds 64 x 64 pixels but paints as 32 x 32 units.
    QPixmap pixmap(QSize(32, 32) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0: weighIn(p); break;
    case 1: search(p); break;
    case 2: diary(p); break;
    case 3: weightGraph(p); break;
    case 4: exercise(p); break;
    case 5: gadgets(p); break;
    case 6: dietPlan(p); break;
    default: options(p); break;
    }
    return pixmap;
}

}  // namespace ui
