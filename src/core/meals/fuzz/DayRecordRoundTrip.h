#pragma once

#include <string>
#include <string_view>

#include "meals/DayRecord.h"

namespace meals {

// Whether `read` holds what writing `written` put into the file: the same
// texts, slots, whole minutes and meal boxes; the timeline without the points
// before the wake-up minute; every number within the precision of the form it
// is written in (half a unit of its last decimal, 1 for the floored slot
// energy, one part in a million for the 7 digits of a single). `written` is
// the record after writing, so its totals are the recomputed ones. Returns an
// empty text when they agree, else the first difference.
std::string DayRecordDifference(const DayRecord& written, const DayRecord& read);

// Reads the bytes as a day file, writes what was read and reads it again,
// then writes and reads that once more. Returns an empty text when each read
// agrees with the record it was written from (DayRecordDifference) and a third
// write gives the same bytes as the second, else what differed. Never throws
// or crashes on any input.
std::string CheckDayRecordRoundTrip(std::string_view bytes);

}  // namespace meals
