#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>
#include <functional>

class QWidget;

namespace ui {

// Pieces the tool windows share: command labels ("保存", "表示", "終了" …) on a
// caption strip, the close picture that lights up under the pointer, and
// moving the window by dragging the strip.

// A command label on `strip`: centred text in the display font and a pointing
// hand. A left click (press and release on the label) calls `onClick`.
QLabel* CommandLabel(QWidget* strip, const QString& caption, const char* objectName, std::function<void()> onClick);

// The close picture, 16 x 16: a cross in a box, plain or lit.
QPixmap ClosePicture(bool lit);

// The close picture `Image1` on `strip`: lit while the pointer is over it,
// plain again when the pointer leaves it; a left click calls `onClick`.
QLabel* CloseImage(QWidget* strip, std::function<void()> onClick);

// A left-button press on `strip` itself (not on its labels) moves the window
// the strip is in.
void MoveWindowByStrip(QWidget* strip);

}  // namespace ui
