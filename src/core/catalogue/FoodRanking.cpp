/*
 * Ranks the catalogue's standard foods by one nutrient. RankFoods lists the ".txt" files in each
 * ranked group folder and keeps those whose derived food name is valid and whose composition line
 * reads. It scores each with RankingScore, and each entry's display text is built from its score,
 * name and group. RankingScore reads energy, water and the nutrient's own field, applies that
 * nutrient's condition, and scales the amount to 80 kcal. kWords and kFields are both indexed by
 * the nutrient number, so their orders must stay paired.
 */
#include "catalogue/FoodRanking.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "catalogue/FoodName.h"
#include "foundation/Helpers.h"
#include "foundation/Numbers.h"
#include "foundation/Paths.h"

namespace catalogue {
namespace {

// Indexed by eNo, so the order must follow the nutrient numbering in FoodRanking.h and the order
// of kFields.
constexpr std::array<std::string_view, kRankingNutrientCount> kWords = {
    "カロリー", "蛋白質", "脂質", "糖質", "カルシウム", "鉄", "ビタミンA", "ビタミンBワン", "ビタミンBツー", "ビタミンC",
    "食物繊維"};

// Composition fields of the ranked nutrients.
constexpr std::array<int, kRankingNutrientCount> kFields = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14};
// Carbohydrate (eNo 3) is scored without its fibre, so this field is subtracted there; it is also
// kFields[10].
constexpr int kFieldFibre = 14;
constexpr int kFieldWater = 18;

// The name must be longer than ".txt", so a bare ".txt" is rejected, and the case is ignored, so
// "Aji.TXT" counts.
bool isTextFile(const std::string& file)
{
    constexpr std::string_view kExtension = ".txt";
    return file.size() > kExtension.size() &&
           foundation::EqualsNoCase(std::string_view(file).substr(file.size() - kExtension.size()), kExtension);
}

}  // namespace

std::string_view RankingNutrientWord(int eNo)
{
    // The range check guards the kWords index; any other number gives an empty view instead of
    // reading out of bounds.
    return eNo >= 0 && eNo < kRankingNutrientCount ? kWords[eNo] : std::string_view{};
}

std::string_view RankingUnit(int eNo)
{
    return eNo == 0 ? "kcal/100g" : "g/80kcal";
}

// Every condition below requires a positive energy, so the division never sees zero. Example, eNo
// 1 with energy 100, water 70 and protein 8: 8 / 100 × 80 = 6.4 g/80kcal. For eNo 3 with energy
// 250, carbohydrate 30 and fibre 5: 25 / 250 × 80 = 8.
double RankingScore(int eNo, const CompositionLine& line)
{
    if (eNo < 0 || eNo >= kRankingNutrientCount) return 0;
    const double energy = line.Number(kFieldEnergy);
    const double water = line.Number(kFieldWater);
    const double value = line.Number(kFields[eNo]);
    bool counts = false;
    switch (eNo) {
    case 0: return energy;
    case 1: counts = water > 60 && energy > 20; break;
    case 2: counts = energy > 5; break;
    case 3: counts = energy > 200; break;
    case 10: counts = energy > 18 && water > 80; break;
    default: counts = energy > 18 && water > 60; break;
    }
    if (!counts) return 0;
    const double amount = eNo == 3 ? value - line.Number(kFieldFibre) : value;
    return amount / energy * 80;
}

std::vector<RankingEntry> RankFoods(const FoodGroups& groups, int eNo)
{
    std::vector<RankingEntry> entries;
    if (eNo < 0 || eNo >= kRankingNutrientCount) return entries;
    for (int group = 0; group < kRankedGroupCount; ++group) {
        const std::filesystem::path folder = groups.Folder(group);
        if (folder.empty()) continue;
        std::error_code ec;
        // The error_code overloads never throw; an unreadable folder, or a failing step, ends the
        // listing of that group only.
        for (std::filesystem::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
            std::error_code fileEc;
            // A failing status check counts as not a regular file and skips the entry.
            if (!it->is_regular_file(fileEc)) continue;
            const std::string file = it->path().filename().string();
            if (!isTextFile(file)) continue;
            std::string name = foundation::FoodNameOf(file);
            if (!IsValidFoodName(name)) continue;
            const CompositionLine line = ReadCompositionFile(it->path(), group);
            if (!line.present) continue;
            // The score is computed before the text, because the text is formatted from
            // entry.score.
            RankingEntry entry{{group, std::move(name)}, RankingScore(eNo, line), {}};
            entry.text = foundation::FormatNumber(entry.score, "0000.00") + "," + entry.food.name + "," +
                         std::to_string(group);
            entries.push_back(std::move(entry));
        }
    }
    // By the number, not by the text: a score of 10000 or more, or a negative
    // one, would sort out of place as zero-padded text.
    std::sort(entries.begin(), entries.end(), [](const RankingEntry& a, const RankingEntry& b) {
        // Ties fall back to name and then group, both descending, so the order does not depend on
        // the folder listing order.
        if (a.score != b.score) return a.score > b.score;
        if (a.food.name != b.food.name) return a.food.name > b.food.name;
        return a.food.group > b.food.group;
    });
    return entries;
}

}  // namespace catalogue
