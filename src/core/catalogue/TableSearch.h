#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CompositionTable.h"
#include "catalogue/FoodGroup.h"
#include "catalogue/FoodMaintenance.h"
#include "catalogue/FoodSearch.h"

namespace catalogue {

// The search over the whole composition table, with the same folding and
// ranking as the catalogue's search (FoodSearch.h), and the adding of a table
// food to the catalogue.

// The result window lists this many table foods at most.
constexpr std::size_t kMaxTableHits = 100;

struct TableHit {
    const TableFood* food = nullptr;
    MatchKind kind = MatchKind::Contains;
};

// The table foods whose food name or table name ("<魚類> (あじ類) まあじ …")
// matches `word`, best first (the better of the two names counts), then in
// table order; at most `limit`. An empty or blank word finds nothing.
std::vector<TableHit> SearchTable(const CompositionTable& table, std::string_view word,
                                  std::size_t limit = kMaxTableHits);

// The table foods matching `word` that the catalogue does not hold yet: a
// food whose name is taken in its group's folder is left out.
std::vector<TableFood> TableFoodsToAdd(const FoodGroups& groups, const CompositionTable& table, std::string_view word,
                                       std::size_t limit = kMaxTableHits);

// Adds a table food to group `group` (0 to 17) under `name`: writes its
// composition file from the table's values (CompositionLineOf) and the icon
// bytes given, so that it appears in the palette. The name goes through the
// food-name checker (Refused) and must be free in the folder (Taken). A
// failure leaves no file of the new food behind.
[[nodiscard]] MaintenanceResult AddTableFood(const FoodGroups& groups, const TableFood& food, std::string_view name,
                                             int group, std::string_view iconBytes);

}  // namespace catalogue
