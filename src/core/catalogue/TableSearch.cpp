#include "catalogue/TableSearch.h"

#include <algorithm>
#include <system_error>

#include "catalogue/CompositionFile.h"
#include "catalogue/FoodName.h"
#include "foundation/AtomicFile.h"
#include "foundation/KanaFold.h"

namespace catalogue {

std::vector<TableHit> SearchTable(const CompositionTable& table, std::string_view word, std::size_t limit)
{
    std::vector<TableHit> hits;
    const std::string folded = foundation::FoldForSearch(word);
    if (folded.find_first_not_of("\xE3\x80\x80") == std::string::npos || limit == 0) return hits;
    for (const TableFood& food : table.foods) {
        MatchKind byName, byTableName;
        const bool name = MatchName(food.Name(), folded, byName);
        const bool tableName = MatchName(food.tableName, folded, byTableName);
        if (!name && !tableName) continue;
        const MatchKind kind = name && tableName ? std::min(byName, byTableName) : name ? byName : byTableName;
        hits.push_back({&food, kind});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const TableHit& a, const TableHit& b) { return a.kind < b.kind; });
    if (hits.size() > limit) hits.resize(limit);
    return hits;
}

std::vector<TableFood> TableFoodsToAdd(const FoodGroups& groups, const CompositionTable& table, std::string_view word,
                                       std::size_t limit)
{
    std::vector<TableFood> foods;
    for (const TableHit& hit : SearchTable(table, word, table.foods.size())) {
        if (FoodExists(groups.Folder(hit.food->group), hit.food->Name())) continue;
        foods.push_back(*hit.food);
        if (foods.size() == limit) break;
    }
    return foods;
}

MaintenanceResult AddTableFood(const FoodGroups& groups, const TableFood& food, std::string_view name, int group,
                               std::string_view iconBytes)
{
    if (std::optional<std::string> error = FoodNameError(name)) return {MaintenanceStatus::Refused, *error};
    if (!IsValidGroup(group) || IsUserGroup(group)) return {MaintenanceStatus::Failed, "食品群が正しくありません。"};
    const std::filesystem::path folder = groups.Folder(group);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (FoodExists(folder, name)) return {MaintenanceStatus::Taken, std::string(kNameTakenPhrase)};
    const std::filesystem::path text = FoodFilePath(folder, name, ".txt");
    const std::filesystem::path icon = FoodFilePath(folder, name, ".ico");
    if (!WriteCompositionLine(text, CompositionLineOf(food, name, group)))
        return {MaintenanceStatus::Failed, text.string() + " が書けません。"};
    if (iconBytes.empty() || !foundation::WriteFileAtomically(icon, iconBytes)) {
        std::filesystem::remove(text, ec);
        return {MaintenanceStatus::Failed, icon.string() + " が書けません。"};
    }
    return {};
}

}  // namespace catalogue
