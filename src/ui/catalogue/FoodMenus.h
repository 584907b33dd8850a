#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

#include "catalogue/FoodGroup.h"
#include "catalogue/FoodRef.h"
#include "ui/main/MainServices.h"

class QMenu;
class QWidget;

namespace platform {
class FileDialogs;
}

namespace ui {

// The food maintenance of the main window: the food menus on a palette icon
// (`mnuImgFoodSub1` for standard foods, `mnuImgFoodSub2` for dishes), the
// copy/move menu for a food dropped on a group tab (`mnuCopyMove`) and the
// recipe link check. Every command works on the catalogue on disk through the
// checked, atomic maintenance of the core; a rename or a move rewrites the
// recipes that use the food, and says which could not be rewritten.
class FoodMenus final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FoodMenus)

public:
    FoodMenus(const MainServices& services, platform::FileDialogs& files, QWidget* mainWindow);
    ~FoodMenus() override;

    // The food the menus act on (the palette icon right-clicked).
    std::optional<catalogue::FoodRef> SelectedFood;

    // Set by the main window: the composition registration window and the
    // recipe editor for a food; an empty function disables its entry.
    std::function<void(const catalogue::FoodRef&)> openRegistration;
    std::function<void(const catalogue::FoodRef&)> openRecipeEditor;
    // Runs before a command changes the catalogue on disk (the open recipe
    // editor saves first).
    std::function<void()> beforeChange;
    // The food being dragged on the main window (for a drop on the icon editor).
    std::function<std::optional<catalogue::FoodRef>()> draggedFood;

    // Shows the food menu for `food` at a screen point (does not wait).
    void ShowFoodMenu(const catalogue::FoodRef& food, QPoint globalPos);
    // Shows the copy/move menu for `food` dropped on the tab of `target`; a
    // missing user group folder is created first.
    void ShowCopyMove(const catalogue::FoodRef& food, int target, QPoint globalPos);

    QMenu* FoodMenu(int group) const;  // the menu a food of `group` gets
    QMenu* CopyMoveMenu() const { return m_mnuCopyMove; }

    // The commands, on SelectedFood. Each returns true when it changed the catalogue.
    bool DeleteCommand();
    bool RenameCommand();
    bool DuplicateCommand();
    void EditIconCommand();
    // Copy or move `food` to group `target`; asks before replacing a food of
    // the same name there.
    bool CopyOrMove(const catalogue::FoodRef& food, int target, bool move);
    // The recipe link check: speaks when all links are fine, else shows the
    // report "LinkCheck.txt" in the text window and deletes it.
    void LinkCheckCommand();

Q_SIGNALS:
    // The catalogue changed: the palette of the current group is rebuilt
    // (`toTop`: scrolled back to its first row).
    void catalogueChanged(bool toTop);
    // The icon editor wrote a picture into the folder of `group`.
    void iconSavedIntoGroup(int group);

private:
    void buildMenus();
    // Says which dishes could not be rewritten after a rename or move.
    void reportRelink(const catalogue::FoodRef& from, const catalogue::FoodRef& to);

    MainServices m_services;
    platform::FileDialogs& m_files;
    QWidget* m_main;
    const catalogue::FoodGroups& m_groups;
    QMenu* m_mnuImgFoodSub1 = nullptr;
    QMenu* m_mnuImgFoodSub2 = nullptr;
    QMenu* m_mnuCopyMove = nullptr;
    std::optional<catalogue::FoodRef> m_dropped;
    int m_target = -1;
};

}  // namespace ui
