/*
 * Builds the food menus and the copy/move menu once, wires each entry to a command, and runs those
 * commands on the catalogue. ShowFoodMenu stores SelectedFood, and ShowCopyMove stores m_dropped
 * and m_target, before popping up a menu without waiting, so the command later reads that stored
 * state. Each changing command asks through the dialogs, calls beforeChange, runs the catalogue
 * maintenance, shows or speaks its failure message and emits catalogueChanged. Rename and move
 * also rewrite the recipes that name the food, through reportRelink.
 */
#include "ui/catalogue/FoodMenus.h"

#include <QAction>
#include <QMenu>
#include <QProcess>

#include "catalogue/CompositionFile.h"
#include "catalogue/FoodMaintenance.h"
#include "catalogue/FoodName.h"
#include "foundation/Cp932.h"
#include "foundation/Helpers.h"
#include "foundation/Paths.h"
#include "platform/QtText.h"
#include "recipes/RecipeLinks.h"
#include "ui/iconeditor/frmIedit.h"

namespace ui {
namespace {

QAction* addEntry(QMenu* menu, const char* name, const QString& caption)
{
    // A "-" caption makes a separator, which still gets the object name.
    QAction* action = caption == QStringLiteral("-") ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

std::string dishList(const std::vector<catalogue::FoodRef>& dishes)
{
    std::string text;
    // Each dish goes on its own line, begun with a newline, as group caption, slash and name. No
    // dishes give an empty string, so callers can append the result unconditionally.
    for (const catalogue::FoodRef& d : dishes) text += "\n" + std::string(catalogue::GroupCaption(d.group)) + "/" + d.name;
    return text;
}

}  // namespace

FoodMenus::FoodMenus(const MainServices& services, platform::FileDialogs& files, QWidget* mainWindow)
    : QObject(mainWindow), m_services(services), m_files(files), m_main(mainWindow), m_groups(services.groups)
{
    buildMenus();
}

FoodMenus::~FoodMenus()
{
    // The menus are made without a parent, so they are deleted here.
    delete m_mnuImgFoodSub1;
    delete m_mnuImgFoodSub2;
    delete m_mnuCopyMove;
}

void FoodMenus::buildMenus()
{
    m_mnuImgFoodSub1 = new QMenu;
    m_mnuImgFoodSub1->setObjectName(QStringLiteral("mnuImgFoodSub1"));
    // The first entry of each food menu is the one ShowFoodMenu enables or disables, so it has to
    // stay first.
    connect(addEntry(m_mnuImgFoodSub1, "mnuImgFoodSub1_0", QStringLiteral("成分データの登録")), &QAction::triggered,
            this, [this] {
                if (SelectedFood && openRegistration) openRegistration(*SelectedFood);
            });
    connect(addEntry(m_mnuImgFoodSub1, "mnuImgFoodSub1_1", QStringLiteral("アイコンの編集")), &QAction::triggered,
            this, [this] { EditIconCommand(); });
    addEntry(m_mnuImgFoodSub1, "mnuImgFoodSub1_2", QStringLiteral("-"));
    connect(addEntry(m_mnuImgFoodSub1, "mnuImgFoodSub1_3", QStringLiteral("食品の削除")), &QAction::triggered, this,
            [this] { DeleteCommand(); });
    connect(addEntry(m_mnuImgFoodSub1, "mnuImgFoodSub1_4", QStringLiteral("食品名の変更")), &QAction::triggered,
            this, [this] { RenameCommand(); });

    m_mnuImgFoodSub2 = new QMenu;
    m_mnuImgFoodSub2->setObjectName(QStringLiteral("mnuImgFoodSub2"));
    connect(addEntry(m_mnuImgFoodSub2, "mnuImgFoodSub2_0", QStringLiteral("レシピの記入")), &QAction::triggered,
            this, [this] {
                if (SelectedFood && openRecipeEditor) openRecipeEditor(*SelectedFood);
            });
    connect(addEntry(m_mnuImgFoodSub2, "mnuImgFoodSub2_1", QStringLiteral("アイコンの編集")), &QAction::triggered,
            this, [this] { EditIconCommand(); });
    addEntry(m_mnuImgFoodSub2, "mnuImgFoodSub2_2", QStringLiteral("-"));
    connect(addEntry(m_mnuImgFoodSub2, "mnuImgFoodSub2_3", QStringLiteral("食品の削除")), &QAction::triggered, this,
            [this] { DeleteCommand(); });
    connect(addEntry(m_mnuImgFoodSub2, "mnuImgFoodSub2_4", QStringLiteral("料理名の変更")), &QAction::triggered,
            this, [this] { RenameCommand(); });
    connect(addEntry(m_mnuImgFoodSub2, "mnuImgFoodSub2_5", QStringLiteral("料理の２重化")), &QAction::triggered,
            this, [this] { DuplicateCommand(); });

    m_mnuCopyMove = new QMenu;
    m_mnuCopyMove->setObjectName(QStringLiteral("mnuCopyMove"));
    // Both captions start empty and are written by ShowCopyMove, which takes entry 0 as copy and
    // entry 1 as move.
    connect(addEntry(m_mnuCopyMove, "mnuCopyMove_0", QString()), &QAction::triggered, this, [this] {
        // Nothing happens before ShowCopyMove has stored a dropped food.
        if (m_dropped) CopyOrMove(*m_dropped, m_target, false);
    });
    connect(addEntry(m_mnuCopyMove, "mnuCopyMove_1", QString()), &QAction::triggered, this, [this] {
        if (m_dropped) CopyOrMove(*m_dropped, m_target, true);
    });
}

QMenu* FoodMenus::FoodMenu(int group) const
{
    return catalogue::IsDishGroup(group) ? m_mnuImgFoodSub2 : m_mnuImgFoodSub1;
}

void FoodMenus::ShowFoodMenu(const catalogue::FoodRef& food, QPoint globalPos)
{
    SelectedFood = food;
    QMenu* menu = FoodMenu(food.group);
    const QList<QAction*> actions = menu->actions();
    // The first entry opens the recipe editor for a dish and the registration window otherwise; it
    // is disabled when the matching function is unset.
    if (!actions.isEmpty())
        actions.front()->setEnabled(catalogue::IsDishGroup(food.group) ? bool(openRecipeEditor) : bool(openRegistration));
    // popup returns at once, so SelectedFood stays set for the entry chosen later.
    menu->popup(globalPos);
}

void FoodMenus::ShowCopyMove(const catalogue::FoodRef& food, int target, QPoint globalPos)
{
    // An invalid target shows no menu and keeps the earlier dropped food and target.
    if (!catalogue::IsValidGroup(target)) return;
    if (catalogue::IsUserGroup(target)) (void)foundation::MakeFolderPath(m_groups.Folder(target));
    m_dropped = food;
    m_target = target;
    const QString caption = platform::ToQt(std::string(catalogue::GroupCaption(target)));
    const QList<QAction*> actions = m_mnuCopyMove->actions();
    actions[0]->setText(QStringLiteral("「") + caption + QStringLiteral("」へコピー"));
    actions[1]->setText(QStringLiteral("「") + caption + QStringLiteral("」へ移動"));
    m_mnuCopyMove->popup(globalPos);
}

bool FoodMenus::DeleteCommand()
{
    if (!SelectedFood) return false;
    const catalogue::FoodRef food = *SelectedFood;
    std::string question = food.name + " を削除します。よろしいですか？";
    const std::vector<catalogue::FoodRef> dishes = recipes::DishesUsing(m_groups, food);
    // The dishes whose recipes use the food are listed in the question.
    if (!dishes.empty()) question += "\n\nこの食品は次の料理のレシピで使われています。" + dishList(dishes);
    // A no answer changes nothing, and beforeChange does not run.
    if (!m_services.dialogs.AskYesNo(question)) return false;
    if (beforeChange) beforeChange();
    const catalogue::MaintenanceResult result = catalogue::DeleteFood(m_groups, food);
    if (!result.ok()) m_services.dialogs.Message(result.message);
    // Emitted after a failed delete too, so the palette is rebuilt either way.
    Q_EMIT catalogueChanged(false);
    return result.ok();
}

void FoodMenus::reportRelink(const catalogue::FoodRef& from, const catalogue::FoodRef& to)
{
    const recipes::RelinkResult relinked = recipes::RelinkIngredient(m_groups, from, to);
    // Only the dishes that could not be rewritten are reported; a full success shows nothing.
    if (!relinked.failed.empty())
        m_services.dialogs.Message("次の料理のレシピは「" + from.name + "」のままです。書き換えられませんでした。" +
                                   dishList(relinked.failed));
}

bool FoodMenus::RenameCommand()
{
    if (!SelectedFood) return false;
    const catalogue::FoodRef food = *SelectedFood;
    const bool dish = catalogue::IsDishGroup(food.group);
    const std::optional<std::string> answer = m_services.dialogs.Input(
        "食品名を変更します。変更すると、これまでの食事記録が読めなくなります。よろしければ、新しい名前を入力してください。",
        dish ? "料理名の変更" : "食品名の変更", food.name);
    // No answer, or an empty one, returns before beforeChange runs.
    if (!answer || answer->empty()) return false;
    if (beforeChange) beforeChange();
    const catalogue::MaintenanceResult result = catalogue::RenameFood(m_groups, food, *answer);
    switch (result.status) {
    case catalogue::MaintenanceStatus::Done: break;
    // A name already taken is only spoken; every other failure is shown as a message.
    case catalogue::MaintenanceStatus::Taken: m_services.speech.SpeakText(result.message); return false;
    default: m_services.dialogs.Message(result.message); return false;
    }
    // Recipes are relinked from the old name to the new one in the same group. SelectedFood
    // follows the rename, so later entries act on the renamed food.
    reportRelink(food, {food.group, *answer});
    SelectedFood = catalogue::FoodRef{food.group, *answer};
    Q_EMIT catalogueChanged(false);
    return true;
}

bool FoodMenus::DuplicateCommand()
{
    if (!SelectedFood) return false;
    const catalogue::FoodRef food = *SelectedFood;
    const std::optional<std::string> answer = m_services.dialogs.Input(
        "同じ食品グループにコピーします。新しい料理名を入力してください。", "料理の２重化", food.name);
    if (!answer || answer->empty()) return false;
    if (beforeChange) beforeChange();
    const catalogue::MaintenanceResult result = catalogue::DuplicateFood(m_groups, food, *answer);
    switch (result.status) {
    case catalogue::MaintenanceStatus::Done: break;
    case catalogue::MaintenanceStatus::Taken:
        m_services.speech.SpeakText(result.message);
        // Unlike a rename, a taken name is both spoken and shown.
        m_services.dialogs.Message("同名の食品がすでにあるので変更できません。");
        return false;
    default: m_services.dialogs.Message(result.message); return false;
    }
    Q_EMIT catalogueChanged(false);
    return true;
}

bool FoodMenus::CopyOrMove(const catalogue::FoodRef& food, int target, bool move)
{
    // A drop on the food's own group or on an invalid group does nothing and asks nothing.
    if (food.group == target || !catalogue::IsValidGroup(target)) return false;
    (void)foundation::MakeFolderPath(m_groups.Folder(target));
    // Asks only when the target folder already has a food of that name.
    if (catalogue::FoodExists(m_groups.Folder(target), food.name) &&
        !m_services.dialogs.AskYesNo(move ? "同名の食品があります。移動しますか？" : "同名の食品があります。コピーしますか？"))
        return false;
    if (beforeChange) beforeChange();
    const catalogue::MaintenanceResult result = move
                                                    ? catalogue::MoveFoodToGroup(m_groups, food, target, m_services.dialogs)
                                                    : catalogue::CopyFoodToGroup(m_groups, food, target, m_services.dialogs);
    if (!result.ok()) {
        // ConvertFoodFile has shown its own messages when there is no text.
        if (!result.message.empty()) m_services.dialogs.Message(result.message);
        return false;
    }
    // A copy returns true without catalogueChanged. Only a move relinks recipes to the target
    // group and rebuilds the palette from its first row.
    if (move) {
        reportRelink(food, {target, food.name});
        Q_EMIT catalogueChanged(true);
    }
    return true;
}

void FoodMenus::EditIconCommand()
{
    if (!SelectedFood) return;
    const catalogue::FoodRef food = *SelectedFood;
    const std::filesystem::path external = foundation::ResolveNoCase(m_services.folder.program, "iedit");
    std::error_code ec;
    // The external editor is used only when the setting reads "True" and the file exists;
    // otherwise the built-in editor runs modally.
    if (m_services.settings.GetSysText("Iedit") == "True" && std::filesystem::is_regular_file(external, ec)) {
        // Started with the icon's path as its one argument, through no shell.
        QProcess::startDetached(platform::ToQt(external), {platform::ToQt(m_groups.IconPath(food))},
                                platform::ToQt(m_services.folder.program));
        return;
    }
    frmIedit editor(m_services, m_files, m_main);
    editor.draggedFood = draggedFood;
    editor.SetSelectedFood(food);
    connect(&editor, &frmIedit::savedIntoGroup, this, &FoodMenus::iconSavedIntoGroup);
    editor.Load();
    editor.exec();
    // Cleared only after the built-in editor, not after starting the external one.
    SelectedFood.reset();
}

void FoodMenus::LinkCheckCommand()
{
    m_services.speech.SpeakText("お待ちください");
    const std::vector<std::string> entries = recipes::BrokenRecipeLinks(m_groups);
    if (entries.empty()) {
        m_services.speech.SpeakText("すべて正常でした。");
        return;
    }
    const std::filesystem::path report = foundation::ResolveNoCase(m_services.folder.program, "LinkCheck.txt");
    // When the report cannot be written, a message names it and nothing is shown.
    if (!foundation::WriteTextLines(report, recipes::LinkCheckReport(entries))) {
        m_services.dialogs.Message(report.string() + "が書けません。");
        return;
    }
    if (m_services.showTextFile) m_services.showTextFile(m_main, report);
    // The report is removed once showTextFile returns, or at once when showTextFile is unset.
    std::error_code ec;
    std::filesystem::remove(report, ec);
}

}  // namespace ui
