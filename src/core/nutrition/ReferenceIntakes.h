#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "catalogue/NutrientSet.h"

namespace nutrition {

// The rows of the intake table: the day's totals against the reference
// intakes. The order differs from a NutrientSet at weight, fibre and salt.
enum IntakeRow : std::size_t {
    kIntakeEnergy = 0,
    kIntakeProtein,
    kIntakeFat,
    kIntakeCarbohydrate,
    kIntakeCalcium,
    kIntakeIron,
    kIntakeVitaminA,
    kIntakeVitaminB1,
    kIntakeVitaminB2,
    kIntakeVitaminC,
    kIntakeFibre,
    kIntakeSalt,
    kIntakeWeight,
    kIntakePotassium,
    kIntakeCholesterol,
    kIntakeWater,
    kIntakePurine,
};
constexpr std::size_t kIntakeRowCount = 17;

// The NutrientSet value each intake row compares.
constexpr std::array<catalogue::Nutrient, kIntakeRowCount> kIntakeNutrients = {
    catalogue::kEnergy, catalogue::kProtein,  catalogue::kFat,       catalogue::kCarbohydrate, catalogue::kCalcium,
    catalogue::kIron,   catalogue::kVitaminA, catalogue::kVitaminB1, catalogue::kVitaminB2,    catalogue::kVitaminC,
    catalogue::kFibre,  catalogue::kSalt,     catalogue::kWeight,    catalogue::kPotassium,    catalogue::kCholesterol,
    catalogue::kWater,  catalogue::kPurine,
};

struct IntakeEntry {
    float Target = 0;  // the reference intake; rows 0..11 only, the others stay 0
    float Total = 0;   // the day's total
};
using IntakeTable = std::array<IntakeEntry, kIntakeRowCount>;

// Copies the day's totals into the Total column, row by row.
void SetIntakeTotals(IntakeTable& table, const catalogue::NutrientSet& dayTotals);

// The standard body by age: the average height and weight of men and women.
struct StandardBodyRow {
    int Age = 0;
    double MaleHeight = 0;  // cm
    double MaleWeight = 0;  // kg
    double FemaleHeight = 0;
    double FemaleWeight = 0;
};
// 27 rows: ages 0 to 20, then 30 to 80 in tens.
std::span<const StandardBodyRow> StandardBodyTable();

// The body-mass index of the standard body of the age and sex (1 male, 0
// female; any non-zero value counts as male). Ages above 20 use the row of
// their whole tens (25 -> 20, 67 -> 60); an age without a row (90 and above,
// or below 0) gives 22.
float StandardBmi(int age, int sex);

// A reference value for men and for women.
struct MaleFemale {
    double Male = 0;
    double Female = 0;
    double Of(int sex) const { return sex != 0 ? Male : Female; }
};

// One band of the reference intakes: it applies from LowerAge up to the next
// band's lower age.
struct ReferenceBand {
    int LowerAge = 0;
    MaleFemale Protein;    // g
    MaleFemale Calcium;    // mg
    MaleFemale Iron;       // mg
    MaleFemale VitaminA;   // as entered in the composition files
    MaleFemale VitaminB1;  // mg
    MaleFemale VitaminB2;  // mg
    MaleFemale VitaminC;   // mg
    MaleFemale Potassium;  // mg
};
// 11 bands from the ages 1, 3, 6, 8, 10, 12, 15, 18, 30, 50 and 70.
std::span<const ReferenceBand> ReferenceBands();

// What pregnancy (1 early, 2 middle, 3 late) or lactation (4) adds to the
// reference intakes. Calcium, fibre and salt have no addition.
struct PregnancyAddition {
    double Energy = 0;  // kcal
    double Protein = 0;
    double Iron = 0;
    double VitaminA = 0;
    double VitaminB1 = 0;
    double VitaminB2 = 0;
    double VitaminC = 0;
    double Potassium = 0;
};
// The addition of stage 1..4; all 0 for 0 (none) and any other value.
PregnancyAddition PregnancyAdditionOf(int pregnancy);

// The reference values of an age, sex and pregnancy stage: the values of the
// last band whose lower age is at most `age` (all 0 below 1) plus the stage's
// addition, not rounded.
struct ReferenceValues {
    double Protein = 0;
    double Calcium = 0;
    double Iron = 0;
    double VitaminA = 0;
    double VitaminB1 = 0;
    double VitaminB2 = 0;
    double VitaminC = 0;
    double Potassium = 0;
    double EnergyAddition = 0;  // kcal added to the energy target
    double Fibre = 0;           // g: 19 men, 17 women
    double Salt = 0;            // g: 9 men, 7.5 women
};
ReferenceValues ReferenceValuesOf(int age, int sex, int pregnancy);

// The share of the day's reference intakes expected by the end of the meal of
// the latest food placed (`box`: 0 breakfast, 1 lunch, 2 dinner): 0.3, 0.7,
// 1.0; 0 for any other value.
float MealFraction(int box);

}  // namespace nutrition
