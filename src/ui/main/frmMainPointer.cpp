// The pointer on the main window: presses, releases and moves over the slots,
// the sheets, the palette and the tabs, the texts shown while the pointer is
// over them, and the drags of foods between palette, preview and slots.

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

#include "catalogue/CompositionFile.h"
#include "foundation/Numbers.h"
#include "meals/DaySlots.h"
#include "nutrition/NutrientTotals.h"
#include "platform/QtText.h"
#include "platform/Windows.h"
#include "ui/catalogue/FoodFinder.h"
#include "ui/catalogue/FoodMenus.h"
#include "ui/common/FoodDrag.h"
#include "ui/main/FoodPalette.h"
#include "ui/main/FoodPictures.h"
#include "ui/main/frmMain.h"
#include "ui/meals/frmDayFood.h"

#include "ui/gadgets/GadgetPanels.h"

namespace ui {
namespace {

// A null mime data counts as no food drag.
bool isFoodDrag(const QMimeData* data) { return data && data->hasFormat(frmMain::FoodDragMimeType); }

}  // namespace

// The registered widgets are looked up first, then the palette's cells and tabs; anything else
// gets a default Target whose area eventFilter treats as None.
frmMain::Target frmMain::targetOf(const QObject* watched) const
{
    auto it = m_targets.constFind(watched);
    if (it != m_targets.cend()) return it.value();
    if (m_palette) {
        if (int cell = m_palette->CellOf(watched); cell >= 0) return {Area::PaletteCell, cell};
        if (int tab = m_palette->TabOf(watched); tab >= 0) return {Area::Tab, tab};
    }
    return {};
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Only pointer and drag events are taken; every other event goes to the base filter.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        break;
    default:
        return QMainWindow::eventFilter(watched, event);
    }
    const Target target = targetOf(watched);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Objects with no target, or that are not widgets, are left to the base filter.
    if (target.area == Area::None || !widget) return QMainWindow::eventFilter(watched, event);
    // Handled here and nowhere else: an event left to a label would reach its
    // sheet a second time.
    return pointerEvent(target, widget, event);
}

bool frmMain::pointerEvent(const Target& target, QWidget* widget, QEvent* event)
{
    // Every pointer event and drag move is consumed by returning true; only a drop without food
    // data and other event types return false.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        mousePress(target, widget, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        mouseRelease(target, widget, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        mouseMove(target, widget, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // The tool strip, the icons, the preview, the status line and the client area refuse food
        // drags.
        const bool accepts = target.area == Area::SlotPicture || target.area == Area::SlotLabel ||
                             target.area == Area::Sheet || target.area == Area::PaletteCell ||
                             target.area == Area::PaletteSheet || target.area == Area::Tab;
        if (accepts && isFoodDrag(drag->mimeData())) drag->acceptProposedAction();
        else drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // A drop without food data is not consumed, so it travels on to the watched widget.
        if (!isFoodDrag(drop->mimeData())) return false;
        drop->acceptProposedAction();
        switch (target.area) {
        case Area::SlotPicture:
        case Area::SlotLabel:
            dropOnSlot(target.index);
            break;
        case Area::Sheet:
            // On a sheet the place is found from the drop point, not from the sheet index alone.
            dropOnSlot(slotAtSheetPoint(target.index, drop->position().toPoint()));
            break;
        case Area::PaletteCell:
            dropOnPalette(target.index);
            break;
        case Area::Tab:
            // The tab gets a screen position, mapped from the tab widget's own coordinates.
            dropOnTab(target.index, widget->mapToGlobal(drop->position().toPoint()));
            break;
        default:
            break;  // the palette's background takes a food and does nothing with it
        }
        return true;
    }
    default:
        return false;
    }
}

int frmMain::slotAtSheetPoint(int sheet, QPoint point) const
{
    const QWidget* w = m_picSheet[static_cast<size_t>(sheet)];
    // The place is found from the sheet's current size, so the mapping follows the sheet's
    // resizing.
    return meals::SlotAtPoint(sheet, w->width(), w->height(), point.x(), point.y());
}

// ---- Presses and releases -------------------------------------------------

void frmMain::mousePress(const Target& target, QWidget* widget, QMouseEvent* event)
{
    // The press is kept for mouseMove's drag threshold and for mouseRelease's test that the
    // release is on the widget that was pressed.
    m_press = {widget, target, event->position().toPoint(), event->button()};
    switch (target.area) {
    case Area::SlotPicture:
    case Area::SlotLabel:
        slotPress(target.index);
        break;
    case Area::Sheet: {
        // A press on a sheet's background acts as a release on the place under it.
        const int n = slotAtSheetPoint(target.index, event->position().toPoint());
        // The recorded target becomes the place under the pointer, so a drag that starts from the
        // sheet lifts that place.
        m_press.target = {Area::Sheet, n};
        slotRelease(n, event->button(), event->modifiers());
        break;
    }
    case Area::PaletteCell:
        if (event->button() == Qt::LeftButton) palettePress(target.index);
        break;
    case Area::ToolStrip:
    case Area::Strip:
        // The tool strip's background and the nutrient strip move the window.
        if (event->button() == Qt::LeftButton) {
            // Clearing the press keeps the window move from also starting a food drag.
            m_press = {};
            platform::DragWindow(this);
        }
        break;
    case Area::StatusLine:
        SpeakAdvice();
        break;
    default:
        break;
    }
}

void frmMain::mouseRelease(const Target& target, QWidget* widget, QMouseEvent* event)
{
    // Only a release on the widget that took the press counts as a click on a tool icon. The press
    // is cleared on every release.
    const bool pressedHere = m_press.widget == widget;
    m_press = {};
    switch (target.area) {
    case Area::ToolIcon:
        if (pressedHere) runToolCommand(target.index);
        break;
    case Area::SlotPicture:
        slotRelease(target.index, event->button(), event->modifiers());
        break;
    case Area::SlotLabel:
        // A label holding food cuts that portion; an empty label acts like its picture.
        if (m_shown.HoldsFood(target.index)) {
            m_shown.icoNo = target.index;
            CutPortion();
        } else {
            slotRelease(target.index, event->button(), event->modifiers());
        }
        break;
    case Area::PaletteCell:
        if (event->button() == Qt::LeftButton && m_palette->HoldsFood(target.index)) paletteRelease(target.index);
        else if (event->button() == Qt::RightButton) paletteMenu(target.index, event->globalPosition().toPoint());
        break;
    case Area::Tab:
        selectTab(target.index);
        break;
    case Area::Preview:
        // A click places the previewed food again, one portion.
        if (pressedHere && event->button() == Qt::LeftButton && !m_shown.CurrentFood.FoodName.empty()) {
            const meals::FoodSlot& food = m_shown.CurrentFood;
            // showPortion with "1" replaces CurrentFood with one portion of the same food, and
            // MoveTapFood then places it.
            m_shown.CurrentFood = showPortion(food.FoodName, food.Group, "1").portion.slot;
            MoveTapFood();
        }
        break;
    default:
        break;
    }
}

void frmMain::slotPress(int n)
{
    if (m_shown.SelectSlot(n)) showCurrentFood();
}

void frmMain::slotRelease(int n, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // A release while the day-food tray is open only closes it. (The meal
    // menu takes the pointer while it is open, so no release follows it here.)
    if (DayFoodTray()) {
        CloseDayFood();
        return;
    }
    const int meal = meals::MealOfSlot(n);
    // On an empty place Ctrl does nothing, the left button opens the day-food tray for the meal
    // and the right one opens the meal menu.
    if (!m_shown.HoldsFood(n)) {
        if (modifiers & Qt::ControlModifier) return;
        if (button == Qt::LeftButton) OpenDayFood(meal);
        else if (button == Qt::RightButton) showMealMenu(n);
        return;
    }
    // On a place holding food only the right button acts here; left-button drags start in
    // mouseMove.
    if (button == Qt::RightButton) {
        m_shown.icoNo = n;
        CutPortion();
    }
}

void frmMain::palettePress(int cell)
{
    const std::string name = m_palette->FoodAt(cell);
    if (name.empty()) return;
    const int group = m_palette->SelectedGroup();
    const std::filesystem::path composition = m_groups.CompositionPath(catalogue::FoodRef{group, name});
    std::error_code ec;
    // A missing composition is only spoken; the preview is still shown and the cell still marked.
    if (composition.empty() || !std::filesystem::exists(composition, ec))
        m_services.speech.SpeakText("成分データが未登録です。");
    m_shown.CurrentFood = showPortion(name, group, "1").portion.slot;
    m_palette->Markicon(cell);
}

void frmMain::paletteRelease(int cell)
{
    // SelectedSlot and m_paletteSource take the palette cell index here, not a place of the day.
    m_shown.TargetMeal = -1;
    m_shown.SelectedSlot = cell;
    m_paletteSource = cell;
    if (frmDayFood* tray = DayFoodTray()) tray->DrgMode = 2;
    MoveTapFood();
}

void frmMain::selectTab(int group)
{
    // The group is stored in the settings so it is kept, and the selection, search word, chosen
    // food and tray are cleared, so nothing from the old group stays picked.
    m_services.settings.PutSys("Grp", group);
    CurrentGroup = group;
    m_palette->ResetScroll();
    LoadGrpIcons(group);
    Markicon(-1);
    m_shown.SelectedSlot = -1;
    m_finder->SearchWord.clear();
    m_foodMenus->SelectedFood.reset();
    CloseDayFood();
}

// ---- Moves: drags and the texts under the pointer ----------------------------

void frmMain::mouseMove(const Target& target, QWidget* widget, QMouseEvent* event)
{
    // A drag starts only while the pressed button is still down over the pressed widget and the
    // move reaches the drag distance: pressed at (10,10), a move to (13,12) measures 3+2=5, too
    // short for a threshold of 10. The press is cleared first, so one press starts at most one
    // drag.
    if (m_press.widget == widget && (event->buttons() & m_press.button) &&
        (event->position().toPoint() - m_press.at).manhattanLength() >= QApplication::startDragDistance()) {
        const Press press = m_press;
        m_press = {};
        beginDrag(press.target, press.button, event->modifiers());
        return;
    }
    // Hover texts appear only with no button held.
    if (event->buttons() == Qt::NoButton) hover(target, widget, event);
}

void frmMain::hover(const Target& target, QWidget* widget, QMouseEvent* event)
{
    // Leaving the palette forgets the last cell, so coming back to the same cell shows its line
    // again.
    if (target.area != Area::PaletteCell) m_hoverCell = {};
    if (target.area == Area::SlotLabel && (event->modifiers() & Qt::ShiftModifier)) {
        dispIngredient(target.index);
        return;
    }
    switch (target.area) {
    case Area::SlotPicture:
    case Area::SlotLabel: {
        if (!MainReady || !m_shown.HoldsFood(target.index)) return;
        const meals::FoodSlot& slot = m_shown.Slot(target.index);
        widget->setToolTip(platform::ToQt(slot.FoodName + "(" + std::string(catalogue::GroupCaption(slot.Group)) + ")"));
        const int meal = meals::MealOfSlot(target.index);
        // Work is done only when the meal under the pointer changes. Advice is announced only if
        // one of the meal's kSlotsPerMeal places, counted from its first, has energy above zero.
        if (meal != m_shown.CurrentMeal) {
            m_shown.CurrentMeal = meal;
            // The blood sugar follows the meal under the mouse.
            if (m_gadgetPanels) m_gadgetPanels->RedrawKind(gadgets::kBloodSugar);
            const int first = meals::FirstSlotOfMeal(meal);
            for (int i = first; i < first + meals::kSlotsPerMeal; ++i) {
                if (m_shown.Slot(i).Nutrients[catalogue::kEnergy] > 0) {
                    announceAdvice();
                    break;
                }
            }
        }
        return;
    }
    case Area::Sheet:
        // A sheet passes its own index to ShowTotals; the nutrient strip passes 3, as
        // DetroitCommand and DietPlanCommand do.
        if (MainReady) nutrition::ShowTotals(m_shown.Day(), target.index, *this);
        return;
    case Area::Strip:
        if (MainReady) nutrition::ShowTotals(m_shown.Day(), 3, *this);
        return;
    case Area::StatusLine:
        if (!m_advice.text.empty()) SetStatus(m_advice.text, foundation::kRgbBlue);
        return;
    case Area::Client:
        if (!MainReady) return;
        // With CurrentMeal at -1, setCurves draws the blood sugar of the latest meal from
        // LatestBox.
        SetStatus({}, 0);
        m_shown.CurrentMeal = -1;
        return;
    case Area::Tab:
        m_shown.CurrentMeal = -1;
        return;
    case Area::PaletteSheet:
        m_shown.AfterDrag = false;
        return;
    case Area::PaletteCell:
        paletteHover(target.index);
        return;
    default:
        return;
    }
}

void frmMain::paletteHover(int cell)
{
    const HoverCell here{m_palette->SelectedGroup(), m_palette->Scroll(), cell};
    // The cell is identified by group, scroll and cell number, so the same cell number after a
    // scroll or a group change counts as a new cell.
    if (here == m_hoverCell) return;
    m_hoverCell = here;
    const std::string name = m_palette->FoodAt(cell);
    if (name.empty()) return;
    const int group = m_palette->SelectedGroup();
    const catalogue::CompositionLine line = catalogue::ReadComposition(m_groups, catalogue::FoodRef{group, name});
    // A food without composition data clears the status line.
    if (!line.present) {
        SetStatus({}, 0);
        return;
    }
    const catalogue::NutrientSet& n = nutrition::ComputePortion(line, name, group, "1").slot.Nutrients;
    const std::string kcal = foundation::FormatNumber(foundation::RoundEven(n[catalogue::kEnergy]), "0");
    const std::string grams = foundation::FormatNumber(foundation::RoundEven(n[catalogue::kWeight]), "0");
    // One portion is shown, e.g. 251.4 kcal and 80 g give "name 251Kcal(80g)".
    SetStatus(name + " " + kcal + "Kcal(" + grams + "g)", 0);
}

// ---- Drags ------------------------------------------------------------------

bool frmMain::dragReady() const
{
    // A pending ranking pick will also hold drags back.
    return MainReady && !RecipeOpen();
}

void frmMain::beginDrag(const Target& source, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Ctrl makes a slot drag a copy, and so does the right button on a picture; a sheet drags only
    // with the left button.
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (source.area) {
    case Area::SlotPicture:
        if (button == Qt::LeftButton || button == Qt::RightButton)
            beginSlotDrag(source.index, button == Qt::RightButton || ctrl);
        break;
    case Area::Sheet:
        if (button == Qt::LeftButton) beginSlotDrag(source.index, ctrl);
        break;
    case Area::SlotLabel:
        // With Shift the label shows the meal's nutrient line instead.
        if ((button == Qt::LeftButton || button == Qt::RightButton) && !(modifiers & Qt::ShiftModifier))
            beginLabelDrag(source.index);
        break;
    case Area::PaletteCell:
        if (button == Qt::LeftButton) beginPaletteDrag(source.index);
        break;
    case Area::Preview:
        if (button == Qt::LeftButton) beginPreviewDrag();
        break;
    default:
        break;
    }
}

void frmMain::beginSlotDrag(int n, bool copy)
{
    // BeginChange and EndChange bracket the lift and the drop, so one undo restores both. Without
    // copy the place is emptied and the day redrawn before the drag runs.
    if (!dragReady() || !m_shown.HoldsFood(n)) return;
    // The picture is taken before clearSlotPicture empties it.
    const QPixmap icon = m_pic[static_cast<size_t>(n)]->pixmap();
    m_copyMode = copy;
    m_dragFromPalette = false;
    // Lifting the food and dropping it are one step to undo.
    m_shown.BeginChange();
    m_shown.LiftSlot(n, copy);
    showCurrentFood();
    if (!copy) {
        clearSlotPicture(n);
        DispAllx();
    }
    // DragIconOption 0 drags an arrow instead of the food's picture.
    runDrag(m_pic[static_cast<size_t>(n)], DragIconOption != 0 ? icon : ArrowPicture());
    m_shown.EndChange();
}

void frmMain::beginLabelDrag(int n)
{
    if (!dragReady() || !m_shown.HoldsFood(n)) return;
    m_copyMode = true;
    m_dragFromPalette = false;
    // A label always lifts a copy, and no change is opened here as beginSlotDrag does.
    m_shown.LiftSlot(n, true);
    showCurrentFood();
    runDrag(m_lblf[static_cast<size_t>(n)], m_pic[static_cast<size_t>(n)]->pixmap());
}

void frmMain::beginPaletteDrag(int cell)
{
    // Unlike the other drags, no dragReady test is made here.
    if (!m_palette->HoldsFood(cell)) return;
    // A digit typed now must not act on the place the palette cell's number
    // happens to name.
    m_shown.AfterDrag = false;
    m_shown.SelectedSlot = cell;
    m_paletteSource = cell;
    // dropOnPalette uses this flag and m_paletteSource to treat a drop back on the same cell as a
    // tap.
    m_dragFromPalette = true;
    if (frmDayFood* tray = DayFoodTray()) tray->DrgMode = 2;
    runDrag(m_palette->CellWidget(cell), DragIconOption != 0 ? m_palette->Picture(cell) : ArrowPicture());
}

void frmMain::beginPreviewDrag()
{
    // The preview drags only when a food is current and its picture is loaded; the drag moves
    // rather than copies.
    if (!dragReady() || m_shown.CurrentFood.FoodName.empty() || m_picTop->pixmap().isNull()) return;
    m_copyMode = false;
    m_dragFromPalette = false;
    runDrag(m_picTop, m_picTop->pixmap());
}

void frmMain::runDrag(QWidget* source, const QPixmap& picture)
{
    // dragStarted is emitted before the drag runs.
    Q_EMIT dragStarted();
    RunFoodDrag(source, FoodDragData(platform::ToQt(m_shown.CurrentFood.FoodName)), picture);
}

// ---- Drops ------------------------------------------------------------------

void frmMain::dropOnSlot(int n)
{
    const meals::ShownDay::Drop drop = m_shown.DropOnSlot(n);
    // ShownDay decides whether anything was placed; if nothing was, the screen and the copy mode
    // are left as they are.
    if (!drop.placed) return;
    DrawFoodIcon(n);
    DispAllx();
    if (drop.announceAdvice) announceAdvice();
    m_copyMode = false;
    // Copy mode and the tray's drag mode are reset only after a drop that placed food.
    if (frmDayFood* tray = DayFoodTray()) tray->DrgMode = 0;
    // The search results window closes here once it exists.
    takeFocus();
}

void frmMain::dropOnPalette(int cell)
{
    // A palette food dropped back on its own cell is a tap.
    if (!m_dragFromPalette || cell != m_paletteSource) return;
    // As in paletteRelease, the target meal is cleared before MoveTapFood places the food.
    m_shown.TargetMeal = -1;
    MoveTapFood();
}

}  // namespace ui
