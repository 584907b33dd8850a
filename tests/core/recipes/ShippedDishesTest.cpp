#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/Cp932.h"
#include "recipes/DishFile.h"

using namespace recipes;

// Every shipped dish reads with all its ingredients, and writing it back as
// the recipe editor saves it, totals recomputed, gives the shipped file byte
// for byte: the generator and the editor agree on the layout and the numbers.
TEST(ShippedDishes, EveryDishSavesBackToItsOwnBytes)
{
    catalogue::FoodGroups groups(std::filesystem::path(NEMLO_SHIP_DIR) / "Ico");
    int dishes = 0;
    for (int group = catalogue::kFirstDishGroup; group < catalogue::kFirstUserGroup; ++group) {
        for (const std::string& name : groups.FoodNames(group)) {
            SCOPED_TRACE(name);
            LoadedRecipe loaded = LoadRecipe(groups, name, group);
            ASSERT_TRUE(loaded.fileExists && loaded.readable);
            EXPECT_TRUE(loaded.missingIcons.empty());
            EXPECT_TRUE(ComputeTotals(loaded.recipe).empty());
            auto shipped = foundation::ReadFileBytes(groups.CompositionPath({group, name}));
            ASSERT_TRUE(shipped);
            EXPECT_EQ(foundation::Cp932ToUtf8(DishFileBytes(loaded.recipe)), foundation::Cp932ToUtf8(*shipped));
            ++dishes;
        }
    }
    EXPECT_GT(dishes, 0);
}
