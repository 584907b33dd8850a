#pragma once

#include <string>
#include <string_view>

#include "catalogue/FoodGroup.h"
#include "catalogue/FoodRef.h"
#include "foundation/UserInterface.h"

namespace catalogue {

// The commands that keep the catalogue in order: delete, rename, duplicate,
// and copy or move a food to another group. They work on the icon (".ico")
// and composition (".txt") files of a food in its group folder. Every name is
// checked by FoodNameError first; a refused name touches nothing. Files are
// written atomically and never replace a food of another name: a command
// that fails part-way puts back what it had done, so the food stays whole
// where it was.

enum class MaintenanceStatus {
    Done,
    Refused,  // the new name is refused; `message` is the checker's message
    Taken,    // a food of the new name exists in the folder
    Missing,  // the food has neither an icon nor a composition file
    Failed,   // a file operation failed; `message` names the file
};

struct MaintenanceResult {
    MaintenanceStatus status = MaintenanceStatus::Done;
    std::string message;

    bool ok() const { return status == MaintenanceStatus::Done; }
};

// What is said when the new name is taken.
constexpr std::string_view kNameTakenPhrase = "同名の食品があります";

// Deletes the food's icon and composition file; a missing one is ignored.
[[nodiscard]] MaintenanceResult DeleteFood(const FoodGroups& groups, const FoodRef& food);

// Renames the food's icon and then its composition file within its folder.
// The composition file's first field keeps the old name, as it always has.
[[nodiscard]] MaintenanceResult RenameFood(const FoodGroups& groups, const FoodRef& food, std::string_view newName);

// Copies the food's two files to `newName` in the same folder, unchanged.
[[nodiscard]] MaintenanceResult DuplicateFood(const FoodGroups& groups, const FoodRef& food,
                                              std::string_view newName);

// Copies the food into group `target` (after the user has agreed to replace a
// food of the same name there): the composition file through ConvertFoodFile,
// which shows its own messages, then the icon. Same group: nothing happens
// and the result is Done. When ConvertFoodFile refuses, nothing is copied
// (Failed with an empty message: the messages have been shown).
[[nodiscard]] MaintenanceResult CopyFoodToGroup(const FoodGroups& groups, const FoodRef& food, int target,
                                                foundation::Dialogs& dialogs);

// CopyFoodToGroup, then deletes the food from its own group. When the copy
// fails the food stays where it was.
[[nodiscard]] MaintenanceResult MoveFoodToGroup(const FoodGroups& groups, const FoodRef& food, int target,
                                                foundation::Dialogs& dialogs);

}  // namespace catalogue
