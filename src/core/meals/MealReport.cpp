/*
 * Builds the lines of a day's printable food table and a one-line nutrient summary for one meal.
 * MealReportLines puts out the date, the header, one comma-separated row per filled slot and a
 * totals row from SlotTotals. Food rows and the totals row both take their middle columns from
 * valueColumns, so the columns line up. MealNutrientLine sums only the slots of one meal. HasFood
 * tells whether the table would have any food row.
 */
#include "meals/MealReport.h"

#include <cmath>

#include "foundation/Helpers.h"
#include "foundation/Numbers.h"

namespace meals {
namespace {

constexpr const char* kHeader = "食品名 , 分量, ｶﾛﾘｰ, 蛋白, 脂質, 炭水, ｶﾙｼｳ,   鉄,    A,   B1,   B2,    C, 繊維,食塩, 重量, ﾌﾟﾘﾝ体";

// Right-aligns the text by adding blanks in front. Text already at or over the width comes back
// unchanged, not cut, so an over-long value widens its column. The width counts bytes, as
// std::string::size does. Example: "12" at width 5 becomes "   12".
std::string padLeft(std::string text, size_t width)
{
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string padRight(std::string text, size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Strips only leading and trailing blanks, not tabs. Text that is empty or all blanks gives an
// empty string, which the npos check returns before find_last_not_of is used.
std::string trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Drops the fraction toward zero, so 12.9 gives "12" and -3.7 gives "-3". An infinite or NaN value
// is written as 0.
std::string wholePart(float v)
{
    double t = std::trunc(static_cast<double>(v));
    return foundation::NumberText(std::isfinite(t) ? t : 0);
}

// Energy to C, fibre and salt: the columns a food row and the totals row share.
std::string valueColumns(const catalogue::NutrientSet& n)
{
    // The loop walks the nutrient indices from kEnergy to kVitaminC, so those indices must be
    // contiguous. Each value passes its index plus 3 to ReportText and is padded to 5. Every
    // column, salt included, ends in a comma, so the caller appends the next column directly.
    std::string row;
    for (size_t i = catalogue::kEnergy; i <= catalogue::kVitaminC; ++i)
        row += padLeft(foundation::ReportText(n[i], static_cast<int>(i) + 3), 5) + ",";
    row += foundation::FormatSingle(n[catalogue::kFibre], "  0.0") + ",";
    row += foundation::FormatSingle(n[catalogue::kSalt], " 0.0") + ",";
    return row;
}

}  // namespace

std::vector<std::string> MealReportLines(const DayRecord& record, foundation::OleDate date)
{
    // These two lines always come first, so a day with no food still gives three lines: date,
    // header and the totals row.
    std::vector<std::string> lines{foundation::FormatDate(date, "yyyy/mm/dd"), kHeader};
    for (const FoodSlot& slot : record.Slots) {
        // Free slots are skipped, so food rows follow slot order with the gaps closed.
        if (slot.IsFree()) continue;
        std::string row = foundation::SizeText(slot.FoodName, 7) + ",";
        row += padRight(trimmed(slot.Amount), 5) + ",";
        row += valueColumns(slot.Nutrients);
        // Weight and purine are written as whole numbers and appear only on food rows in this
        // form; the totals row differs in the weight column.
        row += padLeft(wholePart(slot.Nutrients[catalogue::kWeight]), 5) + ",";
        row += padLeft(wholePart(slot.Nutrients[catalogue::kPurine]), 4);
        lines.push_back(row);
    }
    // The totals row uses the same valueColumns output as the food rows; its amount column is left
    // as five blanks.
    catalogue::NutrientSet totals = SlotTotals(record);
    std::string row = foundation::SizeText("合計", 7) + ",     ,";
    row += valueColumns(totals);
    // The weight column stays blank on the totals row, but the purine total is still printed.
    row += "     ,";
    row += padLeft(wholePart(totals[catalogue::kPurine]), 4);
    lines.push_back(row);
    return lines;
}

std::string MealNutrientLine(const DayRecord& record, int meal)
{
    static const char* const prefixes[kMealCount] = {"[朝食] ", "[昼食] ", "[夕食] "};
    static const char* const captions[] = {"ｶﾛﾘｰ", "蛋白", "脂質", "炭水", "ｶﾙｼｳ", "鉄", "A", "B1", "B2", "C"};
    // A meal number outside the range gives an empty string, not even a prefix.
    if (meal < 0 || meal >= kMealCount) return {};
    std::string line = prefixes[meal];
    bool anyFood = false;
    // Checks the meal's kSlotsPerMeal consecutive slots starting at FirstSlotOfMeal. When none is
    // filled, the bare prefix is returned and no sums are computed.
    for (int k = 0; k < kSlotsPerMeal; ++k)
        anyFood = anyFood || !record.Slots[static_cast<size_t>(FirstSlotOfMeal(meal) + k)].IsFree();
    if (!anyFood) return line;
    catalogue::NutrientSet sums = SlotTotals(record, FirstSlotOfMeal(meal), kSlotsPerMeal);
    for (size_t i = catalogue::kEnergy; i <= catalogue::kVitaminC; ++i)
        line += std::string(captions[i]) + "=" + foundation::CellText(sums[i], static_cast<int>(i) + 3) + "  ";
    line += "繊維=" + foundation::FormatSingle(sums[catalogue::kFibre], "0.0");
    line += " 水分=" + foundation::FormatSingle(sums[catalogue::kWater], "0");
    return line;
}

bool HasFood(const DayRecord& record)
{
    // Returns at the first filled slot; a day whose slots are all free gives false.
    for (const FoodSlot& slot : record.Slots)
        if (!slot.IsFree()) return true;
    return false;
}

}  // namespace meals
