/*
 * Lays out a grid of picture labels on a parent window, with optional caption labels under them,
 * and turns the mouse and drag events on those pictures into food signals. The constructor places
 * every label and installs this object as their event filter, and SetFoods fills the cells in
 * order. eventFilter maps the watched label to its cell through CellOf and follows press, move and
 * release with m_pressedCell and m_pressAt. A drag runs modally in runDrag. A drop back onto its
 * own icon is noted in m_droppedOnSource by the filter and becomes a choice once the drag returns.
 */
#include "ui/catalogue/FoodIconGrid.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/Fonts.h"
#include "platform/QtText.h"
#include "ui/main/FoodPictures.h"
#include "ui/main/frmMain.h"

namespace ui {

FoodIconGrid::FoodIconGrid(QWidget* parent, const catalogue::FoodGroups& groups, const Layout& layout)
    : QObject(parent), m_groups(groups), m_layout(layout)
{
    const QFont display = platform::DisplayFont();
    for (int i = 0; i < layout.count; ++i) {
        // Cells fill row by row: with 12 columns, a 40x50 cell and origin (10,20), cell 13 has its
        // corner at (50,70), its 32-pixel picture at (54,72) and its caption from y 104, 16 pixels
        // high.
        const QPoint corner = layout.origin + QPoint((i % layout.columns) * layout.cell.width(),
                                                     (i / layout.columns) * layout.cell.height());
        auto* img = new QLabel(parent);
        img->setObjectName(QStringLiteral("img_%1").arg(i));
        img->setGeometry(corner.x() + (layout.cell.width() - 32) / 2, corner.y() + 2, 32, 32);
        img->setAlignment(Qt::AlignCenter);
        img->setAcceptDrops(true);
        img->setAttribute(Qt::WA_Hover);
        img->installEventFilter(this);
        m_img.push_back(img);
        if (layout.captions) {
            auto* caption = new QLabel(parent);
            caption->setObjectName(QStringLiteral("lblf_%1").arg(i));
            caption->setGeometry(corner.x(), corner.y() + 34, layout.cell.width(), layout.cell.height() - 34);
            caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            caption->setFont(display);
            m_lblf.push_back(caption);
        }
    }
}

void FoodIconGrid::SetFoods(std::vector<catalogue::FoodRef> foods)
{
    // Extra foods are dropped, so m_foods is never longer than m_img, and cells past its end stay
    // empty.
    if (foods.size() > m_img.size()) foods.resize(m_img.size());
    m_foods = std::move(foods);
    for (std::size_t i = 0; i < m_img.size(); ++i) {
        const bool filled = i < m_foods.size();
        const QPixmap icon = filled ? ReadFoodIcon(m_groups.IconPath(m_foods[i])) : QPixmap();
        if (icon.isNull()) m_img[i]->clear();
        else m_img[i]->setPixmap(icon);
        m_img[i]->setCursor(filled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (!m_lblf.empty()) m_lblf[i]->setText(filled ? platform::ToQt(m_foods[i].name).left(3) : QString());
    }
}

std::optional<catalogue::FoodRef> FoodIconGrid::FoodAt(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_foods.size())) return std::nullopt;
    return m_foods[static_cast<std::size_t>(i)];
}

QLabel* FoodIconGrid::Picture(int i) const
{
    return i >= 0 && i < static_cast<int>(m_img.size()) ? m_img[static_cast<std::size_t>(i)] : nullptr;
}

int FoodIconGrid::CellOf(const QObject* widget) const
{
    for (std::size_t i = 0; i < m_img.size(); ++i)
        if (m_img[i] == widget) return static_cast<int>(i);
    return -1;
}

void FoodIconGrid::runDrag(int cell)
{
    // Only reached from a move on the pressed cell, and a press records only cells holding a food,
    // so the optional has a value here.
    const catalogue::FoodRef food = *FoodAt(cell);
    Q_EMIT dragStarting(cell, food);
    auto* data = new QMimeData;
    data->setData(frmMain::FoodDragMimeType, platform::ToQt(food.name).toUtf8());
    auto* drag = new QDrag(m_img[static_cast<std::size_t>(cell)]);
    drag->setMimeData(data);
    const QPixmap picture = m_img[static_cast<std::size_t>(cell)]->pixmap();
    if (!picture.isNull()) {
        drag->setPixmap(picture);
        drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    }
    // Reset before exec, which returns only when the drag ends; the Drop case of the filter sets
    // it while exec runs.
    m_droppedOnSource = false;
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    if (m_droppedOnSource) Q_EMIT chosen(cell, food);
}

bool FoodIconGrid::eventFilter(QObject* watched, QEvent* event)
{
    const int cell = CellOf(watched);
    if (cell < 0) return QObject::eventFilter(watched, event);
    const std::optional<catalogue::FoodRef> food = FoodAt(cell);
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
        if (food) Q_EMIT hovered(cell, *food);
        return false;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Every press forgets the earlier one; a right press or a press on an empty cell leaves no
        // cell to choose or drag.
        m_pressedCell = -1;
        if (!food) return true;
        if (mouse->button() == Qt::LeftButton) {
            m_pressedCell = cell;
            m_pressAt = mouse->position().toPoint();
            Q_EMIT pressed(cell, *food);
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag starts once the pointer has moved the start distance: with a distance of 5, a
        // press at (10,10) and a move to (13,12) give 3 + 2 = 5.
        if (m_pressedCell == cell && (mouse->buttons() & Qt::LeftButton) &&
            (mouse->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the drag, so the release that follows it emits no second choice.
            m_pressedCell = -1;
            runDrag(cell);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool wasPressed = m_pressedCell == cell;
        m_pressedCell = -1;
        if (!food) return true;
        // A right release is reported whether or not the press was on this cell.
        if (mouse->button() == Qt::LeftButton && wasPressed) Q_EMIT chosen(cell, *food);
        else if (mouse->button() == Qt::RightButton) Q_EMIT rightReleased(cell, *food);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Only the food's own drag, dropped back where it started.
        if (drag->source() == watched && drag->mimeData()->hasFormat(frmMain::FoodDragMimeType))
            drag->acceptProposedAction();
        else drag->ignore();
        return true;
    }
    case QEvent::Drop:
        static_cast<QDropEvent*>(event)->acceptProposedAction();
        m_droppedOnSource = true;
        return true;
    default: return QObject::eventFilter(watched, event);
    }
}

}  // namespace ui
