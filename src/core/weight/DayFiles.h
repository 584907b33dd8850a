#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/OleDate.h"

namespace weight {

// One day record file of the data folder.
struct DayFile {
    foundation::OleDate Day = 0;  // from the name's first eight characters, yyyymmdd
    std::filesystem::path Path;
};

// The day a file name's first eight characters give as yyyymmdd; nullopt when
// they are no valid calendar day.
std::optional<foundation::OleDate> DayOfFileName(std::string_view name);

// The day record files of the data folder in name order (names compared in
// lower case, which for "yyyymmdd.txt" is day order): regular files whose
// names end in ".txt" without regard to case and whose first eight
// characters form a day. Other names are passed over. A missing or
// unreadable folder gives no files.
std::vector<DayFile> ListDayFiles(const std::filesystem::path& dataFolder);

// The first line of a text file (CP932 on disk, returned as UTF-8), up to the
// first CR or LF; only as much of the file is read as that line needs. Empty
// for an empty file; nullopt when the file cannot be opened or read.
std::optional<std::string> ReadFirstLine(const std::filesystem::path& file);

}  // namespace weight
