#pragma once

#include <cstdint>

#include "foundation/OleDate.h"

namespace foundation {

// The program's one source of "now". Windows and logic take it as a parameter
// so that tests can set the time.
class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time.
    virtual OleDate Now() const = 0;
    // A monotonic millisecond count for measuring durations.
    virtual std::int64_t Milliseconds() const = 0;

    OleDate Today() const { return DayOf(Now()); }
};

// The machine's local time.
class SystemClock final : public Clock {
public:
    OleDate Now() const override;
    std::int64_t Milliseconds() const override;
};

// A clock that stands still until it is told otherwise.
class ManualClock final : public Clock {
public:
    explicit ManualClock(OleDate now = 0) : m_now(now) {}
    OleDate Now() const override { return m_now; }
    std::int64_t Milliseconds() const override { return m_ms; }
    void Set(OleDate now) { m_now = now; }
    void Advance(std::int64_t ms)
    {
        m_ms += ms;
        m_now += static_cast<double>(ms) / 86400000.0;
    }

private:
    OleDate m_now;
    std::int64_t m_ms = 0;
};

}  // namespace foundation
