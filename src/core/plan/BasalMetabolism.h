#pragma once

#include <span>
#include <string_view>

namespace plan {

// What the basal metabolism depends on besides the body weight: the
// profile's height, age and sex.
struct Body {
    float Height = 0;  // cm
    int Age = 0;       // years
    int Sex = 0;       // 1 male, 0 female; any other non-zero value counts as male
};

// The basal metabolic standard values (kcal per m² of body surface per hour),
// 30 rows "age key,male,female" exactly as stored. A row's key is the leading
// number of its first field, so "20～,37.0,34.0" has the key 20.
std::span<const std::string_view> BmrStandardRows();

// The standard value of the row for the age and sex. Ages above 20 are cut
// down to whole tens (35 -> 30, 115 -> 110). An age without a row (below 0,
// or 120 and above) gives 0.
double BmrStandardValue(int age, int sex);

// Body surface area in m² by the height (cm) and weight (kg):
// height^0.725 x weight^0.425 x 72.46 / 10000 for men, x 70.49 / 10000 for
// women. 0 for a weight or height of 0 or less.
double BodySurfaceArea(float weight, const Body& body);

// Basal metabolism per hour (kcal) of the body at the weight (kg): the
// surface area times the standard value of its age and sex. 0 for a weight
// or height of 0 or less and for an age without a row.
float HourlyBmrOf(float weight, const Body& body);

// Basal metabolism per day (whole kcal): sixteen waking hours at the hourly
// rate and eight sleeping hours at 90 % of it, halves away from zero.
float DailyBmr(float weight, const Body& body);

// Body-mass index: weight (kg) / (height (cm) / 100)². 0 for a height of 0
// or less.
float Bmi(float weight, float height);

}  // namespace plan
