/*
 * The day-food tray list: it parses and builds "name,group" lines, loads the tray file keeping
 * only lines whose food still has an icon, writes the list back, and edits the list by position.
 * The list in memory is a vector of raw lines, so what ReadTray returns is what the editing
 * functions change and what WriteTray saves.
 */
#include "meals/DayFoodTray.h"

#include <system_error>

#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "foundation/Numbers.h"

namespace meals {

catalogue::FoodRef TrayItemFood(const std::string& line)
{
    catalogue::FoodRef food;
    food.name = std::string(foundation::FieldAt(line, 0));
    std::string_view piece = foundation::FieldAt(line, 1);
    if (piece.empty()) return food;
    // The group is rounded with halves to even, so "3.5" gives 4 and "2.5" gives 2.
    double g = foundation::RoundEven(foundation::LeadingNumber(piece));
    food.group = g >= -32768 && g <= 32767 ? static_cast<int>(g) : -1;
    return food;
}

std::string TrayLine(const catalogue::FoodRef& food)
{
    return food.name + "," + std::to_string(food.group);
}

TrayLoad ReadTray(const std::filesystem::path& file, const catalogue::FoodGroups& groups)
{
    TrayLoad load;
    std::error_code ec;
    // A missing path, or one that is not a regular file, leaves readable false and no items.
    if (!std::filesystem::is_regular_file(file, ec)) return load;
    auto lines = foundation::ReadTextLines(file);
    if (!lines) return load;
    load.readable = true;
    for (std::string& line : *lines) {
        // Lines with an empty group piece are skipped without setting `dropped`, so they alone
        // never call for a rewrite.
        if (foundation::FieldAt(line, 1).empty()) continue;
        catalogue::FoodRef food = TrayItemFood(line);
        std::filesystem::path icon = groups.IconPath(food);
        // An empty icon path, or one that is not a regular file, drops the line and sets
        // `dropped`.
        if (icon.empty() || !std::filesystem::is_regular_file(icon, ec)) {
            load.dropped = true;
            continue;
        }
        load.items.push_back(std::move(line));
    }
    return load;
}

bool WriteTray(const std::filesystem::path& file, const std::vector<std::string>& items)
{
    std::vector<std::string> lines;
    for (const std::string& item : items)
        if (!item.empty()) lines.push_back(item);
    return foundation::WriteTextLines(file, lines);
}

void InsertTrayItem(std::vector<std::string>& items, int p, std::string line)
{
    if (p < 0) return;
    // A p past the end is clamped to the size, which appends the line.
    size_t at = std::min(static_cast<size_t>(p), items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void DeleteTrayItem(std::vector<std::string>& items, int p)
{
    if (p < 0 || static_cast<size_t>(p) >= items.size()) return;
    items.erase(items.begin() + p);
}

void MoveTrayItem(std::vector<std::string>& items, int p, int q)
{
    // q is checked before the erase, so a negative q never loses the line.
    if (p < 0 || static_cast<size_t>(p) >= items.size() || q < 0) return;
    std::string line = std::move(items[static_cast<size_t>(p)]);
    items.erase(items.begin() + p);
    // q counts in the list after the erase: in [a, b, c], moving 0 to 2 gives [b, c, a] and moving
    // 2 to 0 gives [c, a, b].
    InsertTrayItem(items, q, std::move(line));
}

int TrayColumns(int widthPixels)
{
    // Each column takes 40 pixels plus 2 spare: a width of 122 gives 3, 42 gives 1 and 41 gives 0.
    return widthPixels < 42 ? 0 : (widthPixels - 2) / 40;
}

}  // namespace meals
