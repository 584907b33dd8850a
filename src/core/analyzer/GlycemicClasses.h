#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UserInterface.h"

namespace analyzer {

// How fast a food's carbohydrate raises the blood sugar, by four classes:
// 0 fast, 1 very fast, 2 ordinary, 3 slow. The lists come from
// "Glycemic.txt" in the program folder (CP932): its first four lines that are
// neither empty nor begin with ";" list the foods of classes 0 to 3 in
// katakana; later lines are ignored.
constexpr int kGlycemicClassCount = 4;

class GlycemicClasses final {
public:
    GlycemicClasses() = default;
    // Takes the class lines from the lines of a list file (UTF-8).
    explicit GlycemicClasses(const std::vector<std::string>& fileLines);

    // The first class whose line contains the name converted to full-width
    // katakana (a plain text search); else the default of the food group. An
    // empty name always takes the group default.
    int ClassOf(std::string_view foodName, int group) const;

    // The class lines 0 to 3; a line the file does not have is empty.
    const std::array<std::string, kGlycemicClassCount>& Lines() const { return m_lines; }

private:
    std::array<std::string, kGlycemicClassCount> m_lines;
};

// The class of a food whose name is in no list: 0 for 芋類, 穀類, おやつ and
// every dish group (13 and above); 2 for たまご, 魚介, 肉類, 果物, 調味料, 飲料;
// 3 for 牛乳, 乳製品, 豆製品, 野菜. A negative group counts as 2.
int DefaultGlycemicClass(int group);

// The curve of a class: how strongly (gain factor) and how fast (minutes to
// the peak) its carbohydrate raises the blood sugar.
struct GlycemicCurve {
    double Gain = 1;
    double PeakMinutes = 120;
};
GlycemicCurve CurveOfClass(int glycemicClass);

// Reads "Glycemic.txt" of the program folder (found without regard to case).
// When it cannot be read, shows the message "<path>が見付かりません。" and
// gives empty lists, so every food takes its group default.
GlycemicClasses LoadGlycemicClasses(const std::filesystem::path& programFolder, foundation::Dialogs& dialogs);

// The same as ClassOf.
inline int GlycemicClass(const GlycemicClasses& classes, std::string_view foodName, int group)
{
    return classes.ClassOf(foodName, group);
}

}  // namespace analyzer
