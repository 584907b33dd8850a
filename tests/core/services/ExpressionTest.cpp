/*
 * Tests EvaluateExpression on worked arithmetic, on input it must turn into 0, and on very deep
 * nesting, which must also give 0.
 */
#include "services/Expression.h"

#include <gtest/gtest.h>

#include <string>

using services::EvaluateExpression;

TEST(EvaluateExpression, ComputesArithmeticWithPrecedence)
{
    // ^ groups from the right (2^3^2 is 2^9 = 512) and binds tighter than a leading minus (-2^2 is
    // -4). Exponent notation such as 1.5e3 gives 0.
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"25*0.8", 20},    {"1/3", 1.0f / 3}, {"2+3*4", 14},  {"(2+3)*4", 20}, {"2^3^2", 512},
        {"-2^2", -4},      {"2*-3", -6},      {" 7 - 2 ", 5}, {"10/4", 2.5},   {"--3", 3},
        {"1.5e3", 0},      {"100", 100},      {".5", 0.5},    {"2^-1", 0.5},
    };
    // A float comparison absorbs rounding in cases like 1/3.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(EvaluateExpression(c.text), c.value) << c.text;
}

TEST(EvaluateExpression, AnythingElseGivesZero)
{
    // Zero answers division by zero and results beyond float range, such as 10^400.
    for (const char* text : {"", "1/0", "abc", "1+", "(1", "1)", "2**3", "1,5", "10^400", "1e40*1", "x+1"})
        EXPECT_EQ(EvaluateExpression(text), 0) << text;
}

TEST(EvaluateExpression, DeepNestingIsRefusedNotCrashed)
{
    std::string deep(100000, '(');
    deep += "1";
    deep += std::string(100000, ')');
    EXPECT_EQ(EvaluateExpression(deep), 0);
    EXPECT_EQ(EvaluateExpression(std::string(100000, '-') + "1"), 0);
    EXPECT_FLOAT_EQ(EvaluateExpression("((((1+1))))"), 2);
}
