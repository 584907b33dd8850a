#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/OleDate.h"
#include "meals/DayRecord.h"

namespace meals {

// Slot rules of the three meal sheets that the main window draws.

// Frees slot n (0..47): no name, amount "0", all nutrients 0; the group is
// left as it was. Other numbers do nothing.
void WipeFood(DayRecord& record, int n);

// The caption under a slot's icon: the first three characters of the food's
// name, unless the amount (blanks aside) ends in "g": then the amount, and for
// a negative number of grams that number without its sign ("-15g" -> "15g").
std::string SlotLabelText(const FoodSlot& slot);

// The slot under a point of sheet `sheet` (0..2) of the given size, both in
// the same unit: a 4 by 4 grid filled row by row. Points on or beyond an edge
// count to the nearest cell.
int SlotAtPoint(int sheet, double width, double height, double x, double y);

// The meal a tapped food goes to: TargetMeal 1..3 gives meal TargetMeal - 1;
// -1 chooses by the hour of `now` (before 12 breakfast, before 17 lunch,
// otherwise dinner); 0 or any other value places nothing (nullopt).
std::optional<int> MealForTap(int targetMeal, foundation::OleDate now);

// The first free slot of meal 0..2 (16 m + i, i = 0..15); when all 16 are
// taken its last slot, 16 m + 15, whose food is then replaced. A meal number
// outside 0..2 counts as the nearest meal.
int FirstFreeSlot(const DayRecord& record, int meal);

// What the portion cutter's answer does to the slot it was opened for.
struct CutAction {
    enum Kind {
        Keep,    // closed without a choice: the amount stays
        Remove,  // "削除": the slot is freed
        SetAmount,
    };
    Kind kind = Keep;
    std::string amount;  // for SetAmount: the slot's new amount text

    bool operator==(const CutAction&) const = default;
};

// The action of a text typed into the cutter and confirmed with Enter:
// "1/1", "1/4", "1/2", "3/4" give the portion counts "1", "0.25", "0.5" and
// "0.75"; "大匙" and "小匙" the spoons "-15" and "-5"; "削除" removes; "" keeps;
// any other text is grams: the text itself, with "g" appended when it does not
// end in "g" (a text that is no number therefore counts as 0 g).
CutAction CutActionOf(std::string_view typed);

// The action of a number of grams chosen on one of the cutter's labels.
CutAction CutGrams(double grams);

}  // namespace meals
