#pragma once

#include <QIcon>
#include <QImage>

namespace platform {

// The program's own icon, drawn in code so that every size is sharp: a plate
// with the three meals as coloured pieces on a green tile; from 32 pixels up
// a pair of chopsticks lies beside it. `size` is in device pixels (at least 1).
QImage DrawAppIcon(int size);

// The icon at the sizes of the desktop's icon theme (16 to 256 pixels), for
// the window icon.
QIcon AppIcon();

}  // namespace platform
