// libFuzzer target for the settings file reader: any bytes read without a
// crash, every value comes back as UTF-8 of at most 255 CP932 bytes, and
// writing one key changes that key only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Cp932.h"
#include "foundation/Paths.h"
#include "foundation/ProfileFile.h"
#include "foundation/Settings.h"
#include "fuzz/FuzzSupport.h"

using fuzzsupport::Require;

namespace {

// Trimmed like the reader trims names.
std::string trimmed(std::string_view s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(" \t") - b + 1));
}

// The section and key names of the file (as UTF-8) that survive the trip
// to UTF-8 and back, so that they can be asked for.
std::vector<std::pair<std::string, std::string>> namesIn(std::string_view bytes)
{
    std::vector<std::pair<std::string, std::string>> names;
    std::string section;
    bool haveSection = false;
    auto asked = [](const std::string& raw) -> std::optional<std::string> {
        std::string utf8 = foundation::Cp932ToUtf8(raw);
        if (raw.empty() || foundation::Utf8ToCp932(utf8) != raw) return std::nullopt;
        return utf8;
    };
    for (const std::string& line : foundation::SplitLines(bytes)) {
        std::string t = trimmed(line);
        if (t.size() >= 2 && t.front() == '[' && t.find(']') != std::string::npos) {
            auto s = asked(trimmed(std::string_view(t).substr(1, t.find(']') - 1)));
            haveSection = s.has_value();
            if (s) section = *s;
            continue;
        }
        size_t eq = line.find('=');
        if (!haveSection || eq == std::string::npos) continue;
        if (auto k = asked(trimmed(std::string_view(line).substr(0, eq)))) names.emplace_back(section, *k);
        if (names.size() >= 64) break;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes = fuzzsupport::AsText(data, size);
    auto file = fuzzsupport::ScratchFolder() / "Nemlo.ini";
    fuzzsupport::PutFile(file, bytes);
    foundation::ProfileFile profile(file);

    auto names = namesIn(bytes);
    std::vector<std::string> before;
    for (const auto& [section, key] : names) {
        std::string value = profile.Get(section, key);
        Require(fuzzsupport::IsUtf8(value), "a value is not UTF-8");
        Require(foundation::Cp932Length(value) <= 255, "a value is longer than 255 bytes");
        before.push_back(std::move(value));
    }

    foundation::Settings settings(file);
    (void)settings.GetSysNumber("Weight", 60);
    (void)foundation::RestoredPlacement(settings.GetWinText("frmMain"), 15360, 11520, {0, 0, 12000, 8000});

    constexpr std::string_view kKey = "FuzzWritten";
    Require(profile.Put("Sys", kKey, "new value"), "writing a key failed");
    Require(profile.Get("Sys", kKey) == "new value", "the written key does not read back");
    for (size_t i = 0; i < names.size(); ++i) {
        const auto& [section, key] = names[i];
        if (foundation::EqualsNoCase(key, kKey) && foundation::EqualsNoCase(section, "Sys")) continue;
        Require(profile.Get(section, key) == before[i], "writing one key changed another: [" + section + "] " + key);
    }
    return 0;
}
