#include "ui/main/FoodPictures.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include "platform/QtText.h"

namespace ui {

QPixmap ReadFoodIcon(const std::filesystem::path& file)
{
    if (file.empty()) return {};
    QImageReader reader(platform::ToQt(file));
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.size() != QSize(32, 32)) image = image.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(image);
}

QPixmap ArrowPicture()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A thick arrow pointing to the upper left, where the pointer's hot spot is.
    QPainterPath arrow;
    arrow.moveTo(2, 2);
    arrow.lineTo(22, 9);
    arrow.lineTo(15, 13);
    arrow.lineTo(29, 27);
    arrow.lineTo(27, 29);
    arrow.lineTo(13, 15);
    arrow.lineTo(9, 22);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(0, 0, 160));
    p.drawPath(arrow);
    return pixmap;
}

}  // namespace ui
