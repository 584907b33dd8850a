#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/FoodRef.h"
#include "foundation/ProgramFolder.h"

namespace catalogue {

// The 22 food groups, numbered 0 to 21. A group's caption is also the name of
// its folder under the icon root. Groups 0 to 12 hold standard foods (values
// per 100 g), 13 to 21 dishes (values of a whole recipe); 18 to 21 are the
// user groups, whose folders are created at start-up.
constexpr int kGroupCount = 22;
constexpr int kVegetableGroup = 6;  // 野菜: portions of 100 g
constexpr int kDrinkGroup = 12;     // 飲料: portions of one serving
constexpr int kFirstDishGroup = 13; // 献立
constexpr int kSetMenuGroup = 13;   // 献立
constexpr int kFirstUserGroup = 18; // User1

// The fixed list the group table is built from, in group order.
constexpr std::string_view kGroupCaptionList = "たまご,牛乳,乳製品,魚介,肉類,豆製品,野菜,芋類,果物,穀類,調味料,おやつ,飲料,"
                                               "献立,外食,副菜,サラダ,スープ,User1,User2,User3,User4";

constexpr bool IsValidGroup(int group)
{
    return group >= 0 && group < kGroupCount;
}
constexpr bool IsStandardGroup(int group)
{
    return group >= 0 && group < kFirstDishGroup;
}
constexpr bool IsDishGroup(int group)
{
    return group >= kFirstDishGroup && group < kGroupCount;
}
constexpr bool IsUserGroup(int group)
{
    return group >= kFirstUserGroup && group < kGroupCount;
}

// Caption (and folder name) of a group; empty for a number outside 0 to 21.
std::string_view GroupCaption(int group);

// The group whose caption is `caption` (ASCII letters without regard to case);
// -1 when there is none.
int GroupOfCaption(std::string_view caption);

// The group folders under a program folder's icon root, and the foods in them.
// There is no index: the folders are the catalogue, read afresh on every call.
class FoodGroups final {
public:
    explicit FoodGroups(const foundation::ProgramFolder& folder);
    explicit FoodGroups(std::filesystem::path iconRoot);

    const std::filesystem::path& IconRoot() const { return m_iconRoot; }

    // IconRoot/caption, found without regard to case (a folder that does not
    // exist yet keeps the caption's spelling). Empty for an invalid group.
    std::filesystem::path Folder(int group) const;

    // The icons of a group: every "*.ico" file of the group folder (the
    // extension in any case), in ascending order of the file names (ASCII
    // letters without regard to case, then byte order), each with its food
    // name: the file name up to its first ".". No rule for new names is
    // applied to what is already there. Empty when the folder is missing or
    // unreadable.
    struct FoodIcon {
        std::string name;
        std::filesystem::path file;
        bool operator==(const FoodIcon&) const = default;
    };
    std::vector<FoodIcon> FoodIcons(int group) const;
    // The food names of FoodIcons, in the same order.
    std::vector<std::string> FoodNames(int group) const;

    // The food's icon (".ico") and composition file (".txt"), found without
    // regard to case; empty for an invalid group or a name that could reach
    // outside the group folder (ExistingFoodFilePath).
    std::filesystem::path IconPath(const FoodRef& food) const;
    std::filesystem::path CompositionPath(const FoodRef& food) const;

private:
    std::filesystem::path m_iconRoot;
};

} // namespace catalogue
