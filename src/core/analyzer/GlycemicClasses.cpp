/*
 * Matches a food name against four class lines and returns the class index, falling back to a
 * default by food group; it also gives each class's gain and minutes to peak. The constructor
 * keeps the first four usable lines of a list file. ClassOf searches those lines.
 * LoadGlycemicClasses reads the file and builds the object, or returns empty lines when the file
 * cannot be read.
 */
#include "analyzer/GlycemicClasses.h"

#include "foundation/Cp932.h"
#include "foundation/Kana.h"
#include "foundation/Paths.h"

namespace analyzer {

GlycemicClasses::GlycemicClasses(const std::vector<std::string>& fileLines)
{
    std::size_t next = 0;
    for (const std::string& line : fileLines) {
        // Once all four slots are filled, the remaining lines are not read.
        if (next == m_lines.size()) break;
        // Blank and ";" lines use no slot, so a comment between two classes does not shift the
        // classes after it.
        if (line.empty() || line.front() == ';') continue;
        m_lines[next++] = line;
    }
}

int GlycemicClasses::ClassOf(std::string_view foodName, int group) const
{
    if (!foodName.empty()) {
        // Matching is done on the full-width katakana form, so the list lines must be written that
        // way to match.
        const std::string katakana = foundation::ToFullWidthKatakana(foodName);
        for (int c = 0; c < kGlycemicClassCount; ++c)
            if (m_lines[static_cast<std::size_t>(c)].find(katakana) != std::string::npos) return c;
    }
    return DefaultGlycemicClass(group);
}

int DefaultGlycemicClass(int group)
{
    switch (group) {
    case 7:   // 芋類
    case 9:   // 穀類
    case 11:  // おやつ
        return 0;
    case 1:  // 牛乳
    case 2:  // 乳製品
    case 5:  // 豆製品
    case 6:  // 野菜
        return 3;
    default:
        // Group 13 and above (dishes) falls to 0; every other group not listed, negative ones
        // included, falls to 2.
        return group >= 13 ? 0 : 2;
    }
}

GlycemicCurve CurveOfClass(int glycemicClass)
{
    switch (glycemicClass) {
    case 0:
        return {3, 40};
    case 1:
        return {6, 20};
    case 2:
        return {1.5, 80};
    default:
        return {1, 120};
    }
}

GlycemicClasses LoadGlycemicClasses(const std::filesystem::path& programFolder, foundation::Dialogs& dialogs)
{
    const std::filesystem::path file = foundation::ResolveNoCase(programFolder, "Glycemic.txt");
    const auto lines = foundation::ReadTextLines(file);
    if (!lines) {
        dialogs.Message(file.string() + "が見付かりません。");
        // A default object has four empty lines, which no converted name is found in, so ClassOf
        // always returns the group default.
        return {};
    }
    return GlycemicClasses(*lines);
}

}  // namespace analyzer
