// libFuzzer target for the composition file reader: any first line reads
// without a crash into finite values; writing the fields back by the writing
// rule reads again as the same name and the same values (to the decimals each
// column is written with), and keeps the lines after the first byte for byte.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "catalogue/CompositionFile.h"
#include "foundation/Cp932.h"
#include "fuzz/FuzzSupport.h"

using fuzzsupport::Require;

namespace {

// Half a unit of the last decimal a column is written with.
double halfUnit(int field)
{
    switch (field) {
    case 1: case 2: case 3: case 7: case 9: case 16: case 17: case 18: return 0.5;
    case 10: case 11: return 0.005;
    default: return 0.05;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int group = data[0] % catalogue::kGroupCount;
    std::string_view bytes = fuzzsupport::AsText(data + 1, size - 1);
    auto file = fuzzsupport::ScratchFolder() / "food.txt";
    fuzzsupport::PutFile(file, bytes);

    catalogue::CompositionLine read = catalogue::ReadCompositionFile(file, group);
    for (float v : read.values.v) Require(std::isfinite(v), "a value is not finite");
    for (int f = 0; f < catalogue::kCompositionFieldCount; ++f)
        Require(read.fields[static_cast<size_t>(f)].find_first_of("\r\n,") == std::string::npos,
                "a field holds a comma or a line end");

    std::string text = catalogue::CompositionLineText(read.fields);
    Require(catalogue::WriteCompositionLine(file, text), "writing the first line failed");
    auto written = foundation::ReadFileBytes(file);
    Require(written.has_value(), "the written file does not read");
    size_t end = bytes.find_first_of("\r\n");
    std::string_view rest;
    if (end != std::string_view::npos) {
        size_t after = end + 1;
        if (bytes[end] == '\r' && after < bytes.size() && bytes[after] == '\n') ++after;
        rest = bytes.substr(after);
    }
    Require(written->size() >= rest.size() && written->ends_with(rest), "the lines after the first changed");
    Require(written->starts_with(foundation::Utf8ToCp932(text) + "\r\n"), "the first line was not written as given");

    if (!read.present) return 0;
    catalogue::CompositionLine again = catalogue::ReadCompositionFile(file, group);
    if (read.fields[0].find("\xEF\xBF\xBD") == std::string::npos)
        Require(again.fields[0] == read.fields[0], "the name changed: " + read.fields[0] + " -> " + again.fields[0]);
    for (int f = 1; f < catalogue::kCompositionFieldCount; ++f) {
        double before = read.Number(f), after = again.Number(f);
        // Beyond single precision a value cannot be written.
        if (std::fabs(before) > FLT_MAX) continue;
        double expected = static_cast<float>(before);
        double slack = halfUnit(f) + 1e-6 * std::fabs(expected);
        Require(std::fabs(expected - after) <= slack,
                "field " + std::to_string(f) + ": " + std::to_string(before) + " read as " + std::to_string(after));
    }
    for (size_t i = 0; i < catalogue::kNutrientCount; ++i) {
        int f = static_cast<int>(i) + catalogue::kFirstNutrientField;
        // A purine of 0 is written as an empty field, which stands for the
        // group's default.
        if (f == catalogue::kFieldPurine && (read.purineDefaulted || again.purineDefaulted)) continue;
        double expected = static_cast<float>(read.values[i]);
        double slack = halfUnit(f) + 1e-6 * std::fabs(expected);
        Require(std::fabs(expected - again.values[i]) <= slack,
                "value " + std::to_string(i) + " changed on writing");
    }
    return 0;
}
