/*
 * Gives SystemClock the local wall-clock time as an OleDate through DateFromCivil, and a
 * steady_clock count for durations that changes to the system time do not move.
 */
#include "foundation/Clock.h"

#include <chrono>
#include <ctime>

namespace foundation {

OleDate SystemClock::Now() const
{
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    return DateFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec});
}

std::int64_t SystemClock::Milliseconds() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace foundation
