// libFuzzer target for the expression evaluator of the number cells: any text
// gives a finite single without a crash or a deep recursion, and putting a
// text in parentheses, or a minus before them, changes nothing else.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "services/Expression.h"

using fuzzsupport::Require;

namespace {

// True when the parentheses of `text` pair up, so that "(" + text + ")" is one
// group rather than closing an earlier one.
bool balanced(std::string_view text)
{
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) return false;
    }
    return depth == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = fuzzsupport::AsText(data, size);
    float value = services::EvaluateExpression(text);
    Require(std::isfinite(value), "a result is not finite");
    // Well inside the nesting limit, so that one more level cannot cross it.
    if (size > 150 || !balanced(text)) return 0;
    std::string grouped = "(" + std::string(text) + ")";
    float inParentheses = services::EvaluateExpression(grouped);
    Require(inParentheses == value || (std::isnan(value) && std::isnan(inParentheses)),
            "parentheses changed the value: " + std::to_string(value) + " -> " + std::to_string(inParentheses));
    float negated = services::EvaluateExpression("-" + grouped);
    Require(negated == -value, "a minus did not negate: " + std::to_string(value) + " -> " + std::to_string(negated));
    return 0;
}
