#pragma once

#include <string>
#include <vector>

#include "catalogue/FoodGroup.h"
#include "catalogue/FoodRef.h"

namespace recipes {

// The links from dishes to their ingredients: the ingredient lines of the dish
// files (groups 13 to 21) name a food and its group. When a food is renamed or
// moved to another group the lines that name it are rewritten; the link check
// lists the lines whose food no longer exists.

// The dishes whose ingredient lines name `food` (the name without regard to
// ASCII letter case, the group exactly), in group and file order.
std::vector<catalogue::FoodRef> DishesUsing(const catalogue::FoodGroups& groups, const catalogue::FoodRef& food);

struct RelinkResult {
    std::vector<catalogue::FoodRef> updated;  // dishes rewritten
    std::vector<catalogue::FoodRef> failed;   // dishes that name the food but could not be rewritten
};

// Rewrites every ingredient line that names `from` to name `to` instead: the
// name field, and the group field (" g ") when the group changes. Every other
// byte of a dish file stays as it was, and each file is replaced atomically;
// a dish file that cannot be read whole or written is left as it was and
// reported in `failed`.
RelinkResult RelinkIngredient(const catalogue::FoodGroups& groups, const catalogue::FoodRef& from,
                              const catalogue::FoodRef& to);

// The link check: one entry per ingredient line whose composition file does
// not exist, as "<group folder name>/<dish file name>   「<food>」が見つかりません。",
// over the dish groups 13 to 21 in group and file order.
std::vector<std::string> BrokenRecipeLinks(const catalogue::FoodGroups& groups);

// The report of the link check: its first line, then the entries.
std::vector<std::string> LinkCheckReport(const std::vector<std::string>& entries);

}  // namespace recipes
