#pragma once

#include <string>
#include <string_view>

#include "catalogue/FoodGroup.h"

namespace ui {

// The rules of the portion cutter that need no window. They read the catalogue
// only and could live with the meal rules of the core.

// Grams of the fraction `fraction` (0.25, 0.5, 0.75, 1) of one standard portion
// of a food, as the cutter's labels offer them: vegetables (group 6) fraction
// x 100 g; drinks and dishes (groups 12 and up) fraction x 重量 of the
// composition line (x 分量 when 重量 is 0 or empty); any other food fraction x
// the grams of 80 kcal (80 / ｶﾛﾘｰ x 100; an energy of 0 gives 0). Rounded to
// whole grams, halves to the even neighbour. 0 when the composition file cannot
// be read or its first line has fewer than 12 fields.
double CutterGrams(const catalogue::FoodGroups& groups, const std::string& name, int group, double fraction);

// What the cutter's answer does to the slot it was opened for.
struct CutAction {
    enum Kind {
        Keep,    // the empty answer: the amount stays
        Remove,  // "削除": the slot is freed
        SetAmount,
    };
    Kind kind = Keep;
    std::string amount;  // for SetAmount: the slot's new amount text
};

// "1/1", "1/4", "1/2", "3/4" give the portion counts "1", "0.25", "0.5" and
// "0.75"; "大匙" and "小匙" the spoons "-15" and "-5"; "削除" removes; "" keeps;
// any other text is grams: the text itself, with "g" appended when it does not
// end in "g" (a text that is no number therefore counts as 0 g).
CutAction CutActionOf(std::string_view answer);

}  // namespace ui
