// The main window's food search and ranking, food maintenance, cloud backup
// and system check: the controllers are built when the window loads, and
// their menu entries, keys and drops lead to them.

#include "ui/main/frmMain.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include "platform/FileDialogs.h"
#include "platform/QtText.h"
#include "services/CloudBackup.h"
#include "ui/catalogue/FoodFinder.h"
#include "ui/catalogue/FoodMenus.h"
#include "ui/main/FoodPalette.h"
#include "ui/recipes/frmRecipe.h"
#include "ui/services/CloudBackupTimer.h"
#include "ui/services/SystemCheckCommand.h"

namespace ui {

// Builds the file dialogs, the food finder, the food menus and the cloud backup timer, wires their
// signals and hooks to this window, and then enables and connects the menu actions it finds by
// object name. Finder(), FoodMaintenance() and CloudBackup() dereference the pointers set here, so
// they must not be used before this has run.
void frmMain::buildCatalogueTools()
{
    // The window creates and owns platform dialogs only when none were supplied through
    // SetFileDialogs. m_ownFiles keeps them alive for as long as m_files points at them.
    if (!m_files) {
        m_ownFiles = std::make_unique<platform::QtFileDialogs>();
        m_files = m_ownFiles.get();
    }
    // An empty HomeFolder falls back to the user's home directory; a folder set beforehand is
    // kept.
    if (HomeFolder.empty()) HomeFolder = platform::PathFromQt(QDir::homePath());

    m_finder = new FoodFinder(m_services, this);
    // The finder asks for the group through this callback each time it needs it, so later tab
    // changes are seen.
    m_finder->currentGroup = [this] { return CurrentGroup; };
    connect(m_finder, &FoodFinder::foodPressed, this, &frmMain::showFoundFood);
    // A drag begun in the search results previews the food and makes it CurrentFood. Clearing
    // m_dragFromPalette marks the drag as one that did not start on a palette cell.
    connect(m_finder, &FoodFinder::dragStarting, this, [this](const catalogue::FoodRef& food) {
        showFoundFood(food);
        m_dragFromPalette = false;
    });
    // Choosing a food places it as a tap would: showFoundFood sets CurrentFood first, and
    // MoveTapFood then places that food.
    connect(m_finder, &FoodFinder::foodChosen, this, [this](const catalogue::FoodRef& food) {
        showFoundFood(food);
        MoveTapFood();
    });
    connect(m_finder, &FoodFinder::searched, this, [this] { LoadGrpIcons(CurrentGroup); });
    // The group is recorded as current before its palette is drawn.
    connect(m_finder, &FoodFinder::restoreGroup, this, [this](int group) {
        CurrentGroup = group;
        LoadGrpIcons(group);
    });
    connect(m_finder, &FoodFinder::foundClosed, this, [this] { activateWindow(); });
    connect(m_finder, &FoodFinder::tableFoodAdded, this,
            [this](const catalogue::FoodRef& food) { LoadMarkIcon(food.group, food.name); });

    // The day-food tray is closed before a keyword search.
    m_finder->beforeKeyword = [this] { CloseDayFood(); };

    m_foodMenus = new FoodMenus(m_services, *m_files, this);
    m_foodMenus->openRegistration = [this](const catalogue::FoodRef& food) { OpenRegist100(food); };
    m_foodMenus->openRecipeEditor = [this](const catalogue::FoodRef& dish) { OpenRecipeEditor(dish); };
    // The food menus learn the dragged food from CurrentFood; an empty name is given as nullopt.
    m_foodMenus->draggedFood = [this]() -> std::optional<catalogue::FoodRef> {
        if (m_shown.CurrentFood.FoodName.empty()) return std::nullopt;
        return catalogue::FoodRef{m_shown.CurrentFood.Group, m_shown.CurrentFood.FoodName};
    };
    // An open recipe editor is asked to save before the catalogue changes under it.
    m_foodMenus->beforeChange = [this] {
        if (frmRecipe* editor = RecipeEditor()) editor->SaveBeforeCatalogueChange();
    };
    // The palette is reloaded for the current group and scrolled back to the top only when toTop
    // is set. An open recipe editor is told as well.
    connect(m_foodMenus, &FoodMenus::catalogueChanged, this, [this](bool toTop) {
        if (toTop) m_palette->ResetScroll();
        LoadGrpIcons(CurrentGroup);
        if (frmRecipe* editor = RecipeEditor()) editor->CatalogueChanged();
    });
    connect(m_foodMenus, &FoodMenus::iconSavedIntoGroup, this, [this](int group) { selectTab(group); });

    // The timer takes the dialogs and HomeFolder as settled above, so both must be in place before
    // this line.
    m_cloud = new CloudBackupTimer(m_services, *m_files, HomeFolder, this);
    // After a pull the shown day is read again and recomputed, and then the count of pulled
    // records is spoken.
    connect(m_cloud, &CloudBackupTimer::pulled, this, [this](int count) {
        LoadDiet();
        DispAllx();
        m_services.speech.SpeakText(PulledPhrase(count));
    });

    // Actions are looked up among this window's children by object name; a name with no action is
    // skipped and nothing is connected for it.
    auto action = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    for (const char* name : {"mnuT_find", "mnuOptFind"}) {
        if (QAction* a = action(name)) {
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, [this] { m_finder->SearchCommand(); });
        }
    }
    if (QAction* a = action("mnuOptLinkCheck")) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this] { m_foodMenus->LinkCheckCommand(); });
    }
    if (QAction* a = action("mnuOptSystemCheck")) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this] {
            SetStatus({}, 0);
            RunSystemCheck(m_services, this, m_shown.ShownDate(), m_shown.Day().WakeTime,
                           m_cloud->Backup().BackupFolder());
        });
    }
    // The check mark takes Toggle's result rather than the click's state, so it shows what the
    // backup actually did.
    if (m_mnuOptOnedrive) {
        m_mnuOptOnedrive->setEnabled(true);
        connect(m_mnuOptOnedrive, &QAction::triggered, this, [this] { m_mnuOptOnedrive->setChecked(m_cloud->Toggle()); });
    }
    if (m_mnuSysEditor) {
        // Each trigger stores the action's checked state as the system setting "Iedit".
        connect(m_mnuSysEditor, &QAction::triggered, this,
                [this](bool on) { m_services.settings.PutSys("Iedit", on); });
    }
}

// Previews the food at amount "1" and takes the previewed portion's slot as CurrentFood. It then
// marks the food on its palette group, which becomes CurrentGroup only if the palette finds the
// food there.
void frmMain::showFoundFood(const catalogue::FoodRef& food)
{
    m_shown.CurrentFood = showPortion(food.name, food.group, "1").portion.slot;
    LoadMarkIcon(food.group, food.name);
}

void frmMain::paletteMenu(int cell, QPoint globalPos)
{
    const std::string name = m_palette->FoodAt(cell);
    // An empty cell, or food menus not yet built, opens no menu.
    if (name.empty() || !m_foodMenus) return;
    const int group = m_palette->SelectedGroup();
    // A standard food's name is the next search word (the dishes that hold it).
    if (catalogue::IsStandardGroup(group)) m_finder->SearchWord = platform::ToQt(name);
    m_foodMenus->ShowFoodMenu({group, name}, globalPos);
}

void frmMain::dropOnTab(int group, QPoint globalPos)
{
    const meals::FoodSlot& food = m_shown.CurrentFood;
    // Nothing is offered without a named CurrentFood in a valid group. Otherwise the menu offers
    // to copy or move that food into the group whose tab received the drop.
    if (food.FoodName.empty() || !catalogue::IsValidGroup(food.Group) || !m_foodMenus) return;
    m_foodMenus->ShowCopyMove({food.Group, food.FoodName}, group, globalPos);
}

}  // namespace ui
