/*
 * Answers lookups on three constant tables (standard bodies, reference bands by age and pregnancy
 * additions) and fills the Total column of an intake table. ReferenceValuesOf picks a band and
 * then adds PregnancyAdditionOf to it. StandardBmi reads the body table on its own, and
 * SetIntakeTotals maps a NutrientSet into the table through kIntakeNutrients. Apart from the
 * constant tables these functions share no state, so they can be called in any order.
 */
#include "nutrition/ReferenceIntakes.h"

namespace nutrition {
namespace {

// StandardBmi looks up keys 0..20 and the tens 30..80, and it returns at the first row that
// matches, so each key must appear only once.
constexpr StandardBodyRow kStandardBody[] = {
    // age, male cm, male kg, female cm, female kg
    {0, 66.9, 7.7, 64.7, 7.1},      {1, 79.4, 10.6, 77.1, 9.9},     {2, 87.6, 12.8, 85.9, 12.1},
    {3, 94.8, 14.6, 93.2, 14.0},    {4, 101.1, 16.3, 99.6, 15.0},   {5, 107.0, 18.0, 105.7, 17.4},
    {6, 112.7, 19.8, 111.3, 19.2},  {7, 118.4, 21.8, 116.9, 21.3},  {8, 123.0, 24.0, 122.5, 23.6},
    {9, 128.8, 26.4, 128.1, 26.0},  {10, 133.5, 29.0, 134.7, 29.2}, {11, 139.0, 31.9, 141.3, 33.8},
    {12, 145.2, 36.0, 146.9, 38.7}, {13, 152.3, 41.1, 150.6, 43.8}, {14, 158.4, 48.0, 152.4, 47.5},
    {15, 161.9, 52.4, 153.4, 49.3}, {16, 164.0, 55.1, 153.9, 50.4}, {17, 165.4, 57.0, 154.1, 51.5},
    {18, 166.2, 58.1, 154.2, 51.6}, {19, 166.6, 58.8, 154.1, 51.8}, {20, 166.5, 59.6, 153.1, 51.9},
    {30, 165.1, 59.5, 151.7, 51.3}, {40, 163.4, 58.7, 150.2, 50.8}, {50, 161.7, 57.3, 148.2, 49.2},
    {60, 159.9, 55.1, 145.4, 47.0}, {70, 157.2, 52.2, 142.1, 43.7}, {80, 155.3, 49.0, 138.0, 40.0},
};

// The bands must stay in ascending LowerAge order. ReferenceValuesOf keeps the last band whose
// lower age is at most the age, and that is the right band only while the list rises.
constexpr ReferenceBand kBands[] = {
    // lower age, then male / female: protein g, calcium mg, iron mg, vitamin A, B1 mg, B2 mg, C mg, potassium mg
    {1, {20, 20}, {430, 412}, {5, 4.5}, {400, 350}, {0.5, 0.5}, {0.6, 0.5}, {40, 40}, {900, 800}},
    {3, {25, 25}, {585, 533}, {5.5, 5.5}, {450, 450}, {0.7, 0.7}, {0.8, 0.8}, {45, 45}, {1000, 1000}},
    {6, {30, 30}, {583, 539}, {6.5, 6.5}, {450, 400}, {0.8, 0.8}, {0.9, 0.9}, {55, 55}, {1300, 1200}},
    {8, {40, 40}, {641, 749}, {8.5, 8}, {500, 500}, {1, 1}, {1.1, 1.0}, {65, 65}, {1500, 1400}},
    {10, {45, 45}, {707, 722}, {10, 9.5}, {600, 550}, {1.2, 1.1}, {1.4, 1.2}, {80, 80}, {1900, 1700}},
    {12, {60, 55}, {986, 804}, {11, 10}, {750, 700}, {1.4, 1.2}, {1.5, 1.4}, {100, 100}, {2300, 2100}},
    {15, {60, 55}, {797, 665}, {9.5, 7}, {900, 650}, {1.5, 1.2}, {1.7, 1.4}, {100, 100}, {2700, 2000}},
    {18, {60, 50}, {778, 663}, {7, 6}, {850, 650}, {1.4, 1.1}, {1.6, 1.2}, {100, 100}, {2800, 2700}},
    {30, {60, 50}, {667, 660}, {7.5, 6.5}, {850, 700}, {1.4, 1.1}, {1.6, 1.2}, {100, 100}, {2900, 2800}},
    {50, {60, 50}, {712, 666}, {7.5, 6.5}, {850, 700}, {1.3, 1.1}, {1.5, 1.2}, {100, 100}, {3000, 3000}},
    {70, {60, 50}, {722, 622}, {7, 6}, {800, 650}, {1.2, 0.9}, {1.3, 1.0}, {100, 100}, {3000, 2900}},
};

// PregnancyAdditionOf indexes this table by stage minus one, so the order must stay early, middle,
// late, lactation.
constexpr PregnancyAddition kAdditions[] = {
    // energy kcal, protein g, iron mg, vitamin A, B1 mg, B2 mg, C mg, potassium mg
    {50, 0, 2.5, 0, 0, 0, 10, 0},            // 1 妊娠前期
    {250, 5, 15, 0, 0.1, 0.2, 10, 0},        // 2 妊娠中期
    {450, 25, 15, 80, 0.2, 0.3, 10, 0},      // 3 妊娠後期
    {350, 20, 2.5, 450, 0.2, 0.4, 50, 400},  // 4 授乳中
};

}  // namespace

void SetIntakeTotals(IntakeTable& table, const catalogue::NutrientSet& dayTotals)
{
    // Each row reads the NutrientSet slot that kIntakeNutrients names for it, so row kIntakeWeight
    // takes catalogue::kWeight wherever that slot sits in the set. The Target column is not
    // touched.
    for (std::size_t row = 0; row < kIntakeRowCount; ++row) table[row].Total = dayTotals[kIntakeNutrients[row]];
}

std::span<const StandardBodyRow> StandardBodyTable() { return kStandardBody; }

float StandardBmi(int age, int sex)
{
    // Ages above 20 are cut to their tens (47 -> 40, 25 -> 20), and 20 itself stays 20. Ages of 90
    // or more make keys that have no row, so they fall through to 22.
    int key = age > 20 ? age / 10 * 10 : age;
    for (const StandardBodyRow& row : kStandardBody) {
        if (row.Age != key) continue;
        // Heights are stored in cm and converted to metres here. Example: a 40-year-old man gives
        // 58.7 / 1.634² ≈ 21.99.
        double metres = (sex != 0 ? row.MaleHeight : row.FemaleHeight) / 100;
        double weight = sex != 0 ? row.MaleWeight : row.FemaleWeight;
        return static_cast<float>(weight / (metres * metres));
    }
    return 22;
}

std::span<const ReferenceBand> ReferenceBands() { return kBands; }

PregnancyAddition PregnancyAdditionOf(int pregnancy)
{
    if (pregnancy < 1 || pregnancy > 4) return {};
    return kAdditions[pregnancy - 1];
}

ReferenceValues ReferenceValuesOf(int age, int sex, int pregnancy)
{
    ReferenceValues r;
    const ReferenceBand* band = nullptr;
    // The loop has no break, so it ends on the last qualifying band. Age 16 passes 15 but not 18,
    // so it gets the band of 15. Age 0 matches no band, and band stays null.
    for (const ReferenceBand& b : kBands)
        if (b.LowerAge <= age) band = &b;
    // With no band all base values stay 0, but the additions below still apply. A stage-2 profile
    // aged 0 therefore gets protein 5.
    if (band) {
        r.Protein = band->Protein.Of(sex);
        r.Calcium = band->Calcium.Of(sex);
        r.Iron = band->Iron.Of(sex);
        r.VitaminA = band->VitaminA.Of(sex);
        r.VitaminB1 = band->VitaminB1.Of(sex);
        r.VitaminB2 = band->VitaminB2.Of(sex);
        r.VitaminC = band->VitaminC.Of(sex);
        r.Potassium = band->Potassium.Of(sex);
    }
    // The addition is applied after the band values. Example: a 30-year-old woman at stage 3 gets
    // protein 50 + 25 = 75 and iron 6.5 + 15 = 21.5.
    PregnancyAddition a = PregnancyAdditionOf(pregnancy);
    r.Protein += a.Protein;
    r.Iron += a.Iron;
    r.VitaminA += a.VitaminA;
    r.VitaminB1 += a.VitaminB1;
    r.VitaminB2 += a.VitaminB2;
    r.VitaminC += a.VitaminC;
    r.Potassium += a.Potassium;
    r.EnergyAddition = a.Energy;
    // Fibre and salt depend on sex alone; neither age nor stage changes them.
    r.Fibre = sex != 0 ? 19 : 17;
    r.Salt = sex != 0 ? 9 : 7.5;
    return r;
}

float MealFraction(int box)
{
    switch (box) {
    case 0: return 0.3f;
    case 1: return 0.7f;
    case 2: return 1.0f;
    default: return 0;
    }
}

}  // namespace nutrition
