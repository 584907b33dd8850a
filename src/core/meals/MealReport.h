#pragma once

#include <string>
#include <vector>

#include "foundation/OleDate.h"
#include "meals/DayRecord.h"

namespace meals {

// The printable table of a day's foods, "Meal.txt" (written for viewing and
// deleted afterwards). Lines (UTF-8):
//   the date "yyyy/mm/dd"; the header
//   "食品名 , 分量, ｶﾛﾘｰ, 蛋白, 脂質, 炭水, ｶﾙｼｳ,   鉄,    A,   B1,   B2,    C, 繊維,食塩, 重量, ﾌﾟﾘﾝ体";
//   one row per filled slot 0..47: the name in 7 bytes, the amount padded to 5,
//   energy to C by the report rule right-aligned in 5, fibre "  0.0", salt
//   " 0.0", the whole grams in 5 and the whole purine in 4;
//   the totals row "合計" with the day's totals in the same columns.
std::vector<std::string> MealReportLines(const DayRecord& record, foundation::OleDate date);

// The meal's nutrient line for the status line (shown in green): "[朝食] ",
// "[昼食] " or "[夕食] ", then for energy to C the caption, "=", the meal's sum
// by the cell rule (empty for 0) and two blanks, then "繊維=" with the fibre
// sum "0.0" and " 水分=" with the water sum "0". A meal without food gives the
// prefix alone.
std::string MealNutrientLine(const DayRecord& record, int meal);

// True when some slot of the day holds a food (the report has a food row).
bool HasFood(const DayRecord& record);

}  // namespace meals
