/*
 * Shows the tray of often-used foods read from "Dayfood.txt" as a grid of icons on `picSheet`, and
 * saves the list back after each change. Every change follows the same path: edit `m_items`, call
 * `save()`, then call `ReloadImages()`. `ReloadImages()` reads the file again and rebuilds one
 * label per item. `img[j]` always stands for `m_items[j]`, and `eventFilter` maps a watched label
 * back to its index through that match. Clicks, right-click deletes and drags all go through that
 * filter. A drop is handled on the next event-loop turn, because handling it replaces the labels.
 */
#include "ui/meals/frmDayFood.h"

#include <utility>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "catalogue/FoodGroup.h"
#include "meals/DayFoodTray.h"
#include "nutrition/Portion.h"
#include "platform/Fonts.h"
#include "platform/Placement.h"
#include "platform/QtText.h"
#include "ui/common/FoodDrag.h"
#include "ui/main/FoodPictures.h"

namespace ui {
namespace {

// Marks a drag that started from one of the tray's own icons; its data holds the dragged item's
// index as decimal text.
const QString kTrayItemMimeType = QStringLiteral("application/x-nemlo-tray-item");

}  // namespace

frmDayFood::frmDayFood(const MainServices& services, QWidget* owner)
    : QWidget(owner, Qt::Tool), m_services(services)
{
    setObjectName(QStringLiteral("frmDayFood"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("いつもの食品"));
    resize(6 * kCell + 8, 2 * kCell + 4);
    picSheet = new QWidget(this);
    picSheet->setObjectName(QStringLiteral("picSheet"));
    picSheet->setAcceptDrops(true);
    picSheet->installEventFilter(this);
    lblNarrow = new QLabel(QStringLiteral("幅を広げてください"), picSheet);
    lblNarrow->setFont(platform::DisplayFont());
    lblNarrow->hide();
    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    QAction* remove = mnuPopup->addAction(QStringLiteral("削除する"));
    remove->setObjectName(QStringLiteral("mnuPopupDelete"));
    // `m_dragged` is set by a right-button release just before the menu pops up, so "削除する" removes
    // the item that was right-clicked.
    connect(remove, &QAction::triggered, this, [this] { DeleteItem(m_dragged); });
}

void frmDayFood::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placement is restored only on the first show, so showing the tray again keeps where the user
    // moved it.
    if (m_placed) return;
    m_placed = true;
    platform::RestorePlacement(this, m_services.settings, kPlacementName);
    // Any minimised or maximised state from the restored placement is cleared, so the tray opens
    // at its normal size.
    setWindowState(Qt::WindowNoState);
}

void frmDayFood::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    picSheet->setGeometry(4, 0, width() - 4, height());
    // Each resize rebuilds the icons, because the number of columns follows the width.
    ReloadImages();
}

// Returns false after telling the user the file could not be written. The callers ignore the
// result, so `m_items` keeps the change even when the file does not.
bool frmDayFood::save()
{
    const std::filesystem::path file = m_services.folder.File("Dayfood.txt");
    if (meals::WriteTray(file, m_items)) return true;
    m_services.dialogs.Message(file.string() + "を保存できません。");
    return false;
}

void frmDayFood::ReloadImages()
{
    const std::filesystem::path file = m_services.folder.File("Dayfood.txt");
    // The file, not `m_items`, is the source of truth: every reload replaces the in-memory list
    // with what is on disk.
    meals::TrayLoad load = meals::ReadTray(file, m_services.groups);
    if (!load.readable && !m_missingShown) {
        // Once per opening, not at every resize.
        m_missingShown = true;
        m_services.dialogs.Message(file.string() + " が見つかりません。");
    }
    m_items = std::move(load.items);
    // When the read reports `dropped`, the list is written back at once, so the file matches
    // `m_items`.
    if (load.dropped) save();
    // Deleted later: this may run inside an event of one of them. Taken out
    // of `img` first: hiding sends them events, and the filter must not take
    // them for items of the new, possibly shorter list.
    const std::vector<QLabel*> old = std::exchange(img, {});
    for (QLabel* picture : old) {
        picture->hide();
        picture->setObjectName({});
        picture->deleteLater();
    }
    const int columns = meals::TrayColumns(width());
    // With zero columns no icons are made, and the hint appears only if there is something to
    // show.
    lblNarrow->setVisible(columns == 0 && !m_items.empty());
    if (columns == 0) return;
    for (size_t j = 0; j < m_items.size(); ++j) {
        const catalogue::FoodRef food = meals::TrayItemFood(m_items[j]);
        auto* picture = new QLabel(picSheet);
        picture->setObjectName(QStringLiteral("img_%1").arg(j));
        picture->setPixmap(ReadFoodIcon(m_services.groups.IconPath(food)));
        picture->setAlignment(Qt::AlignCenter);
        // Items fill rows left to right. For example, with 3 columns, item 7 sits at x = (7 % 3) ×
        // 40 = 40 and y = (7 / 3) × 40 = 80.
        picture->setGeometry(static_cast<int>(j % static_cast<size_t>(columns)) * kCell,
                             static_cast<int>(j / static_cast<size_t>(columns)) * kCell, kCell, kCell);
        // Tracking lets a move with no button pressed reach the filter, which shows the hovered
        // food in the title.
        picture->setMouseTracking(true);
        picture->setAcceptDrops(true);
        picture->installEventFilter(this);
        picture->show();
        img.push_back(picture);
    }
}

void frmDayFood::MoveFoodTail()
{
    const meals::FoodSlot& food = m_services.shownDay.CurrentFood;
    // Does nothing without a current food name or with a negative group.
    if (food.FoodName.empty() || food.Group < 0) return;
    m_items.push_back(meals::TrayLine({food.Group, food.FoodName}));
    save();
    ReloadImages();
}

void frmDayFood::takeItemAsCurrentFood(int j)
{
    const catalogue::FoodRef food = meals::TrayItemFood(m_items[static_cast<size_t>(j)]);
    // Makes the item the shown day's current food with a portion built from the amount text "1".
    // Both a click and a drag start go through here.
    m_services.shownDay.CurrentFood = nutrition::ComputePortion(m_services.groups, food.name, food.group, "1").slot;
}

void frmDayFood::PlaceItem(int j)
{
    if (j < 0 || j >= static_cast<int>(m_items.size())) return;
    takeItemAsCurrentFood(j);
    // The main window is asked to redraw only when `PlaceTappedFood` reports that it placed the
    // food.
    if (m_services.shownDay.PlaceTappedFood()) m_services.dayEvents.RequestDispAllx();
}

void frmDayFood::DeleteItem(int j)
{
    if (j < 0 || j >= static_cast<int>(m_items.size())) return;
    meals::DeleteTrayItem(m_items, j);
    save();
    ReloadImages();
}

void frmDayFood::DropOnItem(int k, int dragged)
{
    const int count = static_cast<int>(m_items.size());
    // Any `k` outside 0..count means the end of the list.
    if (k < 0 || k > count) k = count;
    if (dragged >= 0 && dragged == k) {
        // A drag that ends on its own icon is a click.
        PlaceItem(k);
    } else if (dragged >= 0 && dragged < count) {
        meals::MoveTrayItem(m_items, dragged, k);
        save();
        ReloadImages();
    } else {
        const meals::FoodSlot& food = m_services.shownDay.CurrentFood;
        if (food.FoodName.empty() || !catalogue::IsValidGroup(food.Group)) return;
        meals::InsertTrayItem(m_items, k, meals::TrayLine({food.Group, food.FoodName}));
        save();
        ReloadImages();
    }
    // `DrgMode` is left unchanged when the insert branch returns early.
    DrgMode = 0;
}

void frmDayFood::beginDrag(int j)
{
    DrgMode = 1;
    takeItemAsCurrentFood(j);
    // The "DragIcon" setting chooses between the item's own picture and the arrow picture as the
    // drag image.
    const bool ownIcon = m_services.settings.GetSysNumber("DragIcon", 0) != 0;
    const QPixmap picture = ownIcon ? img[static_cast<size_t>(j)]->pixmap() : ArrowPicture();
    QMimeData* data = FoodDragData(platform::ToQt(m_services.shownDay.CurrentFood.FoodName));
    data->setData(kTrayItemMimeType, QByteArray::number(j));
    // The label itself is the drag source. `DrgMode` stays 1 for as long as this call runs the
    // drag.
    RunFoodDrag(img[static_cast<size_t>(j)], data, picture);
    DrgMode = 0;
}

int frmDayFood::itemOfWidget(const QObject* widget) const
{
    for (size_t j = 0; j < img.size(); ++j)
        if (img[j] == widget) return static_cast<int>(j);
    return -1;
}

void frmDayFood::closeEvent(QCloseEvent* event)
{
    // Placement is stored before `closed()` is emitted, so the stored bounds are those of the
    // window as the user left it.
    platform::StorePlacement(this, m_services.settings, kPlacementName);
    Q_EMIT closed();
    if (QWidget* owner = parentWidget()) owner->activateWindow();
    event->accept();
}

void frmDayFood::keyPressEvent(QKeyEvent* event)
{
    // F4 closes only together with Shift, Ctrl or Alt. Escape alone also closes.
    const bool modifier = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_F4 && modifier)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmDayFood::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const int j = itemOfWidget(watched);
    // Drag events are handled both on icons and on the empty sheet. Any other drag traffic falls
    // through to the default filter.
    if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) &&
        (j >= 0 || watched == picSheet)) {
        auto* drop = static_cast<QDropEvent*>(event);
        // Only food drags are accepted; other data passes through unhandled.
        if (!IsFoodDrag(drop->mimeData())) return false;
        if (type != QEvent::Drop) {
            static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
            return true;
        }
        drop->acceptProposedAction();
        // A drop on the bare sheet appends at the end.
        const int k = j >= 0 ? j : static_cast<int>(m_items.size());
        const int dragged =
            drop->mimeData()->hasFormat(kTrayItemMimeType) ? drop->mimeData()->data(kTrayItemMimeType).toInt() : -1;
        // After the drag has ended: the icons are laid out anew.
        QTimer::singleShot(0, this, [this, k, dragged] { DropOnItem(k, dragged); });
        return true;
    }
    if (j < 0) return QWidget::eventFilter(watched, event);
    // From here `j` is a valid icon index, so `m_items[j]` exists.
    const catalogue::FoodRef food = meals::TrayItemFood(m_items[static_cast<size_t>(j)]);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) {
        // Recording the press lets a later move or release tell that it belongs to the same icon.
        m_press = {j, mouse->position().toPoint()};
        img[static_cast<size_t>(j)]->setToolTip(
            platform::ToQt(food.name + "(" + std::string(catalogue::GroupCaption(food.group)) + ")"));
        Q_EMIT foodPressed(food);
        return true;
    }
    if (type == QEvent::MouseMove) {
        if (mouse->buttons() == Qt::NoButton) {
            setWindowTitle(platform::ToQt(food.name + "  (" + std::string(catalogue::GroupCaption(food.group)) + ")  " +
                                          std::to_string(nutrition::IconEnergy(m_services.groups, food.group, food.name)) +
                                          "Kcal"));
        } else if ((mouse->buttons() & Qt::LeftButton) && m_press.item == j &&
                   (mouse->position().toPoint() - m_press.at).manhattanLength() >= QApplication::startDragDistance()) {
            m_press = {};
            beginDrag(j);
        }
        return true;
    }
    // A release counts only on the icon that was pressed. Once a drag has started, `m_press` is
    // cleared and the release is ignored.
    if (type == QEvent::MouseButtonRelease && m_press.item == j) {
        m_press = {};
        if (mouse->button() == Qt::RightButton) {
            m_dragged = j;
            mnuPopup->popup(mouse->globalPosition().toPoint());
        } else {
            PlaceItem(j);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui
