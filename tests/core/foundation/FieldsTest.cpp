/*
 * Checks the comma-field helpers. SplitFields splits on every comma and keeps empty fields and
 * spaces. FieldAt and FieldList give an empty field for any index past the last one.
 */
#include "foundation/Fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace foundation;

TEST(SplitFields, KeepsEmptyFieldsAndBlanks)
{
    struct Case {
        const char* line;
        std::vector<std::string> fields;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a,,b", {"a", "", "b"}},
        {",", {"", ""}},
        {"ご飯,9, 1 ", {"ご飯", "9", " 1 "}},
        {"x,", {"x", ""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        // Each element is converted into a std::string so the vectors compare by value.
        for (auto f : SplitFields(c.line)) got.emplace_back(f);
        EXPECT_EQ(got, c.fields) << c.line;
    }
}

TEST(FieldAt, GivesEmptyPastTheLastField)
{
    EXPECT_EQ(FieldAt("a,b,c", 0), "a");
    EXPECT_EQ(FieldAt("a,b,c", 2), "c");
    EXPECT_EQ(FieldAt("a,b,c", 3), "");
    EXPECT_EQ(FieldAt("a,,c", 1), "");
    EXPECT_EQ(FieldAt("", 0), "");
}

TEST(FieldList, ReadsFieldsOfALineSplitOnce)
{
    const FieldList f("ご飯,9,,1");
    EXPECT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0], "ご飯");
    EXPECT_EQ(f[2], "");
    EXPECT_EQ(f[3], "1");
    // Index 4 is past the four fields and gives "" rather than failing.
    EXPECT_EQ(f[4], "");
}
