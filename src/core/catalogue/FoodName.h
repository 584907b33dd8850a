#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace catalogue {

// A food name is the file name of its icon and composition file without the
// extension, and it is written as a field of comma-separated lines (composition
// lines, recipe lines, day records). A name that could leave its group folder or
// break those lines is refused everywhere a path is built from it.

// Longest name in bytes of CP932.
constexpr std::size_t kMaxFoodNameBytes = 100;

// nullopt for a usable food name (UTF-8); otherwise the Japanese message that
// says why it cannot be used. Refused: the empty name; control characters;
// "/" and "\"; "." (so also ".." and any extension); ","; the characters no
// Windows file name may hold (: * ? " < > |); a blank (half- or full-width) at
// either end; characters CP932 cannot hold; names longer than 100 CP932 bytes.
std::optional<std::string> FoodNameError(std::string_view name);

inline bool IsValidFoodName(std::string_view name)
{
    return !FoodNameError(name);
}

// The file `name` + `extension` (".ico", ".txt") in a group folder, found
// without regard to case, for a name the user gives to a new or moved food.
// Empty when the name is refused or the folder is empty, so a caller never
// reaches a file outside the folder.
std::filesystem::path FoodFilePath(const std::filesystem::path& groupFolder, std::string_view name,
                                   std::string_view extension);

// The same for a food that already exists (listed from its folder, read from
// a day or recipe file): only names that could reach outside the folder are
// refused (empty, "." or "..", "/" or "\", control characters); the rules
// for new names do not apply, so every listed food can be read.
std::filesystem::path ExistingFoodFilePath(const std::filesystem::path& groupFolder, std::string_view name,
                                           std::string_view extension);

// True when the name can be a field of a comma-separated line (no "," and no
// control character): a food whose name cannot is shown but never recorded.
bool IsRecordableFoodName(std::string_view name);

} // namespace catalogue
