#pragma once

#include <QMimeData>
#include <QPixmap>
#include <QString>

class QWidget;

namespace ui {

// A food dragged between the program's windows. The drag carries a marker
// with the food's name; what a drop places is the shown day's CurrentFood,
// which the window the drag starts in sets before it begins.
inline const QString kFoodDragMimeType = QStringLiteral("application/x-nemlo-food");

inline bool IsFoodDrag(const QMimeData* data) { return data && data->hasFormat(kFoodDragMimeType); }

// The drag data of a food named `name`; the caller may add its own formats.
QMimeData* FoodDragData(const QString& name);

// Runs a drag of `data` (taken over) from `source` with `picture` under the
// pointer, and returns when it has ended, dropped or not.
void RunFoodDrag(QWidget* source, QMimeData* data, const QPixmap& picture);

}  // namespace ui
