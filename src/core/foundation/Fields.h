#pragma once

#include <string_view>
#include <vector>

namespace foundation {

// Splits a comma-separated line into its fields, without trimming or quoting
// rules: "a,,b" gives "a", "", "b"; an empty text gives one empty field; a
// trailing comma gives a last empty field. The views point into `line`.
std::vector<std::string_view> SplitFields(std::string_view line);

// Field `index` of a comma-separated line; empty when the line has fewer fields.
std::string_view FieldAt(std::string_view line, std::size_t index);

}  // namespace foundation
