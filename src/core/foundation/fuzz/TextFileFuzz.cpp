// libFuzzer target for the reading of the plain text files the program only
// shows ("rmr-table.txt" and other texts opened in the text viewer): any bytes
// read as lines of well-formed UTF-8 without line ends, and text that is
// CP932 from start to end comes back unchanged when written again.

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/Cp932.h"
#include "fuzz/FuzzSupport.h"

using fuzzsupport::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes = fuzzsupport::AsText(data, size);
    auto file = fuzzsupport::ScratchFolder() / "rmr-table.txt";
    fuzzsupport::PutFile(file, bytes);
    auto lines = foundation::ReadTextLines(file);
    Require(lines.has_value(), "a readable file did not read");
    for (const std::string& line : *lines) {
        Require(fuzzsupport::IsUtf8(line), "a line is not UTF-8");
        Require(line.find_first_of("\r\n") == std::string::npos, "a line holds a line end");
    }
    // Text whose every byte sequence is CP932 survives the trip through UTF-8.
    std::string utf8 = foundation::Cp932ToUtf8(bytes);
    if (utf8.find("\xEF\xBF\xBD") == std::string::npos && bytes.find('\0') == std::string_view::npos) {
        std::string again = foundation::Utf8ToCp932(utf8);
        Require(foundation::Cp932ToUtf8(again) == utf8, "CP932 text changed on its way through UTF-8");
    }
    return 0;
}
