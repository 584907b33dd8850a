/*
 * Tests copying one meal to the clipboard and pasting it back. MealClipboardText writes the meal's
 * 16 places as CRLF lines of 20 comma-ended fields: name, group, amount and the nutrients.
 * ParseMealClipboard reads such text back into places, or refuses it as Empty or NotAMeal. A
 * single bad line refuses the whole text, so a paste never fills a meal halfway.
 */
#include "meals/MealClipboard.h"

#include <gtest/gtest.h>

#include <string>

#include "meals/DayRecordFile.h"

using namespace meals;

namespace {

FoodSlot food(const char* name, int group, const char* amount, float kcal)
{
    FoodSlot s;
    s.FoodName = name;
    s.Group = static_cast<std::int16_t>(group);
    s.Amount = amount;
    s.Nutrients[catalogue::kEnergy] = kcal;
    s.Nutrients[catalogue::kProtein] = 6.1f;
    // A tiny value shows that the clipboard writes full precision in exponent form, unlike the
    // fixed places of the day file.
    s.Nutrients[catalogue::kVitaminB1] = 0.000012f;
    s.Nutrients[catalogue::kWeight] = 150;
    return s;
}

DayRecord breakfastDay()
{
    DayRecord day;
    day.Slots[0] = food("ごはん", 9, "1", 252);
    day.Slots[3] = food("卵", 0, "150g", 240);
    day.Slots[15] = food("みそ汁", 17, "0.5", 33.3f);
    // A free place writes an empty name with its group and zeros, so the group survives the copy.
    day.Slots[7].Group = 5;  // a free place that still carries a group
    // Slot 16 belongs to lunch, so it must stay out of a copy of breakfast.
    day.Slots[16] = food("昼の食品", 4, "1", 80);
    return day;
}

TEST(MealClipboard, TextHoldsSixteenPlacesOfTwentyFields)
{
    std::string text = MealClipboardText(breakfastDay(), 0);
    EXPECT_EQ(text.substr(0, text.find("\r\n") + 2),
              "ごはん,9,1,252,6.1,0,0,0,0,0,1.2e-05,0,0,150,0,0,0,0,0,0,\r\n");
    EXPECT_NE(text.find("\r\n,5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\r\n"), std::string::npos);
    size_t lines = 0;
    // Counting CRLF pairs counts the lines, since each line, the last one included, ends with one.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 16u);
    EXPECT_EQ(text.find("昼の食品"), std::string::npos);
}

TEST(MealClipboard, PastedMealEqualsTheCopiedOneSlotForSlot)
{
    DayRecord from = breakfastDay();
    ParsedMeal parsed = ParseMealClipboard(MealClipboardText(from, 0));
    ASSERT_TRUE(parsed.places);
    for (int k = 0; k < kSlotsPerMeal; ++k) {
        const FoodSlot& source = from.Slots[static_cast<size_t>(k)];
        const FoodSlot& pasted = (*parsed.places)[static_cast<size_t>(k)];
        // Free places are compared only by emptiness and group, because the copy writes zeros for
        // the rest.
        if (source.IsFree()) {
            EXPECT_TRUE(pasted.IsFree()) << k;
            EXPECT_EQ(pasted.Group, source.Group) << k;
        } else {
            EXPECT_EQ(pasted, source) << k;
        }
    }
    // Written into a day file, the pasted places give the same lines.
    for (int k = 0; k < kSlotsPerMeal; ++k) {
        if (from.Slots[static_cast<size_t>(k)].IsFree()) continue;
        EXPECT_EQ(SlotLine((*parsed.places)[static_cast<size_t>(k)]), SlotLine(from.Slots[static_cast<size_t>(k)]));
    }
}

TEST(MealClipboard, LineEndsMayBeBareLineFeedsAndTheLastMayBeMissing)
{
    std::string text = MealClipboardText(breakfastDay(), 0);
    std::string lf;
    for (char c : text)
        if (c != '\r') lf += c;
    EXPECT_TRUE(ParseMealClipboard(lf).places);
    // The last CRLF is cut off, and the text must still parse.
    EXPECT_TRUE(ParseMealClipboard(text.substr(0, text.size() - 2)).places);
}

TEST(MealClipboard, AnythingButAMealIsRefusedAsAWhole)
{
    EXPECT_EQ(ParseMealClipboard("").refusal, ClipboardRefusal::Empty);
    EXPECT_FALSE(ParseMealClipboard("").places);

    const std::string meal = MealClipboardText(breakfastDay(), 0);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = meal;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    std::string sixteenLines;
    // Seventeen copies of the first line, one too many for a meal.
    for (int k = 0; k < 17; ++k) sixteenLines += meal.substr(0, meal.find("\r\n") + 2);
    // Each text is refused for one reason: a wrong line count, a wrong field count, a bad number
    // or group, text that cannot be decoded or has no CP932 form, or a size over the byte limit.
    const std::string refused[] = {
        "こんにちは",
        "https://example.com/\r\n",
        meal.substr(0, meal.find("\r\n") + 2),                  // one line
        meal + meal.substr(0, meal.find("\r\n") + 2),           // seventeen lines
        sixteenLines,                                          // seventeen again
        replaced("ごはん,9,", "ごはん,9,extra,"),               // 21 fields
        replaced(",150,0,0,0,0,0,0,\r\n", ",150,0,0,0,0,0,\r\n"), // 19 fields
        replaced("ごはん,9,1,252,", "ごはん,9,1,252x,"),         // not a number
        replaced("ごはん,9,", "ごはん,22,"),                    // no such group
        replaced("ごはん,9,", "ごはん,-1,"),                    // a food of group -1
        replaced("ごはん,9,", "ごはん,9.5,"),
        replaced("ごはん,9,1,252,", "ごはん,9,1,1e39,"),         // beyond a single
        replaced("ごはん", "ご\xEF\xBF\xBDはん"),               // undecodable text
        replaced("ごはん", "ご\tはん"),
        replaced("ごはん", "😀"),                               // no CP932 form
        replaced("\r\n,5,", "\r,5,"),                           // a lone CR hides a line
        std::string(kMaxMealClipboardBytes + 1, 'a'),
    };
    for (const std::string& text : refused) {
        ParsedMeal parsed = ParseMealClipboard(text);
        EXPECT_FALSE(parsed.places) << text.substr(0, 80);
        EXPECT_EQ(parsed.refusal, ClipboardRefusal::NotAMeal);
    }
}

}  // namespace
