#include "platform/Windows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform {

void DragWindow(QWidget* w)
{
    if (!w) return;
    QWidget* top = w->window();
    if (QWindow* handle = top->windowHandle()) handle->startSystemMove();
}

void CloseAllWindows(QWidget* keep)
{
    // Closing one window may close or delete others, so hold guarded pointers.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != keep && w->isVisible()) windows.append(w);
    for (const QPointer<QWidget>& w : windows)
        if (w) w->close();
}

}  // namespace platform
