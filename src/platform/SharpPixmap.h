#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

namespace platform {

// The device pixel ratio the program's small pictures are made for: the
// highest of the screens (1 on a 96 dpi screen, 2 at 200 % scaling).
qreal PictureRatio();

// A small picture (a 32 x 32 food icon) made ready to be drawn at `logical`
// size (device-independent pixels) on a screen of the ratio: each picture
// pixel becomes a sharp block of device pixels, enlarged by a whole factor
// without smoothing; only a remaining fraction (at 150 %, say) and pictures
// larger than the target are smoothed. The pixmap carries the ratio, so it is
// drawn without further scaling. A null image gives a null pixmap.
QPixmap SharpPixmap(const QImage& image, QSize logical, qreal ratio);

}  // namespace platform
