// The shown day on the main window: its 48 slots, loading and saving, tapping
// foods into a meal, the day keys and the portion cutter's step.

#include <QCoreApplication>
#include <QLabel>
#include <exception>

#include "catalogue/CompositionFile.h"
#include "foundation/Numbers.h"
#include "meals/DayRecordFile.h"
#include "meals/DaySlots.h"
#include "nutrition/NutrientTotals.h"
#include "platform/QtText.h"
#include "ui/main/FoodPalette.h"
#include "ui/main/FoodPictures.h"
#include "ui/main/PortionCut.h"
#include "ui/main/frmCut.h"
#include "ui/main/frmMain.h"

namespace ui {
namespace {

meals::FoodSlot& slotOf(meals::DayRecord& day, int n) { return day.Slots[static_cast<size_t>(n)]; }

bool isSlot(int n) { return n >= 0 && n < meals::kSlotCount; }

}  // namespace

void frmMain::WipeFood(int n)
{
    if (!isSlot(n)) return;
    meals::WipeFood(Day, n);
    m_pic[static_cast<size_t>(n)]->clear();
    m_pic[static_cast<size_t>(n)]->setToolTip({});
    m_lblf[static_cast<size_t>(n)]->clear();
}

void frmMain::DrawFoodIcon(int n)
{
    if (!isSlot(n)) return;
    const meals::FoodSlot& slot = slotOf(Day, n);
    if (slot.FoodName.empty()) return;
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

void frmMain::LoadDiet()
{
    CurrentMeal = -1;
    bool exists = false;
    try {
        for (int n = 0; n < meals::kSlotCount; ++n) WipeFood(n);
        exists = meals::LoadDayRecord(ShownDate, m_services.folder.data, Day);
        setWindowTitle(platform::ToQt(meals::DayCaption(ShownDate)));
    } catch (const std::exception&) {
        m_log->WriteLog("LoadDiet");
    }
    try {
        if (exists) {
            for (int n = 0; n < meals::kSlotCount; ++n)
                if (foundation::LeadingNumber(slotOf(Day, n).Amount) != 0) DrawFoodIcon(n);
        } else {
            // A day without record: an empty timeline and no intake or exercise.
            Day.Points.clear();
            Day.DayTotals[catalogue::kEnergy] = 0;
            Day.ExerciseTotal = 0;
        }
    } catch (const std::exception&) {
        m_log->WriteLog("LoadDiet");
    }
    DayDirty = false;
}

void frmMain::SaveDietEx()
{
    if (!DayDirty) return;
    saveShownDay();
    DayDirty = false;
}

meals::SaveOutcome frmMain::saveShownDay()
{
    const meals::SaveEnvironment environment{m_services.folder.data,
                                             m_services.clock,
                                             ShownDate,
                                             m_profile.profile.BodyWeight,
                                             m_services.dialogs,
                                             m_services.speech,
                                             {NEMLO_VERSION_MAJOR, NEMLO_VERSION_MINOR, NEMLO_VERSION_PATCH}};
    meals::SaveOutcome outcome = meals::SaveDayRecord(ShownDate, Day, environment);
    // A day without a weight takes the profile's weight on the first try and
    // writes nothing; the changes must not be lost for that.
    if (outcome == meals::SaveOutcome::WeightTakenFromProfile) outcome = meals::SaveDayRecord(ShownDate, Day, environment);
    return outcome;
}

void frmMain::MoveTapFood()
{
    if (foundation::DayClass(ShownDate, m_services.clock.Today()) > 0) {
        m_services.dialogs.Message("明日以降の食事記録は保存できません。");
        return;
    }
    if (CurrentFood.FoodName.empty()) return;
    if (CurrentFood.Group == -1) {
        m_services.speech.SpeakText("エラー。食品群番号が-1です");
        return;
    }
    const std::optional<int> meal = meals::MealForTap(TargetMeal, m_services.clock.Now());
    if (!meal) return;
    const int n = nutrition::FirstFreeSlot(Day, *meal);
    slotOf(Day, n) = CurrentFood;
    DrawFoodIcon(n);
    LastSlot = n;
    SelectedSlot = n;
    AfterDrag = true;
    CurrentMeal = meals::MealOfSlot(n);
    // Marked before the redraw, so that the new food is written at once.
    DayDirty = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DispAllx();
    announceAdvice();
    // The day-food tray forgets its dragged food here once it exists.
    takeFocus();
}

void frmMain::DispAllx()
{
    if (m_profile.profile.Height == 0) return;
    refreshAdvice();
    nutrition::ComputeDayTotals(Day);
    SaveDietEx();
    redrawGadgets();
}

void frmMain::redrawGadgets()
{
    // The eight gadget panels named by the setting "Gadget" are redrawn here
    // once the gadgets exist.
}

void frmMain::showNutrientStrip(const nutrition::PortionDisplay&)
{
    // The nutrient strip's value labels take display.labels here once the
    // strip is drawn.
}

void frmMain::MoveYesterday() { moveDay(-1); }

void frmMain::MoveTomorrow()
{
    if (foundation::DayClass(ShownDate, m_services.clock.Today()) >= 0) return;
    moveDay(1);
}

void frmMain::moveDay(int days)
{
    SaveDietEx();
    SetStatus({}, 0);
    ShownDate = foundation::DayOf(ShownDate) + days;
    CurrentMeal = -1;
    LoadDiet();
    DispAllx();
    showPortion({}, 0, {});
}

void frmMain::EditDietTable()
{
    const std::filesystem::path file = meals::DayFilePath(m_services.folder.data, ShownDate);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        m_services.dialogs.Message(foundation::FormatDate(ShownDate, "yyyy/mm/dd") + "の食事記録はありません。");
        return;
    }
    if (m_services.showTextFile) m_services.showTextFile(this, file);
    LoadDiet();
    DispAllx();
}

nutrition::PortionDisplay frmMain::showPortion(const std::string& name, int group, const std::string& amount)
{
    nutrition::PortionDisplay display = nutrition::ShowPortion(m_groups, name, group, amount);
    // A food without composition data is still previewed by its icon.
    const QPixmap icon = name.empty() ? QPixmap() : ReadFoodIcon(m_groups.IconPath(catalogue::FoodRef{group, name}));
    if (icon.isNull()) m_picTop->clear();
    else m_picTop->setPixmap(icon);
    m_picTop->setToolTip(icon.isNull() ? QString() : platform::ToQt(name));
    showNutrientStrip(display);
    return display;
}

void frmMain::clearPreview()
{
    m_picTop->clear();
    m_picTop->setToolTip({});
}

void frmMain::removeLastSlot()
{
    if (!isSlot(LastSlot) || slotOf(Day, LastSlot).IsFree()) return;
    WipeFood(LastSlot);
    showNutrientStrip({});
    DayDirty = true;
    DispAllx();
}

void frmMain::halveSelectedSlot()
{
    AfterDrag = false;
    if (!isSlot(SelectedSlot) || slotOf(Day, SelectedSlot).IsFree()) return;
    meals::FoodSlot& slot = slotOf(Day, SelectedSlot);
    slot.Amount = "0.5";
    slot.Nutrients = showPortion(slot.FoodName, slot.Group, slot.Amount).portion.slot.Nutrients;
    // Half a portion is kept as grams, so it stays half of what was placed.
    slot.Amount = foundation::FormatSingle(slot.Nutrients[catalogue::kWeight], "0") + "g";
    DrawFoodIcon(SelectedSlot);
    DayDirty = true;
    DispAllx();
}

void frmMain::CutPortion(const QString& keyInput)
{
    const int s = icoNo;
    if (!isSlot(s) || slotOf(Day, s).IsFree()) return;
    QString answer;
    {
        frmCut cut(m_groups, DayDirty, this);
        const meals::FoodSlot& slot = slotOf(Day, s);
        cut.Filename = platform::ToQt(slot.FoodName) + QLatin1Char(',') + QString::number(slot.Group);
        cut.KeyInput = keyInput;
        answer = cut.Run();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const CutAction action = CutActionOf(platform::FromQt(answer));
    meals::FoodSlot& slot = slotOf(Day, s);
    if (action.kind == CutAction::Remove) {
        WipeFood(s);
        showNutrientStrip({});
        CurrentFood.FoodName.clear();
        clearPreview();
    } else if (action.kind == CutAction::SetAmount) {
        slot.Amount = action.amount;
    }
    if (!slot.IsFree()) {
        const nutrition::PortionDisplay display = showPortion(slot.FoodName, slot.Group, slot.Amount);
        slot.Nutrients = display.portion.slot.Nutrients;
        CurrentFood = display.portion.slot;
        DrawFoodIcon(s);
    }
    DayDirty = true;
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
    if (m_palette && m_palette->LoadMarkIcon(group, food)) CurrentGroup = group;
}

}  // namespace ui
