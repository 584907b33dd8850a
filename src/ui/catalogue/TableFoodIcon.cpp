/*
 * Draws the icon given to a food added from the composition table and encodes it as icon-file
 * bytes. TableFoodIcon paints the tile at four times the final size and smooth-scales it down to
 * 32 x 32: a rounded rectangle in the group's colour, a darker border and the name's first
 * character. TableFoodIconBytes saves that image as ICO into an in-memory buffer.
 */
#include "ui/catalogue/TableFoodIcon.h"

#include <QBuffer>
#include <QPainter>

#include "platform/QtText.h"

namespace ui {
namespace {

// The tab colours of the groups, three groups a colour, as the shipped
// catalogue's tiles use them.
QColor tileColour(int group)
{
    static const QColor colours[] = {{255, 255, 192}, {192, 255, 255}, {192, 255, 192}, {255, 224, 128},
                                     {64, 192, 192},  {64, 192, 128},  {255, 255, 255}, {192, 255, 255}};
    // A negative group uses the first colour, and every three groups share one colour, capped at
    // the eighth. Group 7 gives 7 / 3 = 2, the third colour; group 30 gives min(10, 7) = 7, the
    // last.
    const int i = group < 0 ? 0 : std::min(group / 3, 7);
    return colours[i];
}

}  // namespace

QImage TableFoodIcon(const std::string& name, int group)
{
    constexpr int kScale = 4;  // drawn larger, then reduced, for smooth edges
    QImage big(32 * kScale, 32 * kScale, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QColor face = tileColour(group);
        // Each channel drops by 72 and stops at 0, so the tile {64, 192, 128} gets the edge {0,
        // 120, 56}.
        const QColor edge(std::max(0, face.red() - 72), std::max(0, face.green() - 72), std::max(0, face.blue() - 72));
        p.setPen(QPen(edge, 2 * kScale));
        p.setBrush(face);
        p.drawRoundedRect(QRectF(4, 4, big.width() - 9, big.height() - 9), 7 * kScale, 7 * kScale);
        QFont font(QStringLiteral("IPAGothic"));
        font.setPixelSize(20 * kScale);
        p.setFont(font);
        p.setPen(QColor(32, 32, 32));
        // The text box is shifted down by kScale pixels, which is one pixel after reduction.
        // left(1) takes only the first character, and an empty name draws no letter.
        p.drawText(big.rect().adjusted(0, kScale, 0, kScale), Qt::AlignCenter, platform::ToQt(name).left(1));
    }
    return big.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

std::string TableFoodIconBytes(const std::string& name, int group)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An encoding failure yields an empty string in place of icon bytes.
    if (!TableFoodIcon(name, group).save(&buffer, "ICO")) return {};
    return bytes.toStdString();
}

}  // namespace ui
