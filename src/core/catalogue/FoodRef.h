#pragma once

#include <string>

namespace catalogue {

// A food named by its group number (0 to 21) and its food name. Its icon is
// the group folder, the name and ".ico"; its composition file the same with
// ".txt" (FoodGroups::IconPath and FoodGroups::CompositionPath).
struct FoodRef {
    int group = -1;
    std::string name;

    bool operator==(const FoodRef&) const = default;
};

} // namespace catalogue
