#pragma once

#include <QPixmap>

namespace ui {

// The eight 32 x 32 pictures of the main window's tool strip, drawn in code:
// 0 weigh-in (scale), 1 search (magnifier), 2 diary grid (ledger), 3 weight
// graph (chart), 4 exercise (running shoe), 5 gadgets (four panels),
// 6 diet plan (clipboard), 7 options (gear), drawn at the screen's density.
// Other indexes give a null pixmap.
QPixmap ToolIcon(int index);

}  // namespace ui
