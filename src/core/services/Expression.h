#pragma once

#include <string_view>

namespace services {

// Evaluates a small arithmetic expression typed into a number cell: decimal
// numbers, + - * / ^ with the usual precedence (^ first and right-associative,
// then * and /, then + and -), unary minus and parentheses. The result is a
// single. Never fails: an empty text, anything that is not such an
// expression, a division by zero or an overflow gives 0. Nesting deeper than
// 200 levels counts as invalid, so no input can exhaust the stack.
float EvaluateExpression(std::string_view text);

}  // namespace services
