#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/FoodGroup.h"
#include "catalogue/FoodRef.h"
#include "foundation/UserInterface.h"
#include "meals/DayRecord.h"

namespace recipes {

// The dish wizard turns one meal into a new food: the meal's foods become the
// ingredients, their summed values its composition, and a sample icon from the
// user's collection "FoodWiz.txt" its icon.

// ---- The sample icons ------------------------------------------------------
// "FoodWiz.txt" in the program folder: CP932, CR LF; lines beginning with ";"
// are comments, other lines "name,group".

constexpr int kMaxSamples = 100;
constexpr std::string_view kSampleFileComment = ";食品登録ウィザードサンプルアイコン";

struct SampleLoad {
    bool found = false;  // false: the file is missing or could not be read
    std::vector<catalogue::FoodRef> samples;
};

// Reads up to 100 samples: comments and lines with an empty group field are
// skipped, and so are samples whose icon does not exist.
SampleLoad ReadSamples(const std::filesystem::path& file, const catalogue::FoodGroups& groups);

// Writes the comment line, then one line per sample, atomically.
[[nodiscard]] bool WriteSamples(const std::filesystem::path& file, const std::vector<catalogue::FoodRef>& samples);

enum class SampleAdd { Added, AlreadyThere, ListFull };

// Adds a food at `position` (later samples move back), or at the end for a
// position of -1 or past the end. Refused when a sample of the same name
// exists (letters compared without regard to case) or the list holds 100.
SampleAdd AddSample(std::vector<catalogue::FoodRef>& samples, const catalogue::FoodRef& food, int position);

// A sample dragged onto another: dropped on sample `target` the two change
// places; dropped past the last (target -1) it moves to the end; on itself
// nothing happens. Positions outside the list do nothing.
void DropSample(std::vector<catalogue::FoodRef>& samples, int dragged, int target);

void RemoveSample(std::vector<catalogue::FoodRef>& samples, int index);

// ---- Steps ----------------------------------------------------------------

enum class WizardStep { Name, Icon, Group, Ready };

WizardStep NextWizardStep(bool hasName, bool hasIcon, bool hasGroup);
// The prompt line for a step.
std::string_view WizardPrompt(WizardStep step);

// ---- The new food -----------------------------------------------------------

// The grams a slot of the meal stands for: its weight value (the portion's
// grams as placed), to the nearest whole number.
int WizardGrams(const meals::FoodSlot& slot);

// The new food's composition file (UTF-8 lines) from the 16 places of a meal:
//   line 1     name, total grams " 0", group " 0", the 17 summed values by the
//              cell rule (for a standard group 0 to 12 scaled to 100 g), each
//              followed by ","
//   lines 2-17 per place: "name,grams,group", a free place ",0,0"
//   18, 19     ",,,"
// Empty when the meal has no food or its foods weigh nothing.
std::vector<std::string> WizardDishLines(std::span<const meals::FoodSlot> meal, std::string_view name, int group);

struct WizardSave {
    bool composition = false;  // the composition file was written
    bool icon = false;         // the icon was written
};

// Saves the new food `name` in group `group` from the meal: its composition
// file, then a copy of the sample icon file `sampleIcon` as its icon, both
// atomically. Messages: the name checker's for a refused name,
// "この食事には食品がありません。" for an empty meal, the composition path and
// " が書けません。" or the icon path and " が書けません。" when a write fails; the
// icon is not written when the composition was not.
WizardSave SaveWizardDish(const catalogue::FoodGroups& groups, std::span<const meals::FoodSlot> meal,
                          std::string_view name, int group, const std::filesystem::path& sampleIcon,
                          foundation::Dialogs& dialogs);

}  // namespace recipes
