/*
 * Computes the cutter's gram amounts from a food's composition line, and turns the cutter's answer
 * into an action on a slot.
 */
#include "ui/main/PortionCut.h"

#include "catalogue/CompositionFile.h"
#include "foundation/Numbers.h"

namespace ui {

double CutterGrams(const catalogue::FoodGroups& groups, const std::string& name, int group, double fraction)
{
    const catalogue::CompositionLine line = catalogue::ReadComposition(groups, catalogue::FoodRef{group, name});
    // The line is read with one more "," appended, so "fields" counts one more
    // than the line's own pieces; fewer than 13 of those means no usable line.
    if (!line.present || line.fieldCount + 1 < 13) return 0;
    double grams = 0;
    if (group == catalogue::kVegetableGroup) {
        grams = fraction * 100;
    } else if (group >= catalogue::kDrinkGroup) {
        grams = fraction * line.Number(catalogue::kFieldWeight);
        if (grams == 0) grams = fraction * line.Number(catalogue::kFieldPortion);
    } else {
        // This is the weight of 80 kcal, with energy given per 100 g. A food of 160 kcal gives 80
        // / 160 x 100 = 50 g, so a half portion is 25 g.
        const double kcal = line.Number(catalogue::kFieldEnergy);
        grams = kcal == 0 ? 0 : fraction * (80 / kcal * 100);
    }
    return foundation::RoundEven(grams);
}

CutAction CutActionOf(std::string_view answer)
{
    if (answer.empty()) return {};
    struct Named {
        std::string_view answer, amount;
    };
    static constexpr Named kNamed[] = {{"1/1", "1"},    {"1/4", "0.25"}, {"1/2", "0.5"},
                                       {"3/4", "0.75"}, {"大匙", "-15"}, {"小匙", "-5"}};
    // Only exact matches count; "1/3" falls through and is treated as grams.
    for (const Named& n : kNamed)
        if (answer == n.answer) return {CutAction::SetAmount, std::string(n.amount)};
    if (answer == "削除") return {CutAction::Remove, {}};
    std::string grams(answer);
    // An empty answer has already returned, so back() always has a character to read. "200"
    // becomes "200g" and "150g" stays as it is.
    if (grams.back() != 'g') grams += 'g';
    return {CutAction::SetAmount, grams};
}

}  // namespace ui
