#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/FoodGroup.h"
#include "catalogue/FoodRef.h"

namespace catalogue {

// The search over the food catalogue. Words and names are compared in their
// folded form (foundation::FoldForSearch), so hiragana, katakana, full- and
// half-width spellings and small kana all find each other.

// The result window holds 96 foods.
constexpr std::size_t kMaxSearchHits = 96;
// Groups searched: all but User3 and User4.
constexpr int kSearchedGroupCount = 20;

// How a food matched, best first. The results are ordered by this rank, then
// by group and by file name, so an exact name comes before names that merely
// begin with the word, and those before names that contain it.
enum class MatchKind {
    Exact,       // the name is the word
    Prefix,      // the name begins with the word
    Contains,    // the word occurs in the name
    Ingredient,  // a dish with an ingredient whose name begins with the word
    Group,       // the word occurs in the group's caption ("野菜" lists the vegetables)
};

struct SearchHit {
    FoodRef food;
    MatchKind kind = MatchKind::Contains;

    bool operator==(const SearchHit&) const = default;
};

// True when `name` matches `foldedWord` (FoldForSearch of a word, not empty)
// as Exact, Prefix or Contains; `kind` then says how.
bool MatchName(std::string_view name, std::string_view foldedWord, MatchKind& kind);
// As MatchName, for a name already folded.
bool MatchFolded(std::string_view foldedName, std::string_view foldedWord, MatchKind& kind);

// The ingredient names of a dish file: field 0 of lines 2 to 19 that do not
// begin with "," (UTF-8), up to a section line such as "[Recipi]". Empty when
// the file cannot be read.
std::vector<std::string> DishIngredients(const std::filesystem::path& dishFile);

// Searches groups 0 to 19 for `word` (any spelling): a food matches by its
// name, by its group's caption, and a dish also by the beginning of one of its
// ingredient names. Every food matches at most once, with its best kind. At
// most `limit` hits, best first. An empty or blank word finds nothing.
// Unreadable folders and files are skipped.
std::vector<SearchHit> SearchFoods(const FoodGroups& groups, std::string_view word,
                                   std::size_t limit = kMaxSearchHits);

}  // namespace catalogue
