#pragma once

#include <array>
#include <cstddef>

namespace catalogue {

// The 17 nutrient values of a composition line (fields 3 to 19), single
// precision, in file order. Index i holds file field i + 3.
enum Nutrient : std::size_t {
    kEnergy = 0,        // ｶﾛﾘｰ kcal
    kProtein = 1,       // 蛋白 g
    kFat = 2,           // 脂質 g
    kCarbohydrate = 3,  // 炭水 g
    kCalcium = 4,       // ｶﾙｼｳ mg
    kIron = 5,          // 鉄 mg
    kVitaminA = 6,      // A (as entered)
    kVitaminB1 = 7,     // B1 mg
    kVitaminB2 = 8,     // B2 mg
    kVitaminC = 9,      // C mg
    kWeight = 10,       // 重量 g
    kFibre = 11,        // 繊維 g
    kSalt = 12,         // 塩分 g
    kPotassium = 13,    // ｶﾘｳﾑ mg
    kCholesterol = 14,  // ｺﾚｽﾃ mg
    kWater = 15,        // 水分 g
    kPurine = 16,       // ﾌﾟﾘﾝ mg
};

constexpr std::size_t kNutrientCount = 17;

struct NutrientSet {
    std::array<float, kNutrientCount> v{};

    float& operator[](std::size_t i) { return v[i]; }
    float operator[](std::size_t i) const { return v[i]; }

    NutrientSet& operator+=(const NutrientSet& o)
    {
        for (std::size_t i = 0; i < kNutrientCount; ++i) v[i] += o.v[i];
        return *this;
    }
    bool operator==(const NutrientSet&) const = default;
};

}  // namespace catalogue
