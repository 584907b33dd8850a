/*
 * Maps group numbers to their captions and to folders under the icon root, and lists the food
 * icons in a group folder. The captions are split once from kGroupCaptionList; Folder resolves a
 * caption below the root, and FoodIcons, FoodNames, IconPath and CompositionPath all go through
 * Folder, so an invalid group or an empty root gives empty results throughout.
 */
#include "catalogue/FoodGroup.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

#include "catalogue/FoodName.h"
#include "foundation/Fields.h"
#include "foundation/Paths.h"

namespace catalogue {
namespace {

const std::array<std::string_view, kGroupCount>& captions()
{
    // Built on first use and kept for the program's life; a function-local static is initialised
    // once even when several threads call at the same time.
    static const std::array<std::string_view, kGroupCount> table = [] {
        std::array<std::string_view, kGroupCount> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = foundation::FieldAt(kGroupCaptionList, i);
        return t;
    }();
    return table;
}

char lower(char c)
{
    // Only ASCII letters change; bytes of multi-byte UTF-8 characters lie above 'Z' and pass
    // unchanged.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool fileNameLess(const std::string& a, const std::string& b)
{
    auto cmp = [](char x, char y) {
        return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
    };
    // Case-folded comparison first; when neither side is smaller, the names differ only in case
    // and plain byte order breaks the tie, so "A.ico" comes before "a.ico" and distinct names
    // never compare equal.
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), cmp))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), cmp))
        return false;
    return a < b;
}

constexpr std::string_view kIconExtension = ".ico";

} // namespace

std::string_view GroupCaption(int group)
{
    return IsValidGroup(group) ? captions()[group] : std::string_view{};
}

int GroupOfCaption(std::string_view caption)
{
    // The first caption that matches wins; "user2" finds group 19.
    for (int g = 0; g < kGroupCount; ++g)
        if (foundation::EqualsNoCase(captions()[g], caption))
            return g;
    return -1;
}

FoodGroups::FoodGroups(const foundation::ProgramFolder& folder) : m_iconRoot(folder.iconRoot) {}

FoodGroups::FoodGroups(std::filesystem::path iconRoot) : m_iconRoot(std::move(iconRoot)) {}

std::filesystem::path FoodGroups::Folder(int group) const
{
    if (!IsValidGroup(group) || m_iconRoot.empty())
        return {};
    return foundation::ResolveNoCase(m_iconRoot, GroupCaption(group));
}

std::vector<FoodGroups::FoodIcon> FoodGroups::FoodIcons(int group) const
{
    std::vector<std::string> files;
    std::filesystem::path folder = Folder(group);
    if (folder.empty())
        return {};
    std::error_code ec;
    // The loop ends at the first error, keeping the files listed so far; an entry whose type
    // cannot be read counts as not a regular file.
    for (std::filesystem::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc))
            continue;
        std::string file = it->path().filename().string();
        // A file named just ".ico" passes and gives an empty food name.
        if (file.size() < kIconExtension.size())
            continue;
        std::string_view extension = std::string_view(file).substr(file.size() - kIconExtension.size());
        if (!foundation::EqualsNoCase(extension, kIconExtension))
            continue;
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(), fileNameLess);
    std::vector<FoodIcon> icons;
    icons.reserve(files.size());
    for (auto& file : files)
        icons.push_back({file.substr(0, file.find('.')), folder / file});
    return icons;
}

std::vector<std::string> FoodGroups::FoodNames(int group) const
{
    std::vector<std::string> names;
    for (FoodIcon& icon : FoodIcons(group))
        names.push_back(std::move(icon.name));
    return names;
}

std::filesystem::path FoodGroups::IconPath(const FoodRef& food) const
{
    // ExistingFoodFilePath is used because these names come from listings or records, so the rules
    // for new names do not apply.
    return ExistingFoodFilePath(Folder(food.group), food.name, ".ico");
}

std::filesystem::path FoodGroups::CompositionPath(const FoodRef& food) const
{
    return ExistingFoodFilePath(Folder(food.group), food.name, ".txt");
}

} // namespace catalogue
