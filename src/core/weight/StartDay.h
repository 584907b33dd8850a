#pragma once

#include <filesystem>

#include "foundation/OleDate.h"
#include "foundation/Settings.h"

namespace weight {

// The weight graph's first day. "Wstart" holds it as date text; when its
// leading number is 0 (empty), the day of the earliest day record file is
// taken and written back to "Wstart". A "Wstart" that is no valid date leaves
// `previous` (the start day the caller had) unchanged. Without any record
// file and no setting, `previous` is returned and nothing is written.
foundation::OleDate WeightGraphStartDay(const foundation::Settings& settings, const std::filesystem::path& dataFolder,
                                        foundation::OleDate previous = 0);

// Reset to defaults: a start day before the first day of the current year
// becomes that first day (stored as "Wstart"); a later one stays.
void ClampStartDayToThisYear(const foundation::Settings& settings, const std::filesystem::path& dataFolder,
                             foundation::OleDate today);

}  // namespace weight
