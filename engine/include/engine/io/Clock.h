// The clock: wall time as seconds + microseconds (what gettimeofday gives) and a monotonic count of
// seconds for measuring intervals. Code asks Clock::current(); tests install a FakeClock (engine/testing).
#pragma once

#include <cstdint>

namespace engine {

struct WallTime {
    int64_t seconds = 0;
    int64_t microseconds = 0;  // 0 to 999999

    bool operator==(const WallTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;

    virtual WallTime wallTime() const = 0;
    // Seconds since an arbitrary fixed point; never goes back.
    virtual double monotonicSeconds() const = 0;

    // The installed clock, or the system clock when none is.
    static const Clock& current();
    // Borrows `clock` (nullptr = the system clock) and answers the one it replaces.
    static const Clock* install(const Clock* clock);
};

}  // namespace engine
