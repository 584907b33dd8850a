// The main window's commands on whole meals and days, undo, and the windows
// it opens for the day: the day-food tray, the dish wizard, the recipe editor
// and the composition registration.

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <system_error>

#include "foundation/Cp932.h"
#include "meals/DayCommands.h"
#include "meals/MealClipboard.h"
#include "meals/MealReport.h"
#include "platform/QtText.h"
#include "ui/catalogue/FoodFinder.h"
#include "ui/catalogue/frmRegist100.h"
#include "ui/main/FoodPalette.h"
#include "ui/main/frmMain.h"
#include "ui/meals/frmDayFood.h"
#include "ui/recipes/frmFoodWiz.h"
#include "ui/recipes/frmRecipe.h"

namespace ui {

// ---- The meal pop-up menu ----------------------------------------------------------

void frmMain::buildMealMenu()
{
    // Built once; each entry reads the slot from m_shown.icoNo when it fires, so it acts on the
    // slot that showMealMenu recorded last, not on any slot fixed at build time.
    m_mnuPopRtButton = new QMenu(this);
    m_mnuPopRtButton->setObjectName(QStringLiteral("mnuPopRtButton"));
    // A "-" caption makes a separator; a real caption with a null command opens the dish wizard
    // for the meal instead of calling a member.
    struct Entry {
        const char* caption;
        void (frmMain::*command)(int);
    };
    const Entry entries[] = {{"食事を切り取る", &frmMain::CutMeal},  {"食事をコピーする", &frmMain::CopyMeal},
                             {"食事を貼り付ける", &frmMain::PasteMeal}, {"-", nullptr},
                             {"昨日と同じ", &frmMain::SameAsYesterday}, {"-", nullptr},
                             {"レシピ登録ウィザード", nullptr}};
    int index = 0;
    for (const Entry& entry : entries) {
        QAction* action = QString::fromUtf8(entry.caption) == QStringLiteral("-")
                              ? m_mnuPopRtButton->addSeparator()
                              : m_mnuPopRtButton->addAction(QString::fromUtf8(entry.caption));
        // Every entry is numbered in table order, separators included, so the last entry here is
        // mnuPopRtButton_6.
        action->setObjectName(QStringLiteral("mnuPopRtButton_%1").arg(index++));
        if (action->isSeparator()) continue;
        auto command = entry.command;
        connect(action, &QAction::triggered, this, [this, command] {
            // A negative icoNo is clamped to slot 0, so the command then acts on the meal of slot
            // 0.
            const int meal = meals::MealOfSlot(std::max(0, m_shown.icoNo));
            if (command) (this->*command)(meal);
            else OpenFoodWiz(meal, false);
        });
    }
}

void frmMain::showMealMenu(int slot)
{
    // Both the slot and its meal are stored before the menu pops up, so the entry's lambda and the
    // blood-sugar curve see the meal that was right-clicked.
    m_shown.icoNo = slot;
    m_shown.CurrentMeal = meals::MealOfSlot(slot);
    m_mnuPopRtButton->popup(QCursor::pos());
}

void frmMain::CopyMeal(int meal)
{
    QGuiApplication::clipboard()->setText(platform::ToQt(meals::MealClipboardText(m_shown.Day(), meal)));
}

void frmMain::CutMeal(int meal)
{
    // The clipboard is written before the meal is freed. Clearing the preview with an empty
    // showPortion keeps it from showing a food that is no longer placed.
    CopyMeal(meal);
    meals::FreeMeal(m_shown.Day(), meal);
    m_shown.MarkDirty();
    drawSlots();
    DispAllx();
    showPortion({}, 0, {});
}

void frmMain::PasteMeal(int meal)
{
    const meals::ParsedMeal parsed = meals::ParseMealClipboard(platform::FromQt(QGuiApplication::clipboard()->text()));
    // When parsing fails the day is left untouched: an empty clipboard is only spoken, and any
    // other text gets a message box.
    if (!parsed.places) {
        if (parsed.refusal == meals::ClipboardRefusal::Empty) m_services.speech.SpeakText(std::string(meals::kNoClipboardData));
        else m_services.dialogs.Message(std::string(meals::kClipboardNotAMeal));
        return;
    }
    meals::PutMeal(m_shown.Day(), meal, *parsed.places);
    m_shown.MarkDirty();
    drawSlots();
    DispAllx();
}

void frmMain::SameAsYesterday(int meal)
{
    const std::optional<meals::MealPlaces> places =
        meals::YesterdaysMeal(m_services.folder.data, m_shown.ShownDate(), meal);
    // A missing or unreadable record of the day before leaves the meal as it was.
    if (!places) {
        // Nothing is taken from a record that cannot be read.
        m_services.dialogs.Message(foundation::FormatDate(m_shown.ShownDate() - 1, "yyyy/mm/dd") +
                                   " の食事記録が読めません。");
        return;
    }
    meals::PutMeal(m_shown.Day(), meal, *places);
    // For a shown date whose DayClass against today is positive, the wake time comes from the
    // Wakeup setting; a zero from FutureWakeTime keeps the stored one.
    if (foundation::DayClass(m_shown.ShownDate(), m_services.clock.Today()) > 0) {
        const foundation::OleDate wake =
            meals::FutureWakeTime(m_shown.ShownDate(), m_services.settings.GetSysText("Wakeup"));
        if (wake != 0) m_shown.Day().WakeTime = wake;
    }
    m_shown.MarkDirty();
    drawSlots();
    DispAllx();
}

// ---- The day commands of the options menu ------------------------------------------

void frmMain::ViewDayRecordCommand()
{
    (void)m_shown.Save();
    // The day is saved first so the table shows pending changes; LoadDiet then reads back whatever
    // the table wrote.
    EditDietTable();
    LoadDiet();
}

void frmMain::ViewMealReportCommand()
{
    const std::filesystem::path file = m_services.folder.File("Meal.txt");
    // The report goes to Meal.txt in the data folder, is shown, and is then removed with an error
    // code so a failed removal throws nothing.
    const bool written = foundation::WriteTextLines(file, meals::MealReportLines(m_shown.Day(), m_shown.ShownDate()));
    if (!written) m_services.dialogs.Message(file.string() + "が書けません。");
    // The spoken no-data line also follows a failed write or a missing viewer hook, so a failed
    // write gets both a message box and speech.
    if (written && meals::HasFood(m_shown.Day()) && m_services.showTextFile) m_services.showTextFile(this, file);
    else m_services.speech.SpeakText("食事データがありません。");
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

void frmMain::DeleteDayRecordCommand()
{
    const foundation::OleDate date = m_shown.ShownDate();
    std::error_code ec;
    // Without a record file there is nothing to delete and no question is asked.
    if (!std::filesystem::exists(meals::DayFilePath(m_services.folder.data, date), ec)) return;
    // Whether the date is today is taken before deleting, since the answer decides the reply
    // below.
    const bool today = foundation::DayClass(date, m_services.clock.Today()) == 0;
    if (!m_services.dialogs.AskYesNo(meals::DeleteDayQuestion(date, m_services.clock.Today()))) return;
    // Any result other than Deleted is spoken as a failure and leaves the shown day as it was.
    if (meals::DeleteDayRecord(m_services.folder.data, date) != meals::DeleteDay::Deleted) {
        m_services.speech.SpeakText("削除できませんでした。");
        return;
    }
    LoadDiet();
    DispAllx();
    // Dirty is cleared after the reload, so the emptied day is not counted as changed.
    m_shown.ClearDirty();
    if (today) {
        m_services.speech.SpeakText("OK");
    } else {
        m_services.speech.SpeakText("削除しました");
        m_services.dialogs.Message(foundation::FormatDate(date, "yyyy/mm/dd") + " の食事記録を削除しました。");
    }
}

// ---- Undo ---------------------------------------------------------------------------

void frmMain::UndoCommand()
{
    // Undo and Redo return false when there is nothing to step over; the screen is only redrawn
    // after a real step.
    if (!m_shown.Undo()) return;
    drawSlots();
    DispAllx();
}

void frmMain::RedoCommand()
{
    if (!m_shown.Redo()) return;
    drawSlots();
    DispAllx();
}

// ---- The meal nutrient line -------------------------------------------------------

void frmMain::dispIngredient(int slot)
{
    SetStatus(meals::MealNutrientLine(m_shown.Day(), meals::MealOfSlot(slot)), foundation::kRgbGreen);
}

// ---- The windows of the day ---------------------------------------------------------

namespace {

// A window closed with Qt::WA_DeleteOnClose lives on, hidden, until its
// deletion comes round: only a visible one counts as open.
template <typename T>
T* openWindow(const QPointer<T>& window)
{
    // QPointer becomes null once the window is deleted, and the visibility test covers the time
    // between close and deletion.
    return window && window->isVisible() ? window.data() : nullptr;
}

}  // namespace

frmDayFood* frmMain::DayFoodTray() const { return openWindow(m_dayFood); }
frmFoodWiz* frmMain::FoodWizard() const { return openWindow(m_foodWiz); }
frmRecipe* frmMain::RecipeEditor() const { return openWindow(m_recipe); }
bool frmMain::RecipeOpen() const { return openWindow(m_recipe) != nullptr; }

void frmMain::OpenDayFood(int meal)
{
    // The target is stored one above the meal index, so meal 0 is kept as 1; paletteRelease and
    // dropOnPalette store -1.
    m_shown.TargetMeal = meal + 1;
    // A new tray is made only when none is visible, so a hidden one awaiting deletion is replaced;
    // foodPressed is connected once per new tray.
    if (!DayFoodTray()) {
        m_dayFood = new frmDayFood(m_services, this);
        connect(m_dayFood, &frmDayFood::foodPressed, this,
                [this](const catalogue::FoodRef& food) { LoadMarkIcon(food.group, food.name); });
    }
    m_dayFood->show();
    m_dayFood->raise();
}

void frmMain::CloseDayFood()
{
    if (frmDayFood* tray = DayFoodTray()) tray->close();
}

void frmMain::OpenFoodWiz(int meal, bool modal)
{
    // Recorded even when an open wizard is only raised.
    m_wizardMeal = meal;
    if (frmFoodWiz* open = FoodWizard()) {
        // One wizard at a time, for the meal asked for last.
        if (open->meal() == meal || !open->close()) {
            open->raise();
            open->activateWindow();
            return;
        }
    }
    m_foodWiz = new frmFoodWiz(m_services, meal, this);
    connect(m_foodWiz, &frmFoodWiz::dishSaved, this, [this](const catalogue::FoodRef& food) {
        // The palette is reloaded only when it shows the saved dish's group.
        if (m_palette && m_palette->SelectedGroup() == food.group) LoadGrpIcons(food.group);
    });
    if (modal) m_foodWiz->setWindowModality(Qt::ApplicationModal);
    m_foodWiz->show();
}

void frmMain::OpenRecipeEditor(const catalogue::FoodRef& dish)
{
    // Only dishes have recipes; other foods are ignored.
    if (!catalogue::IsDishGroup(dish.group)) return;
    if (RecipeOpen()) {
        m_recipe->raise();
        m_recipe->activateWindow();
        return;
    }
    // The group is remembered at opening, from the palette or else CurrentGroup, and reloaded on
    // close when it is 0 or more.
    m_recipeTab = m_palette ? m_palette->SelectedGroup() : CurrentGroup;
    m_recipe = new frmRecipe(m_services, dish, this);
    // Enter in the editor searches the dishes holding the standard food last
    // right-clicked in the palette, when there is one.
    m_recipe->setSearchHook([this] {
        // Returning false tells the editor that no search was run.
        if (!m_finder || m_finder->SearchWord.isEmpty()) return false;
        m_finder->SearchCommand();
        return true;
    });
    connect(m_recipe, &frmRecipe::closed, this, [this] {
        // The palette shows the saved dish.
        if (m_recipeTab >= 0) LoadGrpIcons(m_recipeTab);
        takeFocus();
    });
    m_recipe->show();
}

void frmMain::OpenRegist100(const catalogue::FoodRef& food)
{
    // Only standard foods can be registered; the palette is reloaded only when it shows that
    // food's group.
    if (!catalogue::IsStandardGroup(food.group)) return;
    frmRegist100::Open(m_services, food, this);
    if (m_palette && m_palette->SelectedGroup() == food.group) LoadGrpIcons(food.group);
}

}  // namespace ui
