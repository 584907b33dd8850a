// The food catalogue shipped with the program (ship/Ico): every food is
// complete, its composition line is sane and every dish's ingredients exist.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "TempFolder.h"
#include "catalogue/CompositionFile.h"
#include "catalogue/FoodGroup.h"
#include "catalogue/FoodName.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/Numbers.h"
#include "foundation/Paths.h"

using namespace catalogue;

namespace {

constexpr int kShippedGroups = 18; // the user groups 18 to 21 are made at start-up

// Finds the Ico folder under the shipped data folder whatever letter case its name has on disk.
std::filesystem::path shippedIconRoot()
{
    return foundation::ResolveNoCase(NEMLO_SHIP_DIR, "Ico");
}

// Skips the test while the shipped data has not been generated yet.
#define REQUIRE_SHIPPED_CATALOGUE()                                                                                    \
    do {                                                                                                               \
        if (!std::filesystem::is_directory(shippedIconRoot()))                                                         \
            GTEST_SKIP() << "no shipped catalogue yet: " << shippedIconRoot() << " does not exist";                    \
    } while (false)

// Lists the file names ending in .ico in any letter case, sorted so that problems come out in a
// fixed order. A folder that cannot be read gives an empty list rather than an error.
std::vector<std::string> iconFiles(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
        std::string file = it->path().filename().string();
        if (file.size() > 4 && foundation::EqualsNoCase(std::string_view(file).substr(file.size() - 4), ".ico"))
            files.push_back(file);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The ICO header (reserved 0, type 1, count) and a directory entry for a
// 32 x 32 image whose data lies inside the file. Empty when fine.
std::string icoProblem(const std::string& bytes)
{
    // Header numbers are little-endian: u16 joins two bytes low byte first, and u32 joins two such
    // halves.
    auto byte = [&](size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    auto u16 = [&](size_t i) { return static_cast<std::uint32_t>(byte(i) | byte(i + 1) << 8); };
    auto u32 = [&](size_t i) { return u16(i) | u16(i + 2) << 16; };
    if (bytes.size() < 6 || bytes.compare(0, 4, std::string("\0\0\1\0", 4)) != 0)
        return "no ICO header 00 00 01 00";
    std::uint32_t count = u16(4);
    if (count == 0)
        return "no image in the directory";
    // Each directory entry takes 16 bytes after the 6-byte header, so a directory of one image
    // needs at least 22 bytes.
    if (bytes.size() < 6 + 16 * count)
        return "directory cut short";
    // Only the first 32 x 32 entry decides the result. Entries of other sizes are passed over, and
    // later 32 x 32 entries are not looked at.
    for (std::uint32_t n = 0; n < count; ++n) {
        size_t entry = 6 + 16 * n;
        if (byte(entry) != 32 || byte(entry + 1) != 32)
            continue;
        // Widened to 64 bits so that offset plus size cannot wrap round before the comparison with
        // the file size.
        std::uint64_t size = u32(entry + 8), offset = u32(entry + 12);
        if (size == 0 || offset + size > bytes.size())
            return "32x32 image data lies outside the file";
        return {};
    }
    return "no 32x32 image";
}

// One ingredient of a dish as ingredientsOf reads it; group is 0 when field 2 has no leading
// number.
struct Ingredient {
    int line; // 1-based line number in the dish file
    std::string name;
    int group;
};

// The recipe lines as the link check reads them: the (at most) 18 lines after
// the first; a line whose first field is empty is a free slot; otherwise the
// food name is field 0 and its group the leading number of field 2.
std::vector<Ingredient> ingredientsOf(const std::vector<std::string>& lines)
{
    std::vector<Ingredient> ingredients;
    for (size_t i = 1; i < lines.size() && i <= 18; ++i) {
        std::string_view line = lines[i];
        size_t c1 = line.find(',');
        std::string_view name = line.substr(0, c1);
        if (name.empty())
            continue;
        // A line without commas, such as [Recipi], becomes a name with no group text, and its
        // group then reads as 0.
        std::string_view rest = c1 == std::string_view::npos ? std::string_view{} : line.substr(c1 + 1);
        size_t c2 = rest.find(',');
        std::string_view third = c2 == std::string_view::npos ? std::string_view{} : rest.substr(c2 + 1);
        third = third.substr(0, third.find(','));
        ingredients.push_back(
            {static_cast<int>(i) + 1, std::string(name), static_cast<int>(foundation::LeadingNumber(third))});
    }
    return ingredients;
}

// Each check lists its problems, one line each naming the file.
using Problems = std::vector<std::string>;

// Prefix that names the file a problem belongs to.
std::string where(const std::filesystem::path& file)
{
    return file.string() + ": ";
}

// Reports each shipped group folder, 0 to 17, that is not a directory.
Problems groupFolderProblems(const FoodGroups& groups)
{
    Problems problems;
    for (int g = 0; g < kShippedGroups; ++g)
        if (!std::filesystem::is_directory(groups.Folder(g)))
            problems.push_back(where(groups.Folder(g)) + "missing group folder");
    return problems;
}

// A name that FoodNameError refuses stops the checks of that icon. Otherwise the icon needs its
// composition file beside it and a 32 x 32 image. An unreadable icon counts as empty bytes and so
// reports no ICO header.
Problems iconProblems(const FoodGroups& groups)
{
    Problems problems;
    for (int g = 0; g < kShippedGroups; ++g) {
        for (const auto& file : iconFiles(groups.Folder(g))) {
            std::filesystem::path path = groups.Folder(g) / file;
            std::string name = file.substr(0, file.size() - 4);
            if (auto error = FoodNameError(name)) {
                problems.push_back(where(path) + *error);
                continue;
            }
            if (!std::filesystem::is_regular_file(groups.CompositionPath({g, name})))
                problems.push_back(where(path) + "no composition file " + name + ".txt");
            std::string problem = icoProblem(foundation::ReadFileBytes(path).value_or(""));
            if (!problem.empty())
                problems.push_back(where(path) + problem);
        }
    }
    return problems;
}

// Checks each food's composition file as bytes and as a parsed line. Every problem of a file is
// listed, except that an empty first line ends the checks of that file.
Problems compositionProblems(const FoodGroups& groups)
{
    Problems problems;
    for (int g = 0; g < kShippedGroups; ++g) {
        for (const auto& name : groups.FoodNames(g)) {
            std::filesystem::path file = groups.CompositionPath({g, name});
            auto bytes = foundation::ReadFileBytes(file);
            if (!bytes)
                continue; // an iconProblems finding
            auto problem = [&](const std::string& text) { problems.push_back(where(file) + text); };
            // One CR LF anywhere in the file is enough; a file with only LF line ends is reported.
            if (bytes->find("\r\n") == std::string::npos)
                problem("lines do not end in CR LF");
            // Relies on bytes that are not CP932 converting to U+FFFD, as the lf.txt case in the
            // check test shows.
            if (foundation::Cp932ToUtf8(*bytes).find("\uFFFD") != std::string::npos)
                problem("not valid CP932");
            CompositionLine line = ReadCompositionFile(file, g);
            if (!line.present) {
                problem("empty first line");
                continue;
            }
            if (line.fieldCount < kCompositionFieldCount)
                problem("fewer than 20 fields");
            // Field 2 must equal the group of the folder; wrong.txt in the check test says 3
            // inside folder 4.
            if (line.Number(kFieldGroup) != g)
                problem("field 2 (群番) is not the group number " + std::to_string(g));
            for (size_t i = 0; i < kNutrientCount; ++i)
                if (line.values[i] < 0)
                    problem("field " + std::to_string(i + kFirstNutrientField) + " is negative");
            // The energy limit applies only to standard groups, and the weight rule only to dish
            // groups.
            if (IsStandardGroup(g) && line.values[kEnergy] > 900)
                problem("more than 900 kcal per 100 g");
            if (IsDishGroup(g) && line.Number(kFieldPortion) <= 0)
                problem("a dish needs its weight (分量)");
        }
    }
    return problems;
}

// Reads every dish in the dish groups up to 17. Each ingredient must name a standard group and
// have a composition file of that name in it. A group outside the standard ones is reported
// without looking for a file.
Problems ingredientProblems(const FoodGroups& groups)
{
    Problems problems;
    for (int g = kFirstDishGroup; g < kShippedGroups; ++g) {
        for (const auto& dish : groups.FoodNames(g)) {
            std::filesystem::path file = groups.CompositionPath({g, dish});
            auto lines = foundation::ReadTextLines(file);
            if (!lines)
                continue; // an iconProblems finding
            for (const auto& ingredient : ingredientsOf(*lines)) {
                std::string at =
                    where(file) + "line " + std::to_string(ingredient.line) + " 「" + ingredient.name + "」";
                if (!IsStandardGroup(ingredient.group))
                    problems.push_back(at + " names group " + std::to_string(ingredient.group));
                else if (!std::filesystem::is_regular_file(groups.CompositionPath({ingredient.group, ingredient.name})))
                    problems.push_back(at + " is not a food of group " + std::to_string(ingredient.group) + " (" +
                                       std::string(GroupCaption(ingredient.group)) + ")");
            }
        }
    }
    return problems;
}

// Joins the problems one per line for the failure message.
std::string listed(const Problems& problems)
{
    std::string text;
    for (const auto& p : problems)
        text += p + "\n";
    return text;
}

// Smallest icon that icoProblem accepts. The check test uses it for icons that must pass and
// alters a copy for one that must not.
std::string ico32()
{
    return std::string("\0\0\1\0\1\0\x20\x20\0\0\1\0\x20\0\4\0\0\0\x16\0\0\0abcd", 26);
}

} // namespace

TEST(ShippedCatalogue, EveryGroupFolderIsThere)
{
    REQUIRE_SHIPPED_CATALOGUE();
    Problems problems = groupFolderProblems(FoodGroups(shippedIconRoot()));
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

TEST(ShippedCatalogue, EveryIconIsAUsableFoodWithItsCompositionFile)
{
    REQUIRE_SHIPPED_CATALOGUE();
    FoodGroups groups(shippedIconRoot());
    Problems problems = iconProblems(groups);
    EXPECT_TRUE(problems.empty()) << listed(problems);
    // The checks above also pass on an empty catalogue, so this test additionally requires at
    // least one food.
    int foods = 0;
    for (int g = 0; g < kShippedGroups; ++g)
        foods += static_cast<int>(groups.FoodNames(g).size());
    EXPECT_GT(foods, 0) << "the shipped catalogue holds no food";
}

TEST(ShippedCatalogue, EveryCompositionLineReadsWithSaneValues)
{
    REQUIRE_SHIPPED_CATALOGUE();
    Problems problems = compositionProblems(FoodGroups(shippedIconRoot()));
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

TEST(ShippedCatalogue, EveryDishIngredientExistsInItsGroup)
{
    REQUIRE_SHIPPED_CATALOGUE();
    Problems problems = ingredientProblems(FoodGroups(shippedIconRoot()));
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

// The checks above find what they are meant to find.
TEST(CatalogueChecks, ReportEachKindOfProblem)
{
    // Builds a small catalogue in a temporary folder in which each file sets off one kind of
    // problem. Each check's whole list is compared, so a check that finds too much fails as well
    // as one that finds too little.
    testsupport::TempFolder tmp;
    FoodGroups groups(tmp / "Ico");
    // Group 7 gets no folder; it is the one expected missing folder.
    for (int g = 0; g < kShippedGroups; ++g)
        if (g != 7)
            std::filesystem::create_directories(groups.Folder(g));
    auto put = [&](int g, const std::string& file, const std::string& bytes) {
        EXPECT_TRUE(foundation::WriteFileAtomically(groups.Folder(g) / file, bytes));
    };
    // A CP932 composition line of 20 fields, each followed by ",".
    auto composition = [](std::vector<std::string> fields) {
        fields.resize(kCompositionFieldCount);
        std::string line;
        for (const auto& f : fields)
            line += f + ",";
        return foundation::Utf8ToCp932(line) + "\r\n";
    };
    auto line = [](const std::string& utf8) { return foundation::Utf8ToCp932(utf8) + "\r\n"; };

    // さば is a complete food. ぶり has an icon but no composition file, so iconProblems reports it,
    // and it is also a missing ingredient of 定食.
    put(3, "さば.ico", ico32());
    put(3, "さば.txt", composition({"さば", "100", "3", "202", "20.6"}));
    put(3, "ぶり.ico", ico32());
    // Not an ICO file at all, so it fails the header check.
    put(3, "BAD.ico", "GIF89a");
    put(3, "BAD.txt", composition({"BAD", "100", "3", "1"}));
    std::string small = ico32();
    // Bytes 6 and 7 are the width and height of the first directory entry, which icoProblem reads
    // at entry 6; setting them to 16 leaves no 32 x 32 image.
    small[6] = small[7] = 16;
    put(3, "small.ico", small);
    put(3, "small.txt", composition({"small", "100", "3", "1"}));
    // FoodNameError refuses a comma in the name, so no further check of this icon runs.
    put(6, "a,b.ico", ico32());
    put(4, "wrong.ico", ico32());
    // wrong.txt says group 3 inside folder 4, has 950 kcal and has a negative field 4, so one file
    // gives three problems.
    put(4, "wrong.txt", composition({"wrong", "100", "3", "950", "-1"}));
    put(4, "short.ico", ico32());
    // Only five fields, fewer than the 20 required.
    put(4, "short.txt", line("short,100,4,100,"));
    put(5, "lf.ico", ico32());
    // LF line ends and a byte that is not valid CP932.
    put(5, "lf.txt", "lf\xFF,100,5,1,,,,,,,,,,,,,,,,,\n");
    put(13, "定食.ico", ico32());
    put(13, "定食.txt",
        composition({"定食", "300", " 13 ", "500"}) + line("さば,100, 3 ") + line(",,,") + line("ぶり,80, 3 ") +
            line("カレー,200, 14 ") + line("[Recipi]"));
    put(14, "無.ico", ico32());
    // A dish whose weight field is empty.
    put(14, "無.txt", composition({"無", "", "14"}));

    auto at = [&](int g, const std::string& file) { return where(groups.Folder(g) / file); };
    EXPECT_EQ(groupFolderProblems(groups), Problems{where(groups.Folder(7)) + "missing group folder"});
    // Icons are reported group by group and, within a group, in byte order of their names, so BAD
    // and small come before ぶり. さば and the other icons built from ico32 report nothing.
    EXPECT_EQ(iconProblems(groups), (Problems{
                                        at(3, "BAD.ico") + "no ICO header 00 00 01 00",
                                        at(3, "small.ico") + "no 32x32 image",
                                        at(3, "ぶり.ico") + "no composition file ぶり.txt",
                                        at(6, "a,b.ico") + "食品名に「,」は使えません。",
                                    }));
    EXPECT_EQ(compositionProblems(groups), (Problems{
                                               at(4, "short.txt") + "fewer than 20 fields",
                                               at(4, "wrong.txt") + "field 2 (群番) is not the group number 4",
                                               at(4, "wrong.txt") + "field 4 is negative",
                                               at(4, "wrong.txt") + "more than 900 kcal per 100 g",
                                               at(5, "lf.txt") + "lines do not end in CR LF",
                                               at(5, "lf.txt") + "not valid CP932",
                                               at(14, "無.txt") + "a dish needs its weight (分量)",
                                           }));
    EXPECT_EQ(ingredientProblems(groups),
              (Problems{
                  at(13, "定食.txt") + "line 4 「ぶり」 is not a food of group 3 (魚介)",
                  at(13, "定食.txt") + "line 5 「カレー」 names group 14",
                  // The link check reads a section line among the first 18 as an
                  // ingredient, so shipped dishes must not have one there.
                  at(13, "定食.txt") + "line 6 「[Recipi]」 is not a food of group 0 (たまご)",
              }));
}
