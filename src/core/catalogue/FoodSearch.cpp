/*
 * Finds catalogue foods that match a search word. SearchFoods folds the word once. For each
 * searched group it tests every food name, then, for dish groups, the ingredient names that
 * DishIngredients reads from the dish file. Last, it tests the group caption. Each food is tested
 * in that order and keeps the first kind found. The hits are stable-sorted by MatchKind and then
 * cut to the limit.
 */
#include "catalogue/FoodSearch.h"

#include <algorithm>

#include "catalogue/CompositionFile.h"
#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "foundation/KanaFold.h"

namespace catalogue {
namespace {

constexpr int kFirstIngredientLine = 1;  // 0-based: the line after the first
constexpr int kLastIngredientLine = 18;

// Strips leading full-width blanks; an empty word is blank too.
bool isBlank(std::string_view folded)
{
    // A folded blank is the full-width blank.
    constexpr std::string_view kBlank = "\xE3\x80\x80";
    while (folded.starts_with(kBlank)) folded.remove_prefix(kBlank.size());
    return folded.empty();
}

}  // namespace

bool MatchName(std::string_view name, std::string_view foldedWord, MatchKind& kind)
{
    return MatchFolded(foundation::FoldForSearch(name), foldedWord, kind);
}

bool MatchFolded(std::string_view folded, std::string_view foldedWord, MatchKind& kind)
{
    // Exact is tested first because an exact name also starts with and contains the word, so the
    // best kind wins. An empty foldedWord would match every name, which is why callers reject
    // blank words.
    if (folded == foldedWord) {
        kind = MatchKind::Exact;
    } else if (folded.starts_with(foldedWord)) {
        kind = MatchKind::Prefix;
    } else if (folded.find(foldedWord) != std::string_view::npos) {
        kind = MatchKind::Contains;
    } else {
        return false;
    }
    return true;
}

std::vector<std::string> DishIngredients(const std::filesystem::path& dishFile)
{
    std::vector<std::string> names;
    if (dishFile.empty()) return names;
    std::optional<std::string> bytes = foundation::ReadFileBytes(dishFile);
    if (!bytes) return names;
    std::string_view rest(*bytes);
    for (int line = 0; line <= kLastIngredientLine && !rest.empty(); ++line) {
        std::size_t end = rest.find_first_of("\r\n");
        std::string_view text = rest.substr(0, end);
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            // CR LF is consumed as one break: "a\r\nb" leaves "b", not an empty line followed by
            // "b".
            rest.remove_prefix(end + (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n' ? 2 : 1));
        }
        // Lines starting with "," have no name in field 0 and are skipped without ending the list.
        if (line < kFirstIngredientLine || text.empty() || text.front() == ',') continue;
        if (text.front() == '[') break;  // the recipe text's section: no more ingredients
        // Dish files are CP932; the names are returned as UTF-8 so they can be folded like the
        // search word.
        names.push_back(foundation::Cp932ToUtf8(foundation::FieldAt(text, 0)));
    }
    return names;
}

std::vector<SearchHit> SearchFoods(const FoodGroups& groups, std::string_view word, std::size_t limit)
{
    std::vector<SearchHit> hits;
    const std::string foldedWord = foundation::FoldForSearch(word);
    // A limit of 0 returns at once, before any folder is listed.
    if (isBlank(foldedWord) || limit == 0) return hits;

    for (int group = 0; group < kSearchedGroupCount; ++group) {
        // Computed once per group. A match here makes every food of the group a Group hit unless
        // it matched better.
        const bool groupMatches =
            foundation::FoldForSearch(GroupCaption(group)).find(foldedWord) != std::string::npos;
        // Each name is moved into its hit, so it must not be used after the push_back.
        for (std::string& name : groups.FoodNames(group)) {
            MatchKind kind;
            bool hit = MatchName(name, foldedWord, kind);
            // The dish file is read only when the name itself did not match. An ingredient counts
            // only when its name begins with the word.
            if (!hit && IsDishGroup(group)) {
                for (const std::string& ingredient : DishIngredients(groups.CompositionPath({group, name}))) {
                    if (foundation::FoldForSearch(ingredient).starts_with(foldedWord)) {
                        kind = MatchKind::Ingredient;
                        hit = true;
                        break;
                    }
                }
            }
            if (!hit && groupMatches) {
                kind = MatchKind::Group;
                hit = true;
            }
            if (hit) hits.push_back({{group, std::move(name)}, kind});
        }
    }
    // A stable sort keeps the order from groups.FoodNames within each kind.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const SearchHit& a, const SearchHit& b) { return a.kind < b.kind; });
    // The cut comes after sorting, so the better kinds survive the limit.
    if (hits.size() > limit) hits.resize(limit);
    return hits;
}

}  // namespace catalogue
