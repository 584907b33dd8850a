/*
 * Backs the dish wizard: it keeps the user's list of sample icons, and it turns a meal into a new
 * food. The sample list is read from and written to a text file of "name,group" lines, and it is
 * edited in memory by add, drop and remove. NextWizardStep and WizardPrompt say which input the
 * wizard still needs and what to show for it. SaveWizardDish ties the rest together: it checks the
 * name, builds the composition lines with WizardDishLines, writes them to the food's composition
 * path, and only then copies the chosen sample icon to the food's icon path.
 */
#include "recipes/FoodWizard.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "catalogue/FoodName.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "foundation/Helpers.h"
#include "foundation/Numbers.h"
#include "foundation/Paths.h"

namespace recipes {

SampleLoad ReadSamples(const std::filesystem::path& file, const catalogue::FoodGroups& groups)
{
    SampleLoad load;
    std::error_code ec;
    // A missing file leaves found false, while a readable file sets found even when no line yields
    // a sample.
    if (!std::filesystem::is_regular_file(file, ec)) return load;
    auto lines = foundation::ReadTextLines(file);
    if (!lines) return load;
    load.found = true;
    for (const std::string& line : *lines) {
        // The cap counts accepted samples, not lines, so skipped lines do not use up any of the
        // places.
        if (static_cast<int>(load.samples.size()) >= kMaxSamples) break;
        if (line.starts_with(";")) continue;
        std::string_view groupField = foundation::FieldAt(line, 1);
        if (groupField.empty()) continue;
        // The group is the leading number rounded to even, so "3.5" gives 4 and "2.5" gives 2; the
        // negated range test below also drops a NaN.
        double g = foundation::RoundEven(foundation::LeadingNumber(groupField));
        if (!(g >= 0 && g < catalogue::kGroupCount)) continue;
        catalogue::FoodRef food{static_cast<int>(g), std::string(foundation::FieldAt(line, 0))};
        std::filesystem::path icon = groups.IconPath(food);
        // A sample is kept only if its icon file exists now, so a list read and written back loses
        // samples whose icons were deleted.
        if (icon.empty() || !std::filesystem::is_regular_file(icon, ec)) continue;
        load.samples.push_back(std::move(food));
    }
    return load;
}

bool WriteSamples(const std::filesystem::path& file, const std::vector<catalogue::FoodRef>& samples)
{
    std::vector<std::string> lines{std::string(kSampleFileComment)};
    // Each sample is written name first, then group, the field order ReadSamples reads back.
    for (const catalogue::FoodRef& s : samples) lines.push_back(s.name + "," + std::to_string(s.group));
    return foundation::WriteTextLines(file, lines);
}

SampleAdd AddSample(std::vector<catalogue::FoodRef>& samples, const catalogue::FoodRef& food, int position)
{
    // The duplicate test comes first, so a name already in a full list reports AlreadyThere rather
    // than ListFull.
    for (const catalogue::FoodRef& s : samples)
        if (foundation::EqualsNoCase(s.name, food.name)) return SampleAdd::AlreadyThere;
    if (static_cast<int>(samples.size()) >= kMaxSamples) return SampleAdd::ListFull;
    // Negative and too large positions both mean the end: with 3 samples, position 7 gives 3 and
    // -1 gives 3.
    size_t at = position < 0 ? samples.size() : std::min(static_cast<size_t>(position), samples.size());
    samples.insert(samples.begin() + static_cast<std::ptrdiff_t>(at), food);
    return SampleAdd::Added;
}

void DropSample(std::vector<catalogue::FoodRef>& samples, int dragged, int target)
{
    int n = static_cast<int>(samples.size());
    // A target of n or beyond is ignored, while any negative target, not only -1, moves the sample
    // to the end.
    if (dragged < 0 || dragged >= n || dragged == target || target >= n) return;
    if (target < 0) {
        catalogue::FoodRef moved = samples[static_cast<size_t>(dragged)];
        samples.erase(samples.begin() + dragged);
        samples.push_back(std::move(moved));
        return;
    }
    // Swapping keeps every other sample where it was.
    std::swap(samples[static_cast<size_t>(dragged)], samples[static_cast<size_t>(target)]);
}

void RemoveSample(std::vector<catalogue::FoodRef>& samples, int index)
{
    if (index < 0 || index >= static_cast<int>(samples.size())) return;
    samples.erase(samples.begin() + index);
}

WizardStep NextWizardStep(bool hasName, bool hasIcon, bool hasGroup)
{
    if (!hasName) return WizardStep::Name;
    if (!hasIcon) return WizardStep::Icon;
    if (!hasGroup) return WizardStep::Group;
    return WizardStep::Ready;
}

std::string_view WizardPrompt(WizardStep step)
{
    switch (step) {
    case WizardStep::Name: return "料理名を入力してください。";
    case WizardStep::Icon: return "料理アイコンをダブルクリックしてください。";
    case WizardStep::Group: return "食品グループのラベルをクリックしてください。";
    case WizardStep::Ready: break;
    }
    return "データが揃いました。「保存」「終了」の順でクリックしてください。";
}

int WizardGrams(const meals::FoodSlot& slot)
{
    // The weight is taken without its sign and rounded to even: -15.5 gives 16 and 2.5 gives 2. A
    // value over 1e9, or NaN, yields 0 instead of an out of range int.
    double g = foundation::RoundEven(std::fabs(static_cast<double>(slot.Nutrients[catalogue::kWeight])));
    return g <= 1e9 ? static_cast<int>(g) : 0;
}

std::vector<std::string> WizardDishLines(std::span<const meals::FoodSlot> meal, std::string_view name, int group)
{
    catalogue::NutrientSet sums;
    double totalGrams = 0;
    bool anyFood = false;
    for (const meals::FoodSlot& slot : meal) {
        if (slot.IsFree()) continue;
        anyFood = true;
        sums += slot.Nutrients;
        // Grams are summed from the rounded per-slot values, the same figures written on the
        // ingredient lines, so the total equals their sum.
        totalGrams += WizardGrams(slot);
    }
    if (!anyFood || totalGrams <= 0) return {};
    // A standard food is stored per 100 g; a dish as the whole meal.
    double scale = catalogue::IsStandardGroup(group) ? 100 / totalGrams : 1;
    std::string first = std::string(name) + "," + foundation::FormatNumber(totalGrams, " 0") + "," +
                        foundation::FormatNumber(group, " 0") + ",";
    for (size_t i = 0; i < catalogue::kNutrientCount; ++i)
        first += foundation::CellText(sums[i] * scale, static_cast<int>(i) + 3) + ",";
    std::vector<std::string> lines{first};
    for (const meals::FoodSlot& slot : meal) {
        // Free slots still get a line, so the ingredient lines keep the meal's slot positions.
        if (slot.IsFree())
            lines.emplace_back(",0,0");
        else
            lines.push_back(slot.FoodName + "," + std::to_string(WizardGrams(slot)) + "," + std::to_string(slot.Group));
    }
    // Two ",,," lines close every composition, whatever the meal holds.
    lines.emplace_back(",,,");
    lines.emplace_back(",,,");
    return lines;
}

WizardSave SaveWizardDish(const catalogue::FoodGroups& groups, std::span<const meals::FoodSlot> meal,
                          std::string_view name, int group, const std::filesystem::path& sampleIcon,
                          foundation::Dialogs& dialogs)
{
    WizardSave saved;
    // A refused name stops the save before anything is built or written, and the dialog shows the
    // checker's own message.
    if (auto error = catalogue::FoodNameError(name)) {
        dialogs.Message(*error);
        return saved;
    }
    std::vector<std::string> lines = WizardDishLines(meal, name, group);
    if (lines.empty()) {
        dialogs.Message("この食事には食品がありません。");
        return saved;
    }
    catalogue::FoodRef food{group, std::string(name)};
    std::filesystem::path composition = groups.CompositionPath(food);
    std::filesystem::path icon = groups.IconPath(food);
    // An empty composition path leaves nowhere to write, and the message then names the food
    // instead of a path.
    if (composition.empty() || !foundation::WriteTextLines(composition, lines)) {
        dialogs.Message((composition.empty() ? std::string(name) : composition.string()) + " が書けません。");
        return saved;
    }
    // The flag is set before the icon copy, so a caller can tell apart a food whose composition
    // was written but whose icon failed.
    saved.composition = true;
    auto picture = foundation::ReadFileBytes(sampleIcon);
    // The sample icon is read whole and written as bytes; a missing or unreadable sample file
    // counts as a failed icon write.
    if (!picture || !foundation::WriteFileAtomically(icon, *picture)) {
        dialogs.Message(icon.string() + " が書けません。");
        return saved;
    }
    saved.icon = true;
    return saved;
}

}  // namespace recipes
