#pragma once

#include <filesystem>
#include <string_view>

namespace foundation {

// File and folder names under the program folder match without regard to case
// ("Ico" and "ico" are one folder). Resolves `relative` ("/"-separated) below
// `base`: each existing component is taken with the spelling found on disk;
// from the first component that does not exist on, the given spelling is kept,
// so the result also names a file that is about to be created.
std::filesystem::path ResolveNoCase(const std::filesystem::path& base, std::string_view relative);

// Compares two names without regard to ASCII case.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace foundation
