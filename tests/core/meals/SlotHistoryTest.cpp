/*
 * Tests SlotHistory, an undo and redo history of whole slot arrays. Reset sets the starting state
 * and Commit adds a step only when the array differs from the last one. Undo and Redo take the
 * state now shown and return the state to show, or an empty result at either end. BeginGroup and
 * EndGroup fold several commits into one step, and at most kMaxSteps steps are kept.
 */
#include "meals/SlotHistory.h"

#include <gtest/gtest.h>

#include <string>

using namespace meals;

namespace {

SlotHistory::Slots with(SlotHistory::Slots slots, int n, const std::string& name)
{
    slots[static_cast<size_t>(n)].FoodName = name;
    return slots;
}

TEST(SlotHistory, UndoAndRedoWalkTheCommittedSteps)
{
    SlotHistory h;
    SlotHistory::Slots empty{};
    h.Reset(empty);
    auto one = with(empty, 0, "卵");
    auto two = with(one, 17, "ごはん");
    EXPECT_TRUE(h.Commit(one));
    // Committing the same array again adds no step and returns false.
    EXPECT_FALSE(h.Commit(one));  // nothing changed
    EXPECT_TRUE(h.Commit(two));
    EXPECT_EQ(h.UndoCount(), 2u);

    EXPECT_EQ(h.Undo(two), one);
    EXPECT_EQ(h.Undo(one), empty);
    EXPECT_FALSE(h.Undo(empty));
    EXPECT_EQ(h.Redo(empty), one);
    EXPECT_EQ(h.Redo(one), two);
    EXPECT_FALSE(h.Redo(two));
}

TEST(SlotHistory, AChangeNotYetCommittedIsWhatUndoTakesBack)
{
    SlotHistory h;
    SlotHistory::Slots empty{};
    h.Reset(empty);
    auto one = with(empty, 3, "卵");
    // Undo compares with the last committed state, so a change not yet committed is taken back to
    // the reset state.
    EXPECT_EQ(h.Undo(one), empty);
    EXPECT_EQ(h.Redo(empty), one);
}

TEST(SlotHistory, NewChangeAfterUndoDropsTheRedoSteps)
{
    SlotHistory h;
    SlotHistory::Slots empty{};
    h.Reset(empty);
    h.Commit(with(empty, 0, "a"));
    ASSERT_TRUE(h.Undo(with(empty, 0, "a")));
    auto other = with(empty, 1, "b");
    // Undoing and then changing slot 1 drops the old redo line.
    EXPECT_FALSE(h.Redo(other));  // the redo line is gone with the new change
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.Undo(other), empty);
}

TEST(SlotHistory, GroupsMakeOneStepAndFiftyStepsAreKept)
{
    SlotHistory h;
    SlotHistory::Slots empty{};
    h.Reset(empty);
    auto lifted = with(empty, 0, "");
    auto dropped = with(empty, 40, "卵");
    h.BeginGroup();
    EXPECT_FALSE(h.Commit(lifted));
    EXPECT_FALSE(h.Commit(dropped));
    // Commits inside the group return false; EndGroup records one step from the start of the group
    // to the dropped state.
    EXPECT_TRUE(h.EndGroup(dropped));
    EXPECT_EQ(h.UndoCount(), 1u);

    h.Reset(empty);
    SlotHistory::Slots s = empty;
    // 60 changes write slot i for i below 48, so change i sets slot i to "fi".
    for (int i = 0; i < 60; ++i) h.Commit(s = with(s, i % 48, "f" + std::to_string(i)));
    EXPECT_EQ(h.UndoCount(), SlotHistory::kMaxSteps);
    int undone = 0;
    while (auto back = h.Undo(s)) s = *back, ++undone;
    // Only the last 50 of 60 steps are kept; undoing all of them ends after change 10, where slot
    // 9 holds "f9".
    EXPECT_EQ(undone, 50);
    EXPECT_EQ(s[9].FoodName, "f9");  // the state before the 11th change
}

}  // namespace
