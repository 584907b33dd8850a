/*
 * Turns what the user types for an ingredient into nutrient values and sums them for a recipe.
 * LoadIngredient reads a food's composition line and stores, per slot, the values of one icon's
 * portion as oneIconOf works it out. QuantityFactor converts a quantity text into a number of such
 * portions, IngredientValues multiplies the two, and ComputeTotals sums the slots into
 * Recipe::Totals. NormalizeQuantity prepares typed text, so full-width input and simple arithmetic
 * reach QuantityFactor as plain ASCII.
 */
#include "recipes/Recipe.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "catalogue/CompositionFile.h"
#include "foundation/Numbers.h"
#include "services/Expression.h"

namespace recipes {
namespace {

using catalogue::NutrientSet;

std::string_view trimBlanks(std::string_view text)
{
    // Only ASCII spaces are trimmed; NormalizeQuantity narrows first, so an ideographic space is
    // already a plain space by then.
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The value of a text that is a decimal number and nothing else ("2", "-1.5",
// " 3 "); nullopt for "", "2x", "1.2.3" or a lone sign.
std::optional<double> wholeNumber(std::string_view text)
{
    text = trimBlanks(text);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    // At least one digit is needed on either side of the point, so "." and "-" fail while ".5" and
    // "5." pass. Anything after the number, such as a second point, makes i stop short of the end.
    if (digits == 0 || i != text.size()) return std::nullopt;
    return foundation::LeadingNumber(text);
}

bool endsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Full-width ASCII forms (U+FF01..U+FF5E) and the ideographic space in UTF-8
// become their narrow forms; everything else is copied.
std::string narrow(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Example: full-width '５' is EF BC 95, code 0xFF15; minus 0xFEE0 that gives 0x35, the
        // digit 5. The ideographic space is E3 80 80.
        auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 == 0xE3 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            static_cast<unsigned char>(text[i + 2]) == 0x80) {
            out += ' ';
            i += 3;
            continue;
        }
        if (b0 == 0xEF && i + 2 < text.size()) {
            auto b1 = static_cast<unsigned char>(text[i + 1]);
            auto b2 = static_cast<unsigned char>(text[i + 2]);
            // The code point is built from the payload bits of the three bytes; the continuation
            // test leaves other byte runs starting with EF to be copied unchanged.
            unsigned code = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
            if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && code >= 0xFF01 && code <= 0xFF5E) {
                out += static_cast<char>(code - 0xFEE0);
                i += 3;
                continue;
            }
        }
        // Any byte not matched above is copied on its own, so other multi-byte characters pass
        // through intact.
        out += text[i++];
    }
    return out;
}

struct OneIcon {
    float factor = 0;
    float grams = 0;
};

// The portion rule for one icon (an amount of 1), worked in single precision
// on the line's single values, as the recipe's values are: the shipped dishes
// were computed this way, so a dish saved unchanged keeps its bytes.
OneIcon oneIconOf(const catalogue::CompositionLine& line, int group)
{
    float u = foundation::ToSingle(line.Number(catalogue::kFieldPortion));
    float k = line.values[catalogue::kEnergy];
    float w = line.values[catalogue::kWeight];
    // Zeros stand for absent values: a portion of 0 becomes 100, and a weight of 0 becomes the
    // portion for a dish group, or 100 otherwise. These defaults are set before any group test
    // uses them.
    if (u == 0) u = 100;
    if (w == 0) w = catalogue::IsDishGroup(group) ? u : 100;
    // Vegetables: one icon is 100 g at the values as read. Drinks: the factor is u/100, so a
    // portion of 200 gives factor 2 and 200 g. Dishes: the portion over the weight, so a portion
    // of 300 of a 600 g dish gives factor 0.5 and 300 g.
    if (group == catalogue::kVegetableGroup) return {1, 100};
    if (group == catalogue::kDrinkGroup) return {u / 100, u};
    if (catalogue::IsDishGroup(group)) return {u / w, u};
    // Other foods with energy: one icon is 80 kcal, so k 160 at w 100 gives factor 0.5 and 50 g.
    // With no energy, one icon is 100 g and the factor is 100/w.
    if (k != 0) {
        float f = 80 / k;
        return {f, w * f};
    }
    return {100 / w, 100};
}

}  // namespace

void LoadIngredient(const catalogue::FoodGroups& groups, IngredientSlot& slot, std::string_view name, int group)
{
    // Every field the food sets is reset first, so a reused slot keeps nothing of the old food
    // except its quantity texts.
    slot.FoodName = std::string(name);
    slot.Group = group;
    slot.OneIcon = {};
    slot.Missing = false;
    if (name.empty()) return;
    catalogue::CompositionLine line = catalogue::ReadComposition(groups, catalogue::FoodRef{group, slot.FoodName});
    // A missing food also drops a carried quantity; its OneIcon stays as reset.
    if (!line.present) {
        slot.Missing = true;
        slot.CarriedQuantity.clear();
        return;
    }
    OneIcon one = oneIconOf(line, group);
    // Every value is scaled by the factor, then the weight entry is replaced by the rule's grams
    // instead of w times the factor.
    for (size_t i = 0; i < catalogue::kNutrientCount; ++i) slot.OneIcon[i] = line.values[i] * one.factor;
    slot.OneIcon[catalogue::kWeight] = one.grams;
}

float QuantityFactor(std::string_view text, float gramsOfOneIcon)
{
    // The slash is tested first, so "1/2%" is a fraction whose second part "2%" is no number, and
    // it gives 0.
    if (size_t slash = text.find('/'); slash != std::string_view::npos) {
        auto a = wholeNumber(text.substr(0, slash));
        auto b = wholeNumber(text.substr(slash + 1));
        // Example: "1/2" gives 0.5, " 3 / 4 " gives 0.75, and "-1/2" gives 0 through the max
        // below.
        if (!a || !b || *b == 0) return 0;
        // A negative share of an icon means nothing in a recipe.
        return std::max(0.0f, foundation::ToSingle(*a / *b));
    }
    // When the text is all blanks, find_last_not_of returns npos and npos + 1 wraps to 0, so body
    // is empty and no suffix matches.
    std::string_view body = text.substr(0, text.find_last_not_of(' ') + 1);
    if (endsWith(body, "%") || endsWith(body, "％"))
        return std::max(0.0f, foundation::ToSingle(foundation::LeadingNumber(body) / 100));
    // The negated comparison also refuses a NaN icon weight. Example: "150" with a 50 g icon gives
    // 3, and "-15" gives 0.3.
    if (!(gramsOfOneIcon > 0)) return 0;
    // A negative number of grams is a spoon, as on the meal sheets.
    float grams = std::fabs(foundation::ToSingle(foundation::LeadingNumber(text)));
    return grams / gramsOfOneIcon;
}

bool KeepsIngredient(const IngredientSlot& slot)
{
    // The sign is ignored, so "-1" is kept and "0.05" is dropped. A fraction or percentage is
    // judged only by its leading number.
    return !slot.FoodName.empty() && std::fabs(foundation::LeadingNumber(slot.Quantity)) > 0.1;
}

NutrientSet IngredientValues(const IngredientSlot& slot)
{
    NutrientSet values;
    if (slot.IsFree() || slot.Missing || slot.Quantity.empty()) return values;
    float f = QuantityFactor(slot.Quantity, slot.OneIcon[catalogue::kWeight]);
    for (size_t i = 0; i < catalogue::kNutrientCount; ++i) values[i] = slot.OneIcon[i] * f;
    return values;
}

std::vector<int> ComputeTotals(Recipe& recipe)
{
    std::vector<int> missing;
    NutrientSet totals;
    for (int k = 0; k < kIngredientCount; ++k) {
        const IngredientSlot& slot = recipe.Slots[static_cast<size_t>(k)];
        if (slot.IsFree()) continue;
        // A Missing slot is listed and its all-zero values are still added, so it drops out of the
        // totals without stopping the sum.
        if (slot.Missing) missing.push_back(k);
        totals += IngredientValues(slot);
    }
    recipe.Totals = totals;
    return missing;
}

float SlotEnergy(const IngredientSlot& slot)
{
    if (slot.IsFree()) return 0;
    float grams = slot.OneIcon[catalogue::kWeight];
    // Fractions and percentages are not interpreted here; only the signed leading number is used.
    // Example: an 80 kcal, 50 g icon with "100" gives 160.
    double per = grams != 0 ? grams : 100;
    return foundation::ToSingle(slot.OneIcon[catalogue::kEnergy] * foundation::LeadingNumber(slot.Quantity) / per);
}

std::string NormalizeQuantity(std::string_view text)
{
    std::string narrowed = narrow(text);
    std::string_view t = trimBlanks(narrowed);
    // Fractions, percentages and plain numbers come back unevaluated, so "-5" or "1/2" never reach
    // the evaluator.
    if (t.empty() || t.find_first_of("/%") != std::string_view::npos || wholeNumber(t)) return narrowed;
    if (t.find_first_of("+-*^()") == std::string_view::npos) return narrowed;
    float value = services::EvaluateExpression(t);
    // A value of 0 keeps the typed text, so "1-1", or any text the evaluator yields 0 for, is not
    // replaced by "0".
    if (value == 0) return narrowed;
    return foundation::SingleText(value);
}

}  // namespace recipes
