/*
 * Finds, rewrites and checks the ingredient lines of the dish files in the dish group folders,
 * kFirstDishGroup up to kGroupCount - 1, visiting each folder's ".txt" files in sorted order. All
 * three scans read a file's bytes and parse them with ParseDishFile. A line names a food when its
 * group matches exactly and its name matches without regard to case. RelinkIngredient also cuts
 * the same bytes into raw lines, so it can replace only the matching lines and copy every other
 * byte as read.
 */
#include "recipes/RecipeLinks.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "catalogue/CompositionFile.h"
#include "catalogue/FoodName.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "foundation/Helpers.h"
#include "foundation/Paths.h"
#include "recipes/DishFile.h"

namespace recipes {
namespace {

namespace fs = std::filesystem;

// The "*.txt" files of a group folder, sorted by name.
std::vector<fs::path> dishFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    if (folder.empty()) return files;
    std::error_code ec;
    // A folder that cannot be opened, or an error while iterating, ends the listing with the files
    // found so far.
    for (fs::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const std::string name = it->path().filename().string();
        // The name must be longer than ".txt" and the extension is compared without case, so
        // "A.TXT" counts and ".txt" alone does not.
        if (name.size() > 4 && foundation::EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".txt"))
            files.push_back(it->path());
    }
    // Sorting by path fixes the file order, which sets the order of every result.
    std::sort(files.begin(), files.end());
    return files;
}

bool names(const RecipeLine& line, const catalogue::FoodRef& food)
{
    // An empty name never matches, so a free ingredient line is never taken for a food.
    return !line.FoodName.empty() && line.Group == food.group && foundation::EqualsNoCase(line.FoodName, food.name);
}

// A dish file's bytes cut into lines as the reader cuts them, each with its
// line end.
std::vector<std::string_view> rawLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        std::size_t next = end + 1;
        // CR, LF and CR LF each end one line: "a\r\rb" gives "a\r", "\r" and "b". Joined together,
        // the pieces give back the bytes unchanged.
        if (bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
        lines.push_back(bytes.substr(start, next - start));
        start = next;
    }
    return lines;
}

// The line (CP932, with its end) with field 0 set to `name` and, when
// `group` is not negative, field 2 to " g ".
std::string relinked(std::string_view line, const std::string& name, int group)
{
    const std::size_t endAt = line.find_first_of("\r\n");
    const std::string_view ending = endAt == std::string_view::npos ? std::string_view{} : line.substr(endAt);
    // Only the body is split; the line end is set aside and appended unchanged at the end.
    const std::string_view body = line.substr(0, endAt);
    std::vector<std::string_view> fields = foundation::SplitFields(body);
    // The new name is converted to CP932 because the rest of the line is copied as raw bytes from
    // the file.
    std::string out = foundation::Utf8ToCp932(name);
    const std::string groupText = group >= 0 ? " " + std::to_string(group) + " " : std::string();
    for (std::size_t i = 1; i < fields.size(); ++i) {
        out += ',';
        out += i == 2 && group >= 0 ? std::string_view(groupText) : fields[i];
    }
    // Lines with fewer than three fields are padded so the group lands in field 2: a body "x" with
    // group 3 gives "name,, 3 ", and "x,y" gives "name,y, 3 ".
    if (group >= 0 && fields.size() < 3) {
        if (fields.size() < 2) out += ",";
        out += "," + groupText;
    }
    out += ending;
    return out;
}

}  // namespace

std::vector<catalogue::FoodRef> DishesUsing(const catalogue::FoodGroups& groups, const catalogue::FoodRef& food)
{
    std::vector<catalogue::FoodRef> dishes;
    for (int group = catalogue::kFirstDishGroup; group < catalogue::kGroupCount; ++group) {
        for (const fs::path& file : dishFiles(groups.Folder(group))) {
            const std::optional<std::string> bytes = foundation::ReadFileBytes(file);
            // An unreadable file is skipped, so it is neither counted as using the food nor
            // reported.
            if (!bytes) continue;
            const DishFileContent content = ParseDishFile(*bytes);
            if (std::any_of(content.Lines.begin(), content.Lines.end(),
                            [&](const RecipeLine& line) { return names(line, food); }))
                dishes.push_back({group, foundation::FoodNameOf(file.filename().string())});
        }
    }
    return dishes;
}

RelinkResult RelinkIngredient(const catalogue::FoodGroups& groups, const catalogue::FoodRef& from,
                              const catalogue::FoodRef& to)
{
    RelinkResult result;
    // -1 tells relinked to leave field 2 alone when only the name changes.
    const int newGroup = from.group != to.group ? to.group : -1;
    for (int group = catalogue::kFirstDishGroup; group < catalogue::kGroupCount; ++group) {
        for (const fs::path& file : dishFiles(groups.Folder(group))) {
            const catalogue::FoodRef dish{group, foundation::FoodNameOf(file.filename().string())};
            const std::optional<std::string> bytes = foundation::ReadFileBytes(file);
            if (!bytes) {
                // A file that cannot be read may still name the food.
                result.failed.push_back(dish);
                continue;
            }
            const DishFileContent content = ParseDishFile(*bytes);
            // The raw and parsed lines come from the same bytes; the loop takes raw line i to be
            // ingredient i - 1.
            std::vector<std::string_view> lines = rawLines(*bytes);
            std::string out;
            bool changed = false;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // For i of 0 the subtraction wraps to the largest size_t, and the i >= 1 test
                // keeps that value from being used.
                const std::size_t slot = i - 1;  // line 2 holds slot 0
                if (i >= 1 && slot < content.Lines.size() && names(content.Lines[slot], from)) {
                    out += relinked(lines[i], to.name, newGroup);
                    changed = true;
                } else {
                    out += lines[i];
                }
            }
            // A file with no matching line is neither written nor listed in either result.
            if (!changed) continue;
            if (foundation::WriteFileAtomically(file, out)) result.updated.push_back(dish);
            else result.failed.push_back(dish);
        }
    }
    return result;
}

std::vector<std::string> BrokenRecipeLinks(const catalogue::FoodGroups& groups)
{
    std::vector<std::string> entries;
    for (int group = catalogue::kFirstDishGroup; group < catalogue::kGroupCount; ++group) {
        const fs::path folder = groups.Folder(group);
        for (const fs::path& file : dishFiles(folder)) {
            const std::optional<std::string> bytes = foundation::ReadFileBytes(file);
            // Here an unreadable dish file is skipped without any entry.
            if (!bytes) continue;
            for (const RecipeLine& line : ParseDishFile(*bytes).Lines) {
                if (line.FoodName.empty()) continue;
                // The ingredient's own group folder is searched, not the dish's; an empty path
                // counts as broken.
                const fs::path text = catalogue::FoodFilePath(groups.Folder(line.Group), line.FoodName, ".txt");
                std::error_code ec;
                // exists gives false on an error, so a folder that cannot be examined reports its
                // lines as broken.
                if (!text.empty() && fs::exists(text, ec)) continue;
                // The entry shows the dish's folder and file names, then the food name with a
                // fixed message.
                entries.push_back(folder.filename().string() + "/" + file.filename().string() + "   「" +
                                  line.FoodName + "」が見つかりません。");
            }
        }
    }
    return entries;
}

std::vector<std::string> LinkCheckReport(const std::vector<std::string>& entries)
{
    // The count line comes first even with no entries, giving a one-line report that starts with
    // 0.
    std::vector<std::string> lines = {std::to_string(entries.size()) + " 個のリンク切れがありました。"};
    lines.insert(lines.end(), entries.begin(), entries.end());
    return lines;
}

}  // namespace recipes
