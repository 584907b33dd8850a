#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/FoodGroup.h"
#include "catalogue/FoodRef.h"

namespace meals {

// The day-food tray's file "Dayfood.txt" in the program folder: CP932 text,
// CR LF, one line per item in tray order, "name,group". The tray list in
// memory holds the lines themselves.

// The food a tray line names: piece 0 and the leading number of piece 1
// rounded to a whole number; group -1 when piece 1 is empty (such a line is
// skipped on reading), and for a number outside -32768 to 32767.
catalogue::FoodRef TrayItemFood(const std::string& line);

// The line of a food: "name,group".
std::string TrayLine(const catalogue::FoodRef& food);

struct TrayLoad {
    bool readable = false;  // false: the file is missing or could not be read
    // The lines whose food has an icon, in file order.
    std::vector<std::string> items;
    // Lines dropped because their food's icon is gone; the file is to be
    // written without them.
    bool dropped = false;
};

// Reads the tray file. Lines with an empty group piece are skipped (and are
// gone at the next save); lines whose icon does not exist (renamed or deleted
// food, refused name, invalid group) are dropped.
TrayLoad ReadTray(const std::filesystem::path& file, const catalogue::FoodGroups& groups);

// Writes every non-empty line in order, atomically; false when that fails.
[[nodiscard]] bool WriteTray(const std::filesystem::path& file, const std::vector<std::string>& items);

// List operations: insert at p (later entries move back; p past the end
// appends), delete p, move p to q (delete, then insert at q; q past the new
// end is the last place). Positions outside the list do nothing.
void InsertTrayItem(std::vector<std::string>& items, int p, std::string line);
void DeleteTrayItem(std::vector<std::string>& items, int p);
void MoveTrayItem(std::vector<std::string>& items, int p, int q);

// Columns of the tray for a window `width` pixels wide: (width - 2) / 40,
// whole part; 0 when narrower than 42 pixels.
int TrayColumns(int widthPixels);

}  // namespace meals
