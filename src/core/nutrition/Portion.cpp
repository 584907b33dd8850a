#include "nutrition/Portion.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "foundation/Helpers.h"
#include "foundation/Numbers.h"

namespace nutrition {
namespace {

using namespace catalogue;

bool endsInGrams(std::string_view amount)
{
    size_t last = amount.find_last_not_of(' ');
    return last != std::string_view::npos && amount[last] == 'g';
}

float single(double v)
{
    if (!(std::fabs(v) <= FLT_MAX)) return 0;
    return static_cast<float>(v);
}

// U, K and W of a composition line, with the defaults of an empty U or W.
struct Bases {
    double u, k, w;
};

Bases basesOf(const CompositionLine& line, int group)
{
    Bases b{line.Number(kFieldPortion), line.Number(kFieldEnergy), line.Number(kFieldWeight)};
    if (b.u == 0) b.u = 100;
    if (b.w == 0) b.w = IsDishGroup(group) ? b.u : 100;
    return b;
}

PortionFactor factorOf(const Bases& b, int group, std::string_view amount)
{
    double a = foundation::LeadingNumber(amount);
    // Grams and spoons are weights: "-15g", as the portion cutter can leave a
    // spoon fixed in grams, is 15 g like -15.
    if (endsInGrams(amount) || a < 0) return {std::fabs(a) / b.w, std::fabs(a)};
    if (group == kVegetableGroup) return {a, 100 * a};
    if (group == kDrinkGroup) return {a * b.u / 100, a * b.u};
    if (IsDishGroup(group)) return {a * b.u / b.w, a * b.u};
    if (b.k != 0) {
        double f = a * 80 / b.k;
        return {f, b.w * f};
    }
    return {a * 100 / b.w, 100 * a};
}

}  // namespace

PortionFactor PortionRule(const CompositionLine& line, int group, std::string_view amount)
{
    if (!line.present) return {};
    return factorOf(basesOf(line, group), group, amount);
}

Portion ComputePortion(const CompositionLine& line, std::string_view name, int group, std::string_view amount)
{
    Portion p;
    p.slot.FoodName = std::string(name);
    p.slot.Group = static_cast<std::int16_t>(group);
    p.slot.Amount = std::string(amount);
    if (!line.present) return p;
    Bases b = basesOf(line, group);
    PortionFactor pf = factorOf(b, group, amount);
    for (size_t i = 0; i < kNutrientCount; ++i) p.slot.Nutrients[i] = single(line.values[i] * pf.factor);
    // W f, also where the line leaves 重量 empty and W stands for the serving
    // or 100 g: the portion then still weighs what it is.
    p.slot.Nutrients[kWeight] = single(b.w * pf.factor);
    p.grams = std::isfinite(pf.grams) ? pf.grams : 0;
    return p;
}

Portion ComputePortion(const FoodGroups& groups, std::string_view name, int group, std::string_view amount)
{
    return ComputePortion(ReadComposition(groups, FoodRef{group, std::string(name)}), name, group, amount);
}

std::string AmountText(double amount) { return foundation::NumberText(amount); }

PortionDisplay ShowPortion(const FoodGroups& groups, std::string_view name, int group, std::string_view amount)
{
    PortionDisplay d;
    CompositionLine line;
    if (!name.empty()) line = ReadComposition(groups, FoodRef{group, std::string(name)});
    d.portion = ComputePortion(line, name, group, amount);
    if (name.empty() || !line.present) return d;
    d.shown = true;
    d.icon = groups.IconPath(FoodRef{group, std::string(name)});
    d.tooltip = std::string(name);
    const NutrientSet& n = d.portion.slot.Nutrients;
    for (size_t i = kEnergy; i <= kVitaminC; ++i) d.labels[i] = foundation::CellText(n[i], static_cast<int>(3 + i));
    d.labels[10] = foundation::CellText(n[kFibre], 13);
    d.labels[11] = foundation::CellText(n[kSalt], 14);
    d.labels[12] = foundation::FormatSingle(n[kWeight], "0");
    return d;
}

int IconEnergy(const FoodGroups& groups, int group, std::string_view name)
{
    if (group >= 0 && group <= 11) return 80;
    CompositionLine line = ReadComposition(groups, FoodRef{group, std::string(name)});
    if (!line.present) return 0;
    double kcal = foundation::RoundEven(line.Number(kFieldEnergy));
    if (!(std::fabs(kcal) <= INT_MAX)) return 0;
    return static_cast<int>(kcal);
}

double CutterGrams(const catalogue::FoodGroups& groups, const catalogue::FoodRef& food, double fraction)
{
    const catalogue::CompositionLine line = catalogue::ReadComposition(groups, food);
    // The line is read with one more "," appended, so "fields" counts one more
    // than the line's own pieces; fewer than 13 of those means no usable line.
    if (!line.present || line.fieldCount + 1 < 13) return 0;
    double grams = 0;
    if (food.group == catalogue::kVegetableGroup) {
        grams = fraction * 100;
    } else if (food.group >= catalogue::kDrinkGroup) {
        grams = fraction * line.Number(catalogue::kFieldWeight);
        if (grams == 0) grams = fraction * line.Number(catalogue::kFieldPortion);
    } else {
        const double kcal = line.Number(catalogue::kFieldEnergy);
        grams = kcal == 0 ? 0 : fraction * (80 / kcal * 100);
    }
    return foundation::RoundEven(grams);
}

}  // namespace nutrition
