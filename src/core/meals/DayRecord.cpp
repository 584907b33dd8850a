/*
 * Sums over a day record: nutrient totals for a range of slots, and the day's exercise kcal from
 * its timeline points.
 */
#include "meals/DayRecord.h"

#include <algorithm>

namespace meals {

catalogue::NutrientSet SlotTotals(const DayRecord& record, int first, int count)
{
    catalogue::NutrientSet sum;
    int begin = std::clamp(first, 0, kSlotCount);
    // Both ends are clamped, and end never comes before begin. First 32 with count 16 sums
    // dinner's slots 32 to 47; first -5 with count 10 covers slots 0 to 4.
    int end = std::clamp(first + count, begin, kSlotCount);
    for (int n = begin; n < end; ++n) {
        const FoodSlot& slot = record.Slots[static_cast<std::size_t>(n)];
        if (!slot.IsFree()) sum += slot.Nutrients;
    }
    return sum;
}

float ExerciseTotalOf(const std::vector<AnalyzerPoint>& points)
{
    float total = 0;
    for (const AnalyzerPoint& p : points)
        if (p.Exw > 0) total += p.Exw;
    return total;
}

}  // namespace meals
