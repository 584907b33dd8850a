#pragma once

#include <QPixmap>

namespace ui {

// The weigh-in window's pictures, drawn in code.
QPixmap GoPicture();        // imgGo: a green round button with "Go", 40 x 40
QPixmap LadyArmsUp();       // imgUp: a cheering figure, 48 x 72
QPixmap LadyArmsDown();     // imgDn: the same figure with its arms down
QPixmap SizeWEPicture();    // imgSizeWE: a left-right arrow, the drag picture of the boxes, 32 x 16

}  // namespace ui
