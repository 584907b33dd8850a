/*
 * Maps the meal sheets onto the 48 slots of a DayRecord: a point on a sheet becomes a slot, a
 * tapped food becomes a meal and then that meal's first free slot, and the portion cutter's text
 * becomes a CutAction. The functions keep no state, and only WipeFood changes the record.
 */
#include "meals/DaySlots.h"

#include <algorithm>
#include <cmath>

#include "foundation/Numbers.h"

namespace meals {
namespace {

// Bytes of the UTF-8 character that starts with `lead`.
size_t utf8Length(unsigned char lead)
{
    // An invalid lead byte counts as one byte, so the scan still moves forward through a broken
    // text.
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
    // A last character cut short can push end past the text's size, hence the min.
    return text.substr(0, std::min(end, text.size()));
}

int cellOf(double position, double extent)
{
    // A zero, negative or NaN extent puts every point in cell 0.
    if (!(extent > 0)) return 0;
    // With extent 100 a cell is 25 wide: 75 gives 3, while 100 gives 4 and -5 gives -1, and both
    // of those are clamped into 0..3.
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
    // Blanks on both sides are trimmed; an all-blank amount becomes empty, and the label then
    // falls back to the name.
    std::string amount = b == std::string::npos ? std::string() : slot.Amount.substr(b, slot.Amount.find_last_not_of(' ') - b + 1);
    if (amount.empty() || amount.back() != 'g') return firstCharacters(slot.FoodName, 3);
    double grams = foundation::LeadingNumber(amount);
    if (grams < 0) return foundation::FormatNumber(-grams, "0") + "g";
    return amount;
}

int SlotAtPoint(int sheet, double width, double height, double x, double y)
{
    int s = std::clamp(sheet, 0, kMealCount - 1);
    // Example: sheet 1, width and height 100 and the point (30, 60) give 16 + 2 * 4 + 1 = 25.
    return s * kSlotsPerMeal + cellOf(y, height) * 4 + cellOf(x, width);
}

std::optional<int> MealForTap(int targetMeal, foundation::OleDate now)
{
    if (targetMeal >= 1 && targetMeal <= 3) return targetMeal - 1;
    if (targetMeal != -1) return std::nullopt;
    int hour = foundation::CivilOf(now).hour;
    // Hours up to 11 give breakfast, 12 to 16 lunch, and 17 onwards dinner.
    if (hour < 12) return 0;
    if (hour < 17) return 1;
    return 2;
}

int FirstFreeSlot(const DayRecord& record, int meal)
{
    const int first = FirstSlotOfMeal(std::clamp(meal, 0, kMealCount - 1));
    for (int n = first; n < first + kSlotsPerMeal; ++n)
        if (record.Slots[static_cast<size_t>(n)].IsFree()) return n;
    // For meal 1 with all of slots 16..31 taken, this gives 31.
    return first + kSlotsPerMeal - 1;
}

CutAction CutActionOf(std::string_view typed)
{
    if (typed.empty()) return {};
    struct Named {
        std::string_view typed, amount;
    };
    static constexpr Named kNamed[] = {{"1/1", "1"},    {"1/4", "0.25"}, {"1/2", "0.5"},
                                       {"3/4", "0.75"}, {"大匙", "-15"}, {"小匙", "-5"}};
    for (const Named& n : kNamed)
        if (typed == n.typed) return {CutAction::SetAmount, std::string(n.amount)};
    if (typed == "削除") return {CutAction::Remove, {}};
    std::string grams(typed);
    // back() always has a character to read, since the empty text returned above; "150" becomes
    // "150g" and "150g" stays as it is.
    if (grams.back() != 'g') grams += 'g';
    return {CutAction::SetAmount, grams};
}

CutAction CutGrams(double grams) { return {CutAction::SetAmount, foundation::FormatNumber(grams, "0") + "g"}; }

}  // namespace meals
