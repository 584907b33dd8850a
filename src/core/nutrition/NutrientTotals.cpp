/*
 * Sums slot nutrients into day or meal totals and formats them as the coloured status-line
 * summary. TotalsText reads DayTotals as stored for the day but recomputes a meal's totals on each
 * call, so ComputeDayTotals must run first for the day line to be current.
 */
#include "nutrition/NutrientTotals.h"

#include <algorithm>

#include "foundation/Helpers.h"
#include "foundation/Numbers.h"

namespace nutrition {

using namespace catalogue;

void ComputeDayTotals(meals::DayRecord& record) { record.DayTotals = meals::SlotTotals(record); }

NutrientSet ComputeMealTotals(const meals::DayRecord& record, int meal)
{
    // An out-of-range meal returns a default-constructed set instead of indexing past the 48
    // slots.
    if (meal < 0 || meal >= meals::kMealCount) return {};
    return meals::SlotTotals(record, meals::FirstSlotOfMeal(meal), meals::kSlotsPerMeal);
}

std::optional<StatusText> TotalsText(const meals::DayRecord& record, int which)
{
    static constexpr const char* kPrefixes[] = {"[朝食] ", "[昼食] ", "[夕食] ", "[合計] "};
    static constexpr int kColours[] = {0x005000, 0x008000, 0x005000, 0};
    if (which < 0 || which > 3) return std::nullopt;
    NutrientSet t = which == 3 ? record.DayTotals : ComputeMealTotals(record, which);
    // The empty StatusText still reaches the status line, clearing it in black.
    if (t[kWeight] == 0) return StatusText{};

    using foundation::CellText;
    using foundation::FormatSingle;
    const std::string gap = "  ";
    std::string text = kPrefixes[which];
    // The second argument of CellText is the value's grid column (3 for energy up to 14 for salt).
    // Values formatted by FormatSingle carry a single trailing blank in their format instead of
    // gap.
    text += "ｶﾛﾘｰ=" + CellText(t[kEnergy], 3) + gap;
    text += "蛋白=" + CellText(t[kProtein], 4) + gap;
    text += "脂質=" + CellText(t[kFat], 5) + gap;
    text += "炭水化物=" + FormatSingle(t[kCarbohydrate], "0 ");
    text += "ｶﾙｼ=" + CellText(t[kCalcium], 7) + gap;
    text += "鉄=" + CellText(t[kIron], 8) + gap;
    text += "A=" + CellText(t[kVitaminA], 9) + gap;
    text += "B1=" + CellText(t[kVitaminB1], 10) + gap;
    text += "B2=" + CellText(t[kVitaminB2], 11) + gap;
    text += "C=" + FormatSingle(t[kVitaminC], "0 ");
    text += "繊維=" + FormatSingle(t[kFibre], "0.0 ");
    text += "食塩=" + CellText(t[kSalt], 14) + gap;
    text += "水分=" + FormatSingle(t[kWater], "0 ");
    text += "重量=" + FormatSingle(t[kWeight], "0");
    return StatusText{text, kColours[which]};
}

void ShowTotals(const meals::DayRecord& record, int which, foundation::StatusLine& status)
{
    // A nullopt leaves the status line's current text and colour untouched.
    if (auto t = TotalsText(record, which)) status.SetStatus(t->text, t->rgb);
}

}  // namespace nutrition
