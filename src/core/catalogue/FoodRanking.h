#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CompositionFile.h"
#include "catalogue/FoodGroup.h"
#include "catalogue/FoodRef.h"

namespace catalogue {

// The ranking of standard foods by one nutrient. The nutrient number `eNo`:
// 0 カロリー, 1 蛋白質, 2 脂質, 3 糖質, 4 カルシウム, 5 鉄, 6 ビタミンA,
// 7 ビタミンBワン, 8 ビタミンBツー, 9 ビタミンC, 10 食物繊維.
constexpr int kRankingNutrientCount = 11;
// The ranking window shows this many foods.
constexpr std::size_t kRankingShown = 120;
// Groups ranked: 0 to 11 (drinks and dishes are not).
constexpr int kRankedGroupCount = 12;

// The nutrient's word ("カロリー" ...); empty outside 0 to 10.
std::string_view RankingNutrientWord(int eNo);

// The score of a composition line: for 0 the energy (kcal per 100 g); else the
// nutrient in the amount of the food that gives 80 kcal (field / energy x 80),
// only for foods that pass the nutrient's condition on energy and water
// (1: water > 60 and energy > 20; 2: energy > 5; 3: energy > 200, carbohydrate
// less fibre; 4 to 9: energy > 18 and water > 60; 10: energy > 18 and
// water > 80), else 0. 0 for an eNo outside 0 to 10.
double RankingScore(int eNo, const CompositionLine& line);

struct RankingEntry {
    FoodRef food;
    double score = 0;
    // The score with "0000.00", ",", the name, ",", the group number.
    std::string text;
};

// Scores every "*.txt" file of the groups 0 to 11 and orders them by score,
// highest first, equal scores by name in descending byte order. Unreadable
// files are skipped. Empty for an eNo outside 0 to 10.
std::vector<RankingEntry> RankFoods(const FoodGroups& groups, int eNo);

// The unit after a score in the window: "kcal/100g" for 0, else "g/80kcal".
std::string_view RankingUnit(int eNo);

}  // namespace catalogue
