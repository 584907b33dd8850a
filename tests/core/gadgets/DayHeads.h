#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "foundation/Cp932.h"
#include "meals/DayRecordFile.h"

namespace testsupport {

// Writes a day record file whose head line has the given fields (all others
// empty) and an empty meal section.
inline bool WriteDayHead(const std::filesystem::path& dataFolder, foundation::OleDate day,
                         const std::map<int, std::string>& fields)
{
    std::vector<std::string> f(meals::kHeadFieldCount);
    for (const auto& [i, v] : fields) f[static_cast<size_t>(i)] = v;
    std::string head;
    for (size_t i = 0; i < f.size(); ++i) head += (i ? "," : "") + f[i];
    return foundation::WriteTextLines(dataFolder / meals::DayFileName(day), {head, "[Meal]"});
}

}  // namespace testsupport
