// The system clock (gettimeofday for wall time, CLOCK_MONOTONIC for intervals) and the install
// point for other clocks.
#include "engine/io/Clock.h"

#include <sys/time.h>

#include <ctime>

namespace engine {

namespace {

// Provides wall time and interval time through a clock that can be swapped. Clock::current()
// returns the installed clock, or the system one when none is installed. A FakeClock installs
// itself when built and puts its predecessor back when destroyed, so nested fakes must be
// destroyed in reverse order.
class SystemClock : public Clock {
public:
    WallTime wallTime() const override
    {
        timeval now{};
        ::gettimeofday(&now, nullptr);
        return {static_cast<int64_t>(now.tv_sec), static_cast<int64_t>(now.tv_usec)};
    }

    double monotonicSeconds() const override
    {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
};

const SystemClock kSystemClock;
const Clock* installedClock = nullptr;

}  // namespace

const Clock& Clock::current()
{
    return installedClock ? *installedClock : kSystemClock;
}

// The clock is not owned and must outlive its installation; null brings back the system clock.
const Clock* Clock::install(const Clock* clock)
{
    const Clock* previous = installedClock;
    installedClock = clock;
    return previous;
}

}  // namespace engine
