#include "ui/main/FoodPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "foundation/Cp932.h"
#include "platform/SharpPixmap.h"

namespace ui {

QPixmap ReadFoodIcon(const std::filesystem::path& file)
{
    if (file.empty()) return {};
    // One read of the whole file and a decoder that need not guess the
    // format: reading through the file itself costs a seek and a read for
    // every field of the icon's header.
    const std::optional<std::string> bytes = foundation::ReadFileBytes(file);
    if (!bytes) return {};
    QImage image = QImage::fromData(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())), "ICO");
    if (image.isNull()) {
        // Not an icon after all: any picture the platform reads will do.
        image = QImage::fromData(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())));
    }
    // At 200 % each icon pixel becomes a sharp 2 x 2 block instead of a blur.
    return platform::SharpPixmap(image, {32, 32}, platform::PictureRatio());
}

QPixmap ArrowPicture()
{
    // Drawn at the screen's density, so that it stays sharp at 200 %.
    const qreal ratio = platform::PictureRatio();
    QPixmap pixmap(QSize(32, 32) * ratio);
    pixmap.setDevicePixelRatio(ratio);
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
