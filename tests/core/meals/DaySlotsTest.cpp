/*
 * Tests the helpers that place foods in the day's 48 slots, which form three meals of 16, with
 * lunch starting at slot 16 and dinner at 32. They cover the short label shown for a slot, wiping
 * a slot, mapping a point in a meal's 4 by 4 grid to a slot, choosing the meal a tapped food goes
 * to, finding a meal's first free slot, and turning typed cutter text into an amount.
 */
#include "meals/DaySlots.h"

#include <gtest/gtest.h>

using namespace meals;

namespace {

FoodSlot slotOf(const char* name, const char* amount)
{
    FoodSlot s;
    s.FoodName = name;
    s.Group = 9;
    s.Amount = amount;
    return s;
}

}  // namespace

TEST(DaySlots, LabelShowsTheNameOrTheGrams)
{
    // An amount without a trailing g shows the name cut to three characters. A gram amount shows
    // the grams without blanks or minus sign.
    EXPECT_EQ(SlotLabelText(slotOf("ハンバーグ", "0.5")), "ハンバ");
    EXPECT_EQ(SlotLabelText(slotOf("ハンバーグ", "150g")), "150g");
    EXPECT_EQ(SlotLabelText(slotOf("ハンバーグ", " 150g")), "150g");  // as read from a day file
    EXPECT_EQ(SlotLabelText(slotOf("ハンバーグ", "-15g")), "15g");
    // "-15" has no g, so the name is shown.
    EXPECT_EQ(SlotLabelText(slotOf("ハンバーグ", "-15")), "ハンバ");
    EXPECT_EQ(SlotLabelText(slotOf("卵", "1")), "卵");
    EXPECT_EQ(SlotLabelText(slotOf("Egg roll", "1")), "Egg");
}

TEST(DaySlots, WipeFoodKeepsTheGroup)
{
    DayRecord r;
    r.Slots[5] = slotOf("卵", "1");
    r.Slots[5].Nutrients[catalogue::kEnergy] = 80;
    WipeFood(r, 5);
    EXPECT_TRUE(r.Slots[5].IsFree());
    // The amount becomes "0", not empty.
    EXPECT_EQ(r.Slots[5].Amount, "0");
    EXPECT_EQ(r.Slots[5].Nutrients, catalogue::NutrientSet{});
    EXPECT_EQ(r.Slots[5].Group, 9);
    // Slot indexes outside 0 to 47 are ignored, without a crash.
    WipeFood(r, 48);  // no such slot
    WipeFood(r, -1);
}

TEST(DaySlots, PointToSlot)
{
    // The arguments are meal, width, height, x and y. A 400 by 400 area gives 100-pixel cells,
    // four to a row.
    EXPECT_EQ(SlotAtPoint(0, 400, 400, 0, 0), 0);
    EXPECT_EQ(SlotAtPoint(0, 400, 400, 399, 0), 3);
    // x 150 is column 1 and y 250 is row 2, so lunch's slot 16 + 2 * 4 + 1 = 25.
    EXPECT_EQ(SlotAtPoint(1, 400, 400, 150, 250), 16 + 2 * 4 + 1);
    EXPECT_EQ(SlotAtPoint(2, 400, 400, 399, 399), 47);
    // A point on the far edge is held to the meal's last slot.
    EXPECT_EQ(SlotAtPoint(2, 400, 400, 400, 400), 47);  // on the edge
    // An area of zero size gives the meal's first slot.
    EXPECT_EQ(SlotAtPoint(1, 0, 0, 10, 10), 16);
}

TEST(DaySlots, TappedFoodGoesToTheMealOfTheHour)
{
    using foundation::DateFromCivil;
    // With -1, the hour decides: before 12 is breakfast, 12 to 16:59 is lunch, and from 17 on is
    // dinner.
    EXPECT_EQ(MealForTap(-1, DateFromCivil({2024, 5, 1, 11, 59, 0})), 0);
    EXPECT_EQ(MealForTap(-1, DateFromCivil({2024, 5, 1, 12, 0, 0})), 1);
    EXPECT_EQ(MealForTap(-1, DateFromCivil({2024, 5, 1, 16, 59, 0})), 1);
    EXPECT_EQ(MealForTap(-1, DateFromCivil({2024, 5, 1, 17, 0, 0})), 2);
    // With a meal given, at 7:00, meal 2 gives 1 and meal 0 gives no meal.
    EXPECT_EQ(MealForTap(2, DateFromCivil({2024, 5, 1, 7, 0, 0})), 1);
    EXPECT_EQ(MealForTap(0, DateFromCivil({2024, 5, 1, 7, 0, 0})), std::nullopt);
}

TEST(DaySlots, FirstFreeSlotOfAMeal)
{
    DayRecord r;
    EXPECT_EQ(FirstFreeSlot(r, 0), 0);
    EXPECT_EQ(FirstFreeSlot(r, 2), 32);
    for (int n : {16, 17, 19}) r.Slots[static_cast<size_t>(n)] = slotOf("卵", "1");
    // Slots 16, 17 and 19 are taken, so the gap at 18 is found first.
    EXPECT_EQ(FirstFreeSlot(r, 1), 18);
    for (int n = 16; n < 32; ++n) r.Slots[static_cast<size_t>(n)] = slotOf("卵", "1");
    EXPECT_EQ(FirstFreeSlot(r, 1), 31);  // a full lunch: its last place is replaced
    EXPECT_EQ(FirstFreeSlot(r, 7), 32);  // beyond dinner counts as dinner
}

TEST(DaySlots, TypedCutterAnswers)
{
    struct Case {
        const char* typed;
        CutAction action;
    };
    const Case cases[] = {
        {"", {}},
        {"1/1", {CutAction::SetAmount, "1"}},
        {"1/4", {CutAction::SetAmount, "0.25"}},
        {"1/2", {CutAction::SetAmount, "0.5"}},
        {"3/4", {CutAction::SetAmount, "0.75"}},
        {"大匙", {CutAction::SetAmount, "-15"}},
        {"小匙", {CutAction::SetAmount, "-5"}},
        {"削除", {CutAction::Remove, ""}},
        {"25", {CutAction::SetAmount, "25g"}},
        {"25g", {CutAction::SetAmount, "25g"}},
        {"abc", {CutAction::SetAmount, "abcg"}},  // no number: 0 g by the portion rule
    };
    for (const Case& c : cases) EXPECT_EQ(CutActionOf(c.typed), c.action) << c.typed;
    EXPECT_EQ(CutGrams(80), (CutAction{CutAction::SetAmount, "80g"}));
    EXPECT_EQ(CutGrams(0), (CutAction{CutAction::SetAmount, "0g"}));
}
