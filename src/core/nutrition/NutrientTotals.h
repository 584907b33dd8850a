#pragma once

#include <optional>
#include <string>

#include "catalogue/NutrientSet.h"
#include "foundation/UserInterface.h"
#include "meals/DayRecord.h"

namespace nutrition {

// Recomputes the record's DayTotals: the sum of the 48 slots' nutrients over
// the slots with a food, in slot order, in single precision.
void ComputeDayTotals(meals::DayRecord& record);

// The same sum over the 16 slots of meal 0 (breakfast), 1 (lunch) or 2
// (dinner); zeros for any other number. DayTotals is not touched.
catalogue::NutrientSet ComputeMealTotals(const meals::DayRecord& record, int meal);

// The status line's summary of a meal or the day.
struct StatusText {
    std::string text;
    int rgb = 0;  // 0xRRGGBB; 0 is black
};

// which = 0, 1, 2: the meal's totals ("[朝食] ", "[昼食] ", "[夕食] "), in
// RGB(0,80,0), RGB(0,128,0) and RGB(0,80,0); which = 3: the record's
// DayTotals as they stand ("[合計] "), in black. Then energy, protein, fat,
// carbohydrate, calcium, iron, A, B1, B2, C, fibre, salt and water with their
// short labels, and "重量=" with the weight. A weight total of 0 gives the
// empty text in black (the line is cleared). Any other `which` (-1: nothing
// under the pointer) gives nullopt: the status line is left alone.
std::optional<StatusText> TotalsText(const meals::DayRecord& record, int which);

// TotalsText put into the status line.
void ShowTotals(const meals::DayRecord& record, int which, foundation::StatusLine& status);

}  // namespace nutrition
