/*
 * Searches the composition table and adds table foods to the catalogue. SearchTable matches each
 * food's folded name and folded table name with MatchFolded and keeps the better kind.
 * TableFoodsToAdd runs SearchTable with no effective limit and drops foods whose name already has
 * an ".ico" or ".txt" in their group folder; it lists each folder once. AddTableFood writes the
 * composition file, then the icon, and removes the text file if the icon fails. TableHit points
 * into table.foods, so hits stay valid only while the table is alive and unchanged.
 */
#include "catalogue/TableSearch.h"

#include <algorithm>
#include <map>
#include <system_error>
#include <unordered_set>

#include "catalogue/CompositionFile.h"
#include "catalogue/FoodName.h"
#include "foundation/AtomicFile.h"
#include "foundation/KanaFold.h"

namespace catalogue {
namespace {

// Only the bytes 'A' to 'Z' change; multibyte UTF-8 bytes are outside that range and are kept.
std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The names FoodExists finds in a group folder, all read in one listing: the
// entries ending in ".ico" or ".txt" without it, ASCII letters in lower case
// (names are matched without regard to case).
std::unordered_set<std::string> takenNames(const std::filesystem::path& folder)
{
    std::unordered_set<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
        const std::string file = lowerAscii(it->path().filename().string());
        // A length above 4 rejects a bare ".ico". Example: "Aji.TXT" gives "aji".
        if (file.size() > 4 && (file.ends_with(".ico") || file.ends_with(".txt")))
            names.insert(file.substr(0, file.size() - 4));
    }
    return names;
}

}  // namespace

std::vector<TableHit> SearchTable(const CompositionTable& table, std::string_view word, std::size_t limit)
{
    std::vector<TableHit> hits;
    const std::string folded = foundation::FoldForSearch(word);
    // An empty word, or one whose folded form holds only the bytes of the full-width blank, finds
    // nothing.
    if (folded.find_first_not_of("\xE3\x80\x80") == std::string::npos || limit == 0) return hits;
    for (const TableFood& food : table.foods) {
        MatchKind byName, byTableName;
        const bool name = MatchFolded(food.foldedName, folded, byName);
        const bool tableName = MatchFolded(food.foldedTableName, folded, byTableName);
        if (!name && !tableName) continue;
        // MatchKind is ordered best first, so min keeps the better: a Contains name with a Prefix
        // table name gives Prefix.
        const MatchKind kind = name && tableName ? std::min(byName, byTableName) : name ? byName : byTableName;
        // The pointer refers to the element in table.foods, not to a copy.
        hits.push_back({&food, kind});
    }
    // A stable sort keeps table order within each kind.
    std::stable_sort(hits.begin(), hits.end(), [](const TableHit& a, const TableHit& b) { return a.kind < b.kind; });
    if (hits.size() > limit) hits.resize(limit);
    return hits;
}

std::vector<TableFood> TableFoodsToAdd(const FoodGroups& groups, const CompositionTable& table, std::string_view word,
                                       std::size_t limit)
{
    std::vector<TableFood> foods;
    // One listing per group folder instead of a look-up per hit.
    std::map<int, std::unordered_set<std::string>> taken;
    // The limit is the whole table, so taken foods are removed before the limit applies and cannot
    // push out free ones.
    for (const TableHit& hit : SearchTable(table, word, table.foods.size())) {
        // try_emplace inserts an empty set the first time a group is seen, and only then is the
        // folder listed.
        auto [names, fresh] = taken.try_emplace(hit.food->group);
        if (fresh) names->second = takenNames(groups.Folder(hit.food->group));
        // Lower-cased the same way as takenNames, so "Aji" and "aji" collide.
        if (names->second.contains(lowerAscii(hit.food->Name()))) continue;
        foods.push_back(*hit.food);
        if (foods.size() == limit) break;
    }
    return foods;
}

MaintenanceResult AddTableFood(const FoodGroups& groups, const TableFood& food, std::string_view name, int group,
                               std::string_view iconBytes)
{
    // The checks run in this order: name, group, then whether the name is free. Nothing is written
    // until all three pass.
    if (std::optional<std::string> error = FoodNameError(name)) return {MaintenanceStatus::Refused, *error};
    if (!IsValidGroup(group) || IsUserGroup(group)) return {MaintenanceStatus::Failed, "食品群が正しくありません。"};
    const std::filesystem::path folder = groups.Folder(group);
    std::error_code ec;
    // The error is ignored here; a folder that cannot be made shows up as a write failure below.
    std::filesystem::create_directories(folder, ec);
    if (FoodExists(folder, name)) return {MaintenanceStatus::Taken, std::string(kNameTakenPhrase)};
    const std::filesystem::path text = FoodFilePath(folder, name, ".txt");
    const std::filesystem::path icon = FoodFilePath(folder, name, ".ico");
    // The text file is written first and the icon second; empty icon bytes count as an icon
    // failure.
    if (!WriteCompositionLine(text, CompositionLineOf(food, name, group)))
        return {MaintenanceStatus::Failed, text.string() + " が書けません。"};
    if (iconBytes.empty() || !foundation::WriteFileAtomically(icon, iconBytes)) {
        // The text file is removed so that no half-added food is left; an error from the removal
        // is ignored.
        std::filesystem::remove(text, ec);
        return {MaintenanceStatus::Failed, icon.string() + " が書けません。"};
    }
    return {};
}

}  // namespace catalogue
