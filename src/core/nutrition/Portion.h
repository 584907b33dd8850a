#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "catalogue/CompositionFile.h"
#include "catalogue/FoodGroup.h"
#include "meals/DayRecord.h"

namespace nutrition {

// The portion rule: how much of a food's composition line an amount stands
// for. The amount is text: its leading number a and whether it ends in "g"
// (trailing blanks ignored) decide, in this order:
//   ends in "g"            |a| grams                   factor |a| / W
//   a < 0                  a spoon of -a grams         factor -a / W
//   group 6 野菜           a units of 100 g            factor a
//   group 12 飲料          a servings of U g           factor a U / 100
//   groups 13..21 dishes   a portions of U g           factor a U / W
//   other, K != 0          a units of 80 kcal          factor 80 a / K, grams W f
//   other, K = 0           a units of 100 g            factor 100 a / W, grams 100 a
// with U = field 1 (分量; 100 when 0), K = field 3 (kcal per W g) and
// W = field 13 (重量; when 0: U for dishes, 100 otherwise).
struct PortionFactor {
    double factor = 0;  // the composition values times this give the portion
    double grams = 0;   // the grams the amount stands for (recipe weights use it)
};

// The factor for a composition line as read; a line that is not present
// gives factor 0 and 0 g.
PortionFactor PortionRule(const catalogue::CompositionLine& line, int group, std::string_view amount);

// A recorded portion: the slot with its nutrients, and its grams.
struct Portion {
    meals::FoodSlot slot;
    double grams = 0;
};

// The portion of a food whose composition line is `line`: every value of the
// line (with the group's default purine) times the factor; the weight value
// is W times the factor. A missing or empty line gives all values 0 and 0 g.
// A product that does not fit a single reads as 0.
Portion ComputePortion(const catalogue::CompositionLine& line, std::string_view name, int group,
                       std::string_view amount);
// The same, reading the food's composition file from the catalogue.
Portion ComputePortion(const catalogue::FoodGroups& groups, std::string_view name, int group,
                       std::string_view amount);

// The text of a number amount as a slot keeps it ("1", "0.5", "-15").
std::string AmountText(double amount);

// What the main window shows for a food: the preview picTop and the value
// labels lblGrd 13 to 25.
constexpr int kFirstValueLabel = 13;
constexpr int kValueLabelCount = 13;
struct PortionDisplay {
    // False for an empty name or a food without composition data: picTop and
    // the labels are cleared.
    bool shown = false;
    std::filesystem::path icon;  // group folder, name, ".ico"
    std::string tooltip;         // the food name
    // lblGrd 13..22: energy, protein, fat, carbohydrate, calcium, iron, A, B1,
    // B2, C by the cell rule (columns 3 to 12); 23 fibre (column 13); 24 salt
    // (column 14); 25 the weight as a whole number. All black.
    std::array<std::string, kValueLabelCount> labels;
    Portion portion;  // computed in every case; callers store its nutrients
};
PortionDisplay ShowPortion(const catalogue::FoodGroups& groups, std::string_view name, int group,
                           std::string_view amount);

// Grams of the fraction `fraction` (0.25, 0.5, 0.75, 1) of one standard portion
// of a food, as the portion cutter's labels offer them: vegetables (group 6)
// fraction x 100 g; drinks and dishes (groups 12 and up) fraction x 重量 of the
// composition line (x 分量 when 重量 is 0 or empty); any other food fraction x
// the grams of 80 kcal (80 / ｶﾛﾘｰ x 100; an energy of 0 gives 0). Rounded to
// whole grams, halves to the even neighbour. 0 when the composition file cannot
// be read or its first line has fewer than 12 fields.
double CutterGrams(const catalogue::FoodGroups& groups, const catalogue::FoodRef& food, double fraction);

// Whole kcal of one icon of a food in the day-food tray: 80 for groups 0 to
// 11; otherwise field 3 of the composition line to the nearest whole number
// (0 when the file cannot be read or its line is blank).
int IconEnergy(const catalogue::FoodGroups& groups, int group, std::string_view name);

}  // namespace nutrition
