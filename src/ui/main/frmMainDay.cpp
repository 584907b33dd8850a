// The shown day on the main window: drawing its 48 slots, and the window's
// side of loading and saving, tapping foods into a meal, the day keys and the
// portion cutter. The rules themselves are the shown day's (meals::ShownDay).

#include <QCoreApplication>
#include <QLabel>

#include "catalogue/CompositionFile.h"
#include "foundation/Numbers.h"
#include "meals/DayRecordFile.h"
#include "meals/DaySlots.h"
#include "platform/QtText.h"
#include "ui/main/FoodPalette.h"
#include "ui/main/FoodPictures.h"
#include "ui/main/frmCut.h"
#include "ui/main/frmMain.h"
#include "ui/meals/frmDayFood.h"

#include "ui/gadgets/NutrientStripView.h"

namespace ui {

void frmMain::clearSlotPicture(int n)
{
    // Only the picture, its tooltip and the label are cleared; the record itself is untouched, and
    // an out-of-range n is ignored.
    if (!meals::ShownDay::IsSlot(n)) return;
    m_pic[static_cast<size_t>(n)]->clear();
    m_pic[static_cast<size_t>(n)]->setToolTip({});
    m_lblf[static_cast<size_t>(n)]->clear();
}

void frmMain::WipeFood(int n)
{
    if (!meals::ShownDay::IsSlot(n)) return;
    // The slot is freed in the record first, and then its picture is cleared.
    m_shown.WipeFood(n);
    clearSlotPicture(n);
}

void frmMain::DrawFoodIcon(int n)
{
    // A slot without food draws nothing and leaves its widgets as they were.
    if (!m_shown.HoldsFood(n)) return;
    const meals::FoodSlot& slot = m_shown.Slot(n);
    if (slot.Group == -1) {
        m_services.dialogs.Message("食品群の番号が-1となっています。正しくありません。");
        return;
    }
    m_lblf[static_cast<size_t>(n)]->setText(platform::ToQt(meals::SlotLabelText(slot)));
    // A missing icon leaves the place empty rather than showing the food that was there before.
    const QPixmap icon = ReadFoodIcon(m_groups.IconPath(catalogue::FoodRef{slot.Group, slot.FoodName}));
    if (icon.isNull()) m_pic[static_cast<size_t>(n)]->clear();
    else m_pic[static_cast<size_t>(n)]->setPixmap(icon);
}

void frmMain::drawSlots()
{
    for (int n = 0; n < meals::kSlotCount; ++n) {
        // Every slot is cleared first, so a slot emptied since the last draw does not keep its old
        // picture.
        clearSlotPicture(n);
        // A slot whose amount reads as 0 is kept in the record but not shown.
        if (foundation::LeadingNumber(m_shown.Slot(n).Amount) != 0) DrawFoodIcon(n);
    }
}

void frmMain::LoadDiet()
{
    // Reads the record, then sets the caption to the shown date and redraws every slot from it.
    m_shown.Load();
    setWindowTitle(platform::ToQt(meals::DayCaption(m_shown.ShownDate())));
    drawSlots();
}

void frmMain::SaveDietEx() { m_shown.SaveIfDirty(); }

void frmMain::MoveTapFood()
{
    // Nothing happens when no slot takes the tapped food. Otherwise the new slot is drawn and
    // painted without handling input before the totals and the advice are recomputed. The tray's
    // drag mode then goes back to 0, and focus returns to the window.
    const std::optional<int> n = m_shown.PlaceTappedFood();
    if (!n) return;
    DrawFoodIcon(*n);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DispAllx();
    announceAdvice();
    if (frmDayFood* tray = DayFoodTray()) tray->DrgMode = 0;
    takeFocus();
}

void frmMain::DispAllx()
{
    // CommitChange always runs. The rest waits for a profile with a non-zero height, which the
    // back-load reads, so before then no advice is computed and nothing is saved.
    m_shown.CommitChange();
    if (m_profile.profile.Height == 0) return;
    refreshAdvice();
    m_shown.RecomputeAndSave();
    // The gadget panels, the tray and the calendar redraw on this signal.
    Q_EMIT m_services.dayEvents.dayChanged();
}

void frmMain::showNutrientStrip(const nutrition::PortionDisplay& display)
{
    // A display that is not shown passes an empty label list, which clears the strip.
    if (m_picGrd) m_picGrd->ShowValues(display.shown ? display.labels : decltype(display.labels){});
}

void frmMain::MoveYesterday() { moveDay(-1); }

void frmMain::MoveTomorrow() { moveDay(1); }

void frmMain::moveDay(int days)
{
    // Cleared first, so that a failed save of the day being left stays in sight.
    SetStatus({}, 0);
    // When MoveDay refuses, the caption and the slots stay as they were. After a move, the empty
    // name passed to showPortion clears the preview.
    if (!m_shown.MoveDay(days)) return;
    setWindowTitle(platform::ToQt(meals::DayCaption(m_shown.ShownDate())));
    drawSlots();
    DispAllx();
    showPortion({}, 0, {});
}

void frmMain::EditDietTable()
{
    const std::filesystem::path file = meals::DayFilePath(m_services.folder.data, m_shown.ShownDate());
    std::error_code ec;
    // Only an existing record file is opened; for a missing one the date is reported and the day
    // is not read again.
    if (!std::filesystem::exists(file, ec)) {
        m_services.dialogs.Message(foundation::FormatDate(m_shown.ShownDate(), "yyyy/mm/dd") + "の食事記録はありません。");
        return;
    }
    // showTextFile may be unset, and the day is still read again and redrawn afterwards.
    if (m_services.showTextFile) m_services.showTextFile(this, file);
    LoadDiet();
    DispAllx();
}

nutrition::PortionDisplay frmMain::showPortion(const std::string& name, int group, const std::string& amount)
{
    // The icon is shown with the name as its tooltip, and both are cleared when the name is empty
    // or no icon is read. The display is returned for callers such as showFoundFood.
    nutrition::PortionDisplay display = nutrition::ShowPortion(m_groups, name, group, amount);
    // A food without composition data is still previewed by its icon.
    const QPixmap icon = name.empty() ? QPixmap() : ReadFoodIcon(m_groups.IconPath(catalogue::FoodRef{group, name}));
    if (icon.isNull()) m_picTop->clear();
    else m_picTop->setPixmap(icon);
    m_picTop->setToolTip(icon.isNull() ? QString() : platform::ToQt(name));
    showNutrientStrip(display);
    return display;
}

void frmMain::showCurrentFood()
{
    const meals::FoodSlot& food = m_shown.CurrentFood;
    showPortion(food.FoodName, food.Group, food.Amount);
}

void frmMain::clearPreview()
{
    m_picTop->clear();
    m_picTop->setToolTip({});
}

void frmMain::removeLastSlot()
{
    // LastSlot is read before the removal so that the removed slot's picture can be cleared
    // afterwards.
    const int n = m_shown.LastSlot;
    if (!m_shown.RemoveLastSlot()) return;
    clearSlotPicture(n);
    showNutrientStrip({});
    DispAllx();
}

void frmMain::halveSelectedSlot()
{
    const std::optional<int> n = m_shown.HalveSelectedSlot();
    // Nothing is redrawn when no slot was halved; otherwise the halved portion is previewed and
    // its icon and the totals are redrawn.
    if (!n) return;
    const meals::FoodSlot& slot = m_shown.Slot(*n);
    showPortion(slot.FoodName, slot.Group, slot.Amount);
    DrawFoodIcon(*n);
    DispAllx();
}

void frmMain::CutPortion(const QString& keyInput)
{
    // Only a slot that holds food opens the cutter.
    if (!m_shown.HoldsFood(m_shown.icoNo)) return;
    meals::CutAction answer;
    {
        const meals::FoodSlot& slot = m_shown.Slot(m_shown.icoNo);
        frmCut cut(m_groups, this);
        cut.Food = catalogue::FoodRef{slot.Group, slot.FoodName};
        cut.KeyInput = keyInput;
        answer = cut.Run();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const meals::ShownDay::Cut cut = m_shown.ApplyCut(answer);
    // A negative slot means the cut changed nothing. A removed slot has its picture, the strip and
    // the preview cleared; otherwise CurrentFood is previewed and the slot redrawn.
    if (cut.slot < 0) return;
    if (cut.removed) {
        clearSlotPicture(cut.slot);
        showNutrientStrip({});
        clearPreview();
    } else {
        showCurrentFood();
        DrawFoodIcon(cut.slot);
    }
    DispAllx();
    takeFocus();
}

void frmMain::LoadGrpIcons(int group)
{
    if (m_palette) m_palette->LoadGrpIcons(group);
}

void frmMain::Markicon(int n)
{
    if (m_palette) m_palette->Markicon(n);
}

void frmMain::LoadMarkIcon(int group, const std::string& food)
{
    // CurrentGroup changes only when the palette finds and marks the food.
    if (m_palette && m_palette->LoadMarkIcon(group, food)) CurrentGroup = group;
}

}  // namespace ui
