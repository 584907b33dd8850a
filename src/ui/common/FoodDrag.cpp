#include "ui/common/FoodDrag.h"

#include <QDrag>
#include <QWidget>

namespace ui {

QMimeData* FoodDragData(const QString& name)
{
    auto* data = new QMimeData;
    data->setData(kFoodDragMimeType, name.toUtf8());
    return data;
}

void RunFoodDrag(QWidget* source, QMimeData* data, const QPixmap& picture)
{
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    if (!picture.isNull()) {
        drag->setPixmap(picture);
        drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    }
    // The drop does all the work; nothing depends on how the drag ended.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

}  // namespace ui
