/*
 * Tests for the number helpers. They cover reading a leading number from text, half-to-even
 * rounding for computations, pattern formatting that rounds halves away from zero, the shortest
 * plain text, and conversion to single precision. Table cases print the failing input.
 */
#include "foundation/Numbers.h"

#include <gtest/gtest.h>

using namespace foundation;

// Leading spaces and tabs are skipped, and reading stops at the first character that cannot extend
// the number. A dangling exponent is ignored (1e gives 1), full-width digits do not count, and the
// out-of-range 1e999 gives 0.
TEST(LeadingNumber, ReadsTheLeadingDecimalNumber)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"150g", 150}, {" 3 ", 3}, {"abc", 0}, {"", 0}, {"-2.5kg", -2.5}, {"+7", 7}, {".5", 0.5},
        {"1e3x", 1000}, {"1e", 1}, {"1.5e-1", 0.15}, {"3.", 3}, {"-", 0}, {"１２", 0}, {"\t42,", 42},
        {"12 34", 12}, {"1e999", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}

// 2.5 goes to 2, 3.5 to 4, and -2.5 to -2.
TEST(Rounding, ComputationsRoundHalvesToEven)
{
    EXPECT_EQ(RoundEven(2.5), 2);
    EXPECT_EQ(RoundEven(3.5), 4);
    EXPECT_EQ(RoundEven(-2.5), -2);
    EXPECT_EQ(RoundEven(2.4999), 2);
    EXPECT_EQ(RoundEven(1180.6), 1181);
    // The rounding follows the decimal digits as written: 2.675 goes up to the even 8, while 2.665
    // stays on 6.
    EXPECT_DOUBLE_EQ(RoundEvenTo(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(RoundEvenTo(2.665, 2), 2.66);
    EXPECT_DOUBLE_EQ(RoundEvenTo(2.6749, 2), 2.67);
    EXPECT_DOUBLE_EQ(RoundEvenTo(-0.125, 2), -0.12);
}

TEST(FormatNumber, PatternsRoundHalvesAwayFromZero)
{
    struct Case {
        double v;
        const char* pattern;
        const char* text;
    } cases[] = {
        {12.345, "0", "12"},      {12.5, "0", "13"},          {-12.5, "0", "-13"},    {2.5, "0", "3"},
        {12.345, "#0.00", "12.35"}, {12.345, "0.0", "12.3"},  {0.05, "0.0", "0.1"},   {0.004, "#0.0", "0.0"},
        {2.675, "0.00", "2.68"},  {3.14159, "0000.00", "0003.14"}, {0, "0;-0; ", " "}, {-4, "0;-0; ", "-4"},
        {4, "0;-0; ", "4"},       {1234567, "#,##0", "1,234,567"}, {0.4, "0", "0"},     {-0.4, "0", "0"},
        {9.96, "0.0", "10.0"},    {0.5, "#0.0", "0.5"},       {1181, "0", "1181"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
}

// Because 0.15f is first turned into the text 0.15, it rounds up to 0.2.
TEST(FormatNumber, SinglesAreTakenAsTheirSevenDigitText)
{
    EXPECT_EQ(FormatSingle(12.345f, "0.00"), "12.35");
    EXPECT_EQ(FormatSingle(0.15f, "0.0"), "0.2");
    EXPECT_EQ(FormatSingle(2.675f, "0.00"), "2.68");
}

// 0.1+0.2 prints 0.3, and a large single switches to exponent form such as 1E+10.
TEST(NumberText, ShortestPlainText)
{
    EXPECT_EQ(NumberText(1224), "1224");
    EXPECT_EQ(NumberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(NumberText(-3), "-3");
    EXPECT_EQ(NumberText(0), "0");
    EXPECT_EQ(SingleText(55.3f), "55.3");
    EXPECT_EQ(SingleText(11952.f), "11952");
    EXPECT_EQ(SingleText(1e10f), "1E+10");
}

// A double beyond single range in either sign gives 0, while 3.4e38 still fits.
TEST(ToSingle, ValuesASingleCannotHoldGiveZero)
{
    EXPECT_EQ(ToSingle(1e39), 0);
    EXPECT_EQ(ToSingle(-1e39), 0);
    EXPECT_EQ(ToSingle(1.5), 1.5f);
    EXPECT_EQ(ToSingle(3.4e38), 3.4e38f);
}
