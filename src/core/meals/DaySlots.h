#pragma once

#include <optional>
#include <string>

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

}  // namespace meals
