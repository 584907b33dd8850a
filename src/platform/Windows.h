#pragma once

class QWidget;

namespace platform {

// Hands the window of `w` to the window system's own move operation, so the
// window follows the mouse until the button is released. Call from a mouse
// press with the left button held.
void DragWindow(QWidget* w);

// Closes every visible top-level window except `keep`, each through its own
// closing steps (its close event stores its placement).
void CloseAllWindows(QWidget* keep = nullptr);

}  // namespace platform
