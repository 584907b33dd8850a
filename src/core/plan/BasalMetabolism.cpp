/*
 * Computes basal metabolism from a body. The stored standard-value texts are parsed once into a
 * numeric table and looked up by age and sex. That value times the body surface area gives the
 * hourly rate, and DailyBmr scales the hourly rate to a day. The parsed table is a function-local
 * static that is built on the first lookup and shared by every later one. Bmi does not use the
 * table.
 */
#include "plan/BasalMetabolism.h"

#include <array>
#include <cmath>

#include "foundation/Fields.h"
#include "foundation/Numbers.h"

namespace plan {
namespace {

constexpr std::array<std::string_view, 30> kBmrStandardRows = {
    "0,51.1,49.5",    "1,58.0,55.0",    "2,59.0,55.8",    "3,57.8,55.1",    "4,56.4,53.4",    "5,54.9,51.7",
    "6,53.4,49.9",    "7,51.9,48.5",    "8,50.5,47.2",    "9,49.1,45.9",    "10,47.7,45.0",   "11,46.5,44.2",
    "12,45.3,43.2",   "13,44.3,42.0",   "14,43.4,40.4",   "15,42.1,38.5",   "16,40.8,37.3",   "17,39.5,36.6",
    "18,38.8,35.9",   "19,38.2,35.3",   "20～,37.0,34.0", "30～,36.7,33.0", "40～,35.9,32.4", "50～,34.7,32.0",
    "60～,33.9,31.6", "70～,32.6,31.3", "80～,31,30",     "90～,30,29",     "100～,29,28",    "110～,28,27",
};

struct StandardRow {
    int key = 0;
    double male = 0;
    double female = 0;
};

// The rows as numbers, read once from their stored texts.
const std::array<StandardRow, kBmrStandardRows.size()>& standardRows()
{
    // The static is initialised once, on first use; the language makes that initialisation
    // thread-safe.
    static const auto rows = [] {
        std::array<StandardRow, kBmrStandardRows.size()> r{};
        for (std::size_t i = 0; i < r.size(); ++i) {
            std::string_view text = kBmrStandardRows[i];
            r[i].key = static_cast<int>(foundation::LeadingNumber(foundation::FieldAt(text, 0)));
            r[i].male = foundation::LeadingNumber(foundation::FieldAt(text, 1));
            r[i].female = foundation::LeadingNumber(foundation::FieldAt(text, 2));
        }
        return r;
    }();
    return rows;
}

}  // namespace

std::span<const std::string_view> BmrStandardRows() { return kBmrStandardRows; }

double BmrStandardValue(int age, int sex)
{
    // This uses the same key rule as the standard body table: 35 -> 30, while ages 0..20 match
    // their own rows exactly.
    int key = age > 20 ? age / 10 * 10 : age;
    for (const StandardRow& row : standardRows())
        if (row.key == key) return sex != 0 ? row.male : row.female;
    return 0;
}

double BodySurfaceArea(float weight, const Body& body)
{
    // A negative height or weight has no real power; such a body has no surface.
    if (weight <= 0 || body.Height <= 0) return 0;
    double factor = body.Sex != 0 ? 72.46 : 70.49;
    // Example: a man of 170 cm and 60 kg gets 170^0.725 ≈ 41.41 and 60^0.425 ≈ 5.70, so 41.41 x
    // 5.70 x 72.46 / 10000 ≈ 1.71 m².
    return std::pow(static_cast<double>(body.Height), 0.725) * std::pow(static_cast<double>(weight), 0.425) * factor /
           10000;
}

float HourlyBmrOf(float weight, const Body& body)
{
    // Example: that 1.71 m² body at age 40 (male standard 35.9) burns about 61.4 kcal per hour.
    return static_cast<float>(BodySurfaceArea(weight, body) * BmrStandardValue(body.Age, body.Sex));
}

float DailyBmr(float weight, const Body& body)
{
    double hourly = HourlyBmrOf(weight, body);
    // Sixteen waking hours plus eight sleeping hours at 0.9 count as 23.2 hours at the hourly
    // rate. Example: 61.39 x 23.2 ≈ 1424.2, which gives 1424.
    return static_cast<float>(std::round(hourly * 16 + hourly * 0.9 * 8));
}

float Bmi(float weight, float height)
{
    // This guards the division against a zero or negative height.
    if (height <= 0) return 0;
    double metres = height / 100.0;
    return static_cast<float>(weight / (metres * metres));
}

}  // namespace plan
