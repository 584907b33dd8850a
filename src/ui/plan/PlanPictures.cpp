#include "ui/plan/PlanPictures.h"

#include <QString>

// The resources live in a static library: they are registered on first use.
static void registerPictures() { Q_INIT_RESOURCE(pictures); }

namespace ui {
namespace {

QPixmap picture(const QString& name)
{
    static const bool registered = (registerPictures(), true);
    (void)registered;
    return QPixmap(QStringLiteral(":/pictures/%1.png").arg(name));
}

}  // namespace

QPixmap ExercisePicture(int index)
{
    if (index < 0 || index > 15) return {};
    return picture(QStringLiteral("exercise_%1").arg(index, 2, 10, QLatin1Char('0')));
}

QPixmap ActivityPicture(int row)
{
    if (row < 0 || row > 39) return {};
    return picture(QStringLiteral("activity_%1").arg(row, 2, 10, QLatin1Char('0')));
}

QPixmap SexPicture(bool male) { return picture(male ? QStringLiteral("police") : QStringLiteral("nurse")); }

}  // namespace ui
