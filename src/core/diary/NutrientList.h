#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Log.h"
#include "foundation/OleDate.h"

namespace diary {

// The nutrient lists of the diary grid: one line per day file from a day on,
// with the day's weight, energy and one nutrient, as a text file in the
// program folder named after the nutrient.

struct ListedNutrient {
    std::string_view Name;  // also the file name: Name + ".txt"
    int HeadField = 0;      // the day file's head-line field
};
// "カリウム" (field 16), "プリン体" (22), "コレステロール" (17), "食塩" (15).
constexpr std::array<ListedNutrient, 4> kListedNutrients = {
    ListedNutrient{"カリウム", 16}, ListedNutrient{"プリン体", 22}, ListedNutrient{"コレステロール", 17},
    ListedNutrient{"食塩", 15}};

// The field of a listed nutrient's name; nullopt for any other name.
std::optional<int> HeadFieldOfNutrient(std::string_view name);

// The lines of the list (UTF-8, without line ends): "日付       体重 Kcal "
// and the name, 29 "-", then for every "yyyymmdd.txt" of the data folder (in
// name order, names compared without regard to case) on or after `fromDay`:
// "yyyy/mm/dd ", field 1 as "0.0 ", field 2's text right-aligned in 4 places
// and a blank, the nutrient field's text right-aligned in 4 places (longer
// texts whole). A file that cannot be read gives its date alone.
std::vector<std::string> NutrientListLines(const std::filesystem::path& dataFolder, std::string_view name,
                                           int headField, foundation::OleDate fromDay);

// Writes the list of a listed nutrient to program folder / name ".txt" (CP932,
// CR LF, replaced atomically) and returns its path. When the file cannot be
// written, the log gets its path followed by "が書けません。" and nullopt is
// returned; an unknown name also gives nullopt.
std::optional<std::filesystem::path> WriteNutrientList(const std::filesystem::path& programFolder,
                                                       const std::filesystem::path& dataFolder, std::string_view name,
                                                       foundation::OleDate fromDay, foundation::Log& log);

}  // namespace diary
