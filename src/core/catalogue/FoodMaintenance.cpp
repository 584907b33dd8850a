/*
 * Carries out the catalogue commands on a food's two files, the icon and the composition file, in
 * its group folder. Each command checks the food's name with FoodNameError before building a path,
 * checks a new name with checkNewName when one is given, and only then touches files. Rename and
 * duplicate handle the icon before the composition file and undo the icon step when the second
 * step fails. Copying to another group saves the target's composition file with Saved before
 * ConvertFoodFile writes it, so an icon failure can put it back; MoveFoodToGroup is that copy
 * followed by DeleteFood on the source.
 */
#include "catalogue/FoodMaintenance.h"

#include <optional>
#include <system_error>

#include "catalogue/CompositionFile.h"
#include "catalogue/FoodName.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"

namespace catalogue {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kIcon = ".ico";
constexpr std::string_view kComposition = ".txt";

bool present(const fs::path& file)
{
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as present; an empty
    // path, from a refused name or a missing folder, is never present.
    return !file.empty() && fs::exists(fs::symlink_status(file, ec));
}

MaintenanceResult failed(const fs::path& file, std::string_view what)
{
    // The path and the phrase are joined with no separator; each phrase starts with its own space.
    return {MaintenanceStatus::Failed, file.string() + std::string(what)};
}

// Checks the new name for a food in `folder`: refused, taken or fine.
std::optional<MaintenanceResult> checkNewName(const fs::path& folder, std::string_view newName)
{
    // A refused name is reported before the folder is looked at, so Taken means the name itself is
    // usable.
    if (std::optional<std::string> error = FoodNameError(newName))
        return MaintenanceResult{MaintenanceStatus::Refused, *error};
    if (FoodExists(folder, newName)) return MaintenanceResult{MaintenanceStatus::Taken, std::string(kNameTakenPhrase)};
    return std::nullopt;
}

// A file's bytes before a command replaces it, to put back on failure.
struct Saved {
    fs::path file;
    std::optional<std::string> bytes;  // nullopt: the file did not exist

    static Saved Of(const fs::path& file)
    {
        // bytes is nullopt both for an absent file and for one that exists but cannot be read;
        // callers that must tell these apart check present again.
        return {file, present(file) ? foundation::ReadFileBytes(file) : std::nullopt};
    }
    // False when the file could not be put back as it was.
    [[nodiscard]] bool Restore() const
    {
        // A file that was absent is put back by removing whatever the command created there;
        // removing a file that is not there leaves ec clear and counts as success.
        if (bytes) return static_cast<bool>(foundation::WriteFileAtomically(file, *bytes));
        std::error_code ec;
        fs::remove(file, ec);
        return !ec;
    }
};

}  // namespace

MaintenanceResult DeleteFood(const FoodGroups& groups, const FoodRef& food)
{
    const fs::path folder = groups.Folder(food.group);
    if (std::optional<std::string> error = FoodNameError(food.name)) return {MaintenanceStatus::Refused, *error};
    // The icon goes first; the first removal that fails stops the loop, and an absent file is
    // passed over, so deleting a food with neither file is Done.
    for (std::string_view extension : {kIcon, kComposition}) {
        const fs::path file = FoodFilePath(folder, food.name, extension);
        std::error_code ec;
        if (present(file) && !fs::remove(file, ec)) return failed(file, " が削除できません。");
    }
    return {};
}

MaintenanceResult RenameFood(const FoodGroups& groups, const FoodRef& food, std::string_view newName)
{
    const fs::path folder = groups.Folder(food.group);
    if (std::optional<std::string> error = FoodNameError(food.name)) return {MaintenanceStatus::Refused, *error};
    if (std::optional<MaintenanceResult> refused = checkNewName(folder, newName)) return *refused;
    const fs::path icon = FoodFilePath(folder, food.name, kIcon);
    const fs::path text = FoodFilePath(folder, food.name, kComposition);
    // Missing only when both files are absent; a food with one file is renamed with just that
    // file.
    if (!present(icon) && !present(text)) return {MaintenanceStatus::Missing, food.name};
    const fs::path newIcon = FoodFilePath(folder, newName, kIcon);
    const fs::path newText = FoodFilePath(folder, newName, kComposition);
    // Read before renaming, because after the rename the old icon no longer exists and
    // present(icon) would be false when deciding whether to undo.
    const bool iconMoved = present(icon);
    if (iconMoved && !foundation::RenameNoReplace(icon, newIcon)) return failed(icon, " の名前を変更できません。");
    if (present(text) && !foundation::RenameNoReplace(text, newText)) {
        MaintenanceResult result = failed(text, " の名前を変更できません。");
        // The undo moves the icon back; if that fails too, both failures are in the message.
        if (iconMoved && !foundation::RenameNoReplace(newIcon, icon))
            result.message += newIcon.string() + " を元の名前に戻せません。";
        return result;
    }
    return {};
}

MaintenanceResult DuplicateFood(const FoodGroups& groups, const FoodRef& food, std::string_view newName)
{
    const fs::path folder = groups.Folder(food.group);
    if (std::optional<std::string> error = FoodNameError(food.name)) return {MaintenanceStatus::Refused, *error};
    if (std::optional<MaintenanceResult> refused = checkNewName(folder, newName)) return *refused;
    const fs::path icon = FoodFilePath(folder, food.name, kIcon);
    const fs::path text = FoodFilePath(folder, food.name, kComposition);
    if (!present(icon) && !present(text)) return {MaintenanceStatus::Missing, food.name};
    const fs::path newIcon = FoodFilePath(folder, newName, kIcon);
    const fs::path newText = FoodFilePath(folder, newName, kComposition);
    // If the icon copy fails, nothing new exists yet, so there is nothing to undo.
    if (present(icon) && !foundation::CopyFileAtomically(icon, newIcon)) return failed(newIcon, " が書けません。");
    if (present(text) && !foundation::CopyFileAtomically(text, newText)) {
        std::error_code ec;
        // Removes the copied icon so no half-made food is left under the new name; when there was
        // no icon, the removal finds nothing and its error is ignored.
        fs::remove(newIcon, ec);
        return failed(newText, " が書けません。");
    }
    return {};
}

MaintenanceResult CopyFoodToGroup(const FoodGroups& groups, const FoodRef& food, int target,
                                  foundation::Dialogs& dialogs)
{
    if (std::optional<std::string> error = FoodNameError(food.name)) return {MaintenanceStatus::Refused, *error};
    // The same-group test comes only after both groups are checked, so an invalid number never
    // counts as Done.
    if (!IsValidGroup(food.group) || !IsValidGroup(target)) return {MaintenanceStatus::Failed, {}};
    if (food.group == target) return {};
    const fs::path sourceFolder = groups.Folder(food.group);
    const fs::path targetFolder = groups.Folder(target);
    const fs::path icon = FoodFilePath(sourceFolder, food.name, kIcon);
    const fs::path targetText = FoodFilePath(targetFolder, food.name, kComposition);
    const fs::path targetIcon = FoodFilePath(targetFolder, food.name, kIcon);
    const Saved oldText = Saved::Of(targetText);
    // A target composition file that exists but cannot be read stops the copy before
    // ConvertFoodFile can overwrite it, because it could not be put back.
    if (present(targetText) && !oldText.bytes) return failed(targetText, " が読めません。");
    if (!ConvertFoodFile(groups, food.name, food.group, target, dialogs)) return {MaintenanceStatus::Failed, {}};
    if (present(icon) && !foundation::CopyFileAtomically(icon, targetIcon)) {
        MaintenanceResult result = failed(targetIcon, " が書けません。");
        // Restore writes back the saved target text, or removes the new one when the target had
        // none, so the target group's composition file is as before.
        if (!oldText.Restore()) result.message += targetText.string() + " を元に戻せません。";
        return result;
    }
    return {};
}

MaintenanceResult MoveFoodToGroup(const FoodGroups& groups, const FoodRef& food, int target,
                                  foundation::Dialogs& dialogs)
{
    // Same group returns before copying: CopyFoodToGroup would report Done without copying, and
    // DeleteFood would then remove the only copy.
    if (food.group == target) return {};
    MaintenanceResult copied = CopyFoodToGroup(groups, food, target, dialogs);
    if (!copied.ok()) return copied;
    // Deletion runs only after a full copy; if it fails, the food exists in both groups.
    return DeleteFood(groups, food);
}

}  // namespace catalogue
