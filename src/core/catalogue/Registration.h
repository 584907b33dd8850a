#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/UserInterface.h"

namespace catalogue {

// The composition registration of one standard food: the 20 cells of its
// composition file's first line, typed and corrected by the user and written
// back as that line (every later line of the file is kept).

constexpr int kRegistrationCellCount = 20;
constexpr int kFirstValueCell = 3;  // ｶﾛﾘｰ, where the focus starts
using RegistrationCells = std::array<std::string, kRegistrationCellCount>;

// The header label of a cell: "食品名", "分量", "群番", "ｶﾛﾘｰ" … " ﾌﾟﾘﾝ".
std::string_view RegistrationHeader(int cell);

// The cells as the window shows them on opening: the first line of the
// composition file `file` split at ",", as many cells as it fills (a line
// of 20 fields each followed by "," fills all 20), each by the cell
// formatting rule (cell 0 as it stands, a zero value empty). A file that
// cannot be read leaves every cell empty but cell 0, which takes `foodName`.
RegistrationCells LoadRegistrationCells(const std::filesystem::path& file, std::string_view foodName);

// The prompt line for a food of `group` (its caption in brackets).
std::string RegistrationPrompt(std::string_view foodName, int group);

// What a number cell holds after Enter: its text worked out as an arithmetic
// expression, in the shortest single-precision form ("25*0.8" -> "20"); a text
// that is no expression, and an empty one, give "0".
std::string EvaluateCellText(std::string_view text);

// The leftmost cell the Left arrow reaches: 1 (分量) for a drink, else 3.
int LeftmostCell(int group);

enum class RegistrationSave {
    Written,
    NoName,    // "食品名が入力されていません。" was shown
    BadName,   // the name checker's message was shown
    Failed,    // the file could not be read for the rewrite or written
};

struct RegistrationSaveResult {
    RegistrationSave outcome = RegistrationSave::Failed;
    std::filesystem::path file;  // the file written, or the one that failed
};

// Saves the cells as the first line of `groupFolder`/<cell 0>.txt: cell 13
// (重量) becomes "100" when its value is 0 and cell 2's is below 13; the line
// is the 20 cells trimmed, commas left out, each followed by ",". An existing
// file keeps all its later lines byte for byte; a new one gets the line and
// CR LF. The file is replaced atomically.
RegistrationSaveResult SaveRegistration(const std::filesystem::path& groupFolder, RegistrationCells& cells,
                                        foundation::Dialogs& dialogs);

}  // namespace catalogue
