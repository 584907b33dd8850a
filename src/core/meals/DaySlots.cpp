#include "meals/DaySlots.h"

#include <algorithm>
#include <cmath>

#include "foundation/Numbers.h"

namespace meals {
namespace {

// Bytes of the UTF-8 character that starts with `lead`.
size_t utf8Length(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

std::string firstCharacters(const std::string& text, int count)
{
    size_t end = 0;
    for (int i = 0; i < count && end < text.size(); ++i)
        end += utf8Length(static_cast<unsigned char>(text[end]));
    return text.substr(0, std::min(end, text.size()));
}

int cellOf(double position, double extent)
{
    if (!(extent > 0)) return 0;
    double cell = std::floor(position / (extent / 4));
    return static_cast<int>(std::clamp(cell, 0.0, 3.0));
}

}  // namespace

void WipeFood(DayRecord& record, int n)
{
    if (n < 0 || n >= kSlotCount) return;
    FoodSlot& slot = record.Slots[static_cast<size_t>(n)];
    slot.FoodName.clear();
    slot.Amount.assign(1, '0');  // not = "0": GCC 12 warns falsely (-Wrestrict) on that
    slot.Nutrients = catalogue::NutrientSet{};
}

std::string SlotLabelText(const FoodSlot& slot)
{
    size_t b = slot.Amount.find_first_not_of(' ');
    std::string amount = b == std::string::npos ? std::string() : slot.Amount.substr(b, slot.Amount.find_last_not_of(' ') - b + 1);
    if (amount.empty() || amount.back() != 'g') return firstCharacters(slot.FoodName, 3);
    double grams = foundation::LeadingNumber(amount);
    if (grams < 0) return foundation::FormatNumber(-grams, "0") + "g";
    return amount;
}

int SlotAtPoint(int sheet, double width, double height, double x, double y)
{
    int s = std::clamp(sheet, 0, kMealCount - 1);
    return s * kSlotsPerMeal + cellOf(y, height) * 4 + cellOf(x, width);
}

std::optional<int> MealForTap(int targetMeal, foundation::OleDate now)
{
    if (targetMeal >= 1 && targetMeal <= 3) return targetMeal - 1;
    if (targetMeal != -1) return std::nullopt;
    int hour = foundation::CivilOf(now).hour;
    if (hour < 12) return 0;
    if (hour < 17) return 1;
    return 2;
}

}  // namespace meals
