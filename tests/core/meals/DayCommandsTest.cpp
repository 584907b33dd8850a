/*
 * Tests the meal-level commands on a DayRecord. FreeMeal clears one meal's kSlotsPerMeal slots and
 * PutMeal writes a saved MealPlaces over another meal. YesterdaysMeal reads one meal from the
 * previous day's file. DeleteDayRecord removes a day file and reports whether there was one, and
 * DeleteDayQuestion words the confirmation. FutureWakeTime takes the time of day from a stored
 * wake-up time.
 */
#include "meals/DayCommands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "meals/DayRecordFile.h"

using namespace meals;

namespace {

// Group 9 is set so the test can check that freeing a slot keeps its group.
FoodSlot food(const char* name, float kcal)
{
    FoodSlot s;
    s.FoodName = name;
    s.Group = 9;
    s.Amount = "1";
    s.Nutrients[catalogue::kEnergy] = kcal;
    return s;
}

const foundation::OleDate kDay = foundation::DateFromYmd(2024, 5, 2);

TEST(DayCommands, CutFreesAMealAndPasteFillsAnother)
{
    DayRecord day;
    day.Slots[0] = food("ごはん", 252);
    day.Slots[5] = food("卵", 80);
    day.Slots[20] = food("昼の食品", 100);
    MealPlaces breakfast;
    // Breakfast is copied before FreeMeal clears it, as a cut would do.
    std::copy_n(day.Slots.begin(), kSlotsPerMeal, breakfast.begin());

    FreeMeal(day, 0);
    for (int k = 0; k < kSlotsPerMeal; ++k) EXPECT_TRUE(day.Slots[static_cast<size_t>(k)].IsFree()) << k;
    EXPECT_EQ(day.Slots[0].Group, 9);

    // Meal 1 begins at slot 16. Breakfast slot 5 lands on 21, and breakfast's free slot 4 replaces
    // the food at 20.
    PutMeal(day, 1, breakfast);
    EXPECT_EQ(day.Slots[16], breakfast[0]);
    EXPECT_EQ(day.Slots[21], breakfast[5]);
    EXPECT_TRUE(day.Slots[20].IsFree());  // replaced by a free place
    EXPECT_EQ(day.Slots[20].Amount, "0");
}

TEST(DayCommands, YesterdaysMealFromItsFileOrEmpty)
{
    testsupport::TempFolder tmp;
    // Without a file, the meal is all free places rather than an empty result.
    auto none = YesterdaysMeal(tmp.path(), kDay, 2);
    ASSERT_TRUE(none);
    for (const FoodSlot& place : *none) EXPECT_TRUE(place.IsFree());

    DayRecord yesterday;
    yesterday.WakeTime = kDay - 1 + foundation::TimeFromHms(6, 30);
    yesterday.DayWeight = 60;
    // Slot 33 is place 1 of meal 2, which starts at slot 32.
    yesterday.Slots[33] = food("カレー", 700);
    ASSERT_TRUE(foundation::WriteFileAtomically(DayFilePath(tmp.path(), kDay - 1), DayRecordBytes(yesterday, {})));
    // A time of day on the asked day still reads the file of the day before.
    auto dinner = YesterdaysMeal(tmp.path(), kDay + foundation::TimeFromHms(12, 0), 2);
    ASSERT_TRUE(dinner);
    EXPECT_EQ((*dinner)[1].FoodName, "カレー");
    EXPECT_FLOAT_EQ((*dinner)[1].Nutrients[catalogue::kEnergy], 700);
    EXPECT_TRUE((*dinner)[0].IsFree());

    // A record that is there but cannot be read gives nothing to take.
    std::filesystem::remove(DayFilePath(tmp.path(), kDay - 1));
    std::filesystem::create_directory(DayFilePath(tmp.path(), kDay - 1));
    // A directory where the file should be cannot be read, so no meal is returned.
    EXPECT_FALSE(YesterdaysMeal(tmp.path(), kDay, 2));
}

TEST(DayCommands, DeletingARecordAndItsQuestion)
{
    testsupport::TempFolder tmp;
    EXPECT_EQ(DeleteDayRecord(tmp.path(), kDay), DeleteDay::NoRecord);
    DayRecord day;
    ASSERT_TRUE(foundation::WriteFileAtomically(DayFilePath(tmp.path(), kDay), DayRecordBytes(day, {})));
    EXPECT_EQ(DeleteDayRecord(tmp.path(), kDay), DeleteDay::Deleted);
    EXPECT_FALSE(std::filesystem::exists(DayFilePath(tmp.path(), kDay)));

    // The shown day is compared with today: today gets its own wording, and other days are named
    // by date.
    EXPECT_EQ(DeleteDayQuestion(kDay, kDay), "今日の食事記録を削除します。よろしいですか？");
    EXPECT_EQ(DeleteDayQuestion(kDay - 1, kDay), "2024/05/01 の食事記録を削除します。よろしいですか？");
}

TEST(DayCommands, FutureDayTakesTheLastWakeUpTime)
{
    EXPECT_DOUBLE_EQ(FutureWakeTime(kDay, "2024/04/30 6:45:00"), kDay + foundation::TimeFromHms(6, 45));
    // An empty stored time gives 0.
    EXPECT_EQ(FutureWakeTime(kDay, ""), 0);
}

}  // namespace
