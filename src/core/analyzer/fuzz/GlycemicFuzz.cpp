// libFuzzer target for the blood-sugar class lists ("Glycemic.txt") and the
// search of a food name in them: any bytes read without a crash and without
// the "not found" message; the class lines are the file's first four lines
// that are neither empty nor a comment; a name listed in a class line finds
// that class or an earlier one; any name, invalid UTF-8 included, finds a
// class from 0 to 3.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analyzer/GlycemicClasses.h"
#include "foundation/Cp932.h"
#include "foundation/Kana.h"
#include "foundation/UserInterface.h"
#include "fuzz/FuzzSupport.h"

using fuzzsupport::Require;

namespace {

// Counts the messages the loader shows; it asks nothing.
class MessageCounter final : public foundation::Dialogs {
public:
    int messages = 0;
    void Message(const std::string&, const std::string&) override { ++messages; }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    Answer AskYesNoCancel(const std::string&, const std::string&) override { return Answer::Cancel; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

void RequireClassInRange(const analyzer::GlycemicClasses& classes, std::string_view name)
{
    for (int group : {-1, 0, 7, 13, 21, 32767}) {
        int found = classes.ClassOf(name, group);
        Require(found >= 0 && found < analyzer::kGlycemicClassCount, "a class is out of range");
        if (name.empty()) Require(found == analyzer::DefaultGlycemicClass(group), "an empty name did not take the group default");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes = fuzzsupport::AsText(data, size);
    const auto& folder = fuzzsupport::ScratchFolder();
    fuzzsupport::PutFile(folder / "GLYCEMIC.TXT", bytes);  // found without regard to case
    MessageCounter dialogs;
    analyzer::GlycemicClasses classes = analyzer::LoadGlycemicClasses(folder, dialogs);
    Require(dialogs.messages == 0, "a readable list file was reported missing");

    std::vector<std::string> expected;
    for (const std::string& line : foundation::SplitLines(foundation::Cp932ToUtf8(bytes)))
        if (!line.empty() && line.front() != ';' && expected.size() < analyzer::kGlycemicClassCount)
            expected.push_back(line);
    for (size_t c = 0; c < analyzer::kGlycemicClassCount; ++c)
        Require(classes.Lines()[c] == (c < expected.size() ? expected[c] : std::string()),
                "a class line is not the file's line");

    for (int c = 0; c < analyzer::kGlycemicClassCount; ++c) {
        const std::string& line = classes.Lines()[static_cast<size_t>(c)];
        // The names of a line, split at commas and blanks.
        size_t start = 0;
        for (size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && line[i] != ',' && line[i] != ' ') continue;
            std::string name = line.substr(start, i - start);
            start = i + 1;
            if (name.empty() || foundation::ToFullWidthKatakana(name) != name) continue;
            int found = classes.ClassOf(name, 0);
            Require(found >= 0 && found <= c, "a listed name does not find its class");
        }
    }
    // The input as a food name: raw (possibly invalid UTF-8) and decoded.
    RequireClassInRange(classes, bytes.substr(0, 64));
    RequireClassInRange(classes, foundation::Cp932ToUtf8(bytes.substr(0, 64)));
    RequireClassInRange(classes, {});
    return 0;
}
