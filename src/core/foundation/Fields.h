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

// A line split once (SplitFields) for reading many of its fields: a field
// past the end reads as empty. The views point into the line.
class FieldList final {
public:
    explicit FieldList(std::string_view line) : m_fields(SplitFields(line)) {}
    std::string_view operator[](std::size_t index) const
    {
        return index < m_fields.size() ? m_fields[index] : std::string_view();
    }
    std::size_t size() const { return m_fields.size(); }

private:
    std::vector<std::string_view> m_fields;
};

}  // namespace foundation
