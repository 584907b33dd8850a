/*
 * Splits comma-separated lines into views of the caller's text, with no quoting or trimming, so
 * the views are valid only while that text lives.
 */
#include "foundation/Fields.h"

namespace foundation {

// "a,,b," gives four fields: "a", "", "b", "". An empty line gives one empty field.
std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = line.find(',');
        fields.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

std::string_view FieldAt(std::string_view line, std::size_t index)
{
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t comma = line.find(',');
        // When there are too few commas, the result is an empty view, just like an empty field.
        if (comma == std::string_view::npos) return {};
        line.remove_prefix(comma + 1);
    }
    return line.substr(0, line.find(','));
}

}  // namespace foundation
