#include "platform/SharpPixmap.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>

namespace platform {

qreal PictureRatio()
{
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app ? std::max<qreal>(1, app->devicePixelRatio()) : 1;
}

QPixmap SharpPixmap(const QImage& image, QSize logical, qreal ratio)
{
    if (image.isNull() || logical.isEmpty()) return {};
    ratio = std::max<qreal>(ratio, 1);
    const QSize device(static_cast<int>(std::lround(logical.width() * ratio)),
                       static_cast<int>(std::lround(logical.height() * ratio)));
    QImage picture = image;
    if (picture.size() != device) {
        const int factor = static_cast<int>(std::ceil(std::max(static_cast<double>(device.width()) / picture.width(),
                                                               static_cast<double>(device.height()) / picture.height())));
        if (factor > 1) picture = picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (picture.size() != device) picture = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace platform
