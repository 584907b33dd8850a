#pragma once

#include <QObject>

namespace ui {

// The one signal of the shown day. The main window's DispAllx emits
// dayChanged() after it has recomputed the day, saved it when dirty and
// redrawn the sheets: after every placement, removal, cut, booking, load and
// move to another day. A panel or window that shows something of the day
// connects to it and redraws itself; it never waits to be called from inside
// another window.
//
// A window that has changed the shown day itself (ShownDay::Day() and
// MarkDirty()) calls RequestDispAllx(): the main window then runs DispAllx,
// which saves the change and emits dayChanged() to everyone.
class DayEvents final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayEvents)

public:
    explicit DayEvents(QObject* parent = nullptr) : QObject(parent) {}

    void RequestDispAllx() { Q_EMIT dispAllxRequested(); }

Q_SIGNALS:
    // The shown day as it now stands (ShownDay): recomputed and saved.
    void dayChanged();
    // Asked by RequestDispAllx(); the main window answers it.
    void dispAllxRequested();
};

}  // namespace ui
