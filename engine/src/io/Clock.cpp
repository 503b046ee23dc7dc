// The system clock (gettimeofday for wall time, CLOCK_MONOTONIC for intervals), the install point
// for other clocks, and the fake that tests use.
#include "engine/io/Clock.h"

#include <sys/time.h>

#include <cmath>
#include <ctime>

#include "engine/io/FakeClock.h"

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

FakeClock::FakeClock(WallTime start, double monotonicStart)
    : wall_(start), monotonic_(monotonicStart), previous_(Clock::install(this))
{
}

FakeClock::~FakeClock()
{
    Clock::install(previous_);
}

void FakeClock::advance(double seconds)
{
    monotonic_ += seconds;
    int64_t micros = wall_.microseconds + static_cast<int64_t>(std::llround(seconds * 1e6));
    wall_.seconds += micros / 1'000'000;
    wall_.microseconds = micros % 1'000'000;
    // Division truncates toward zero, so a step back can leave a negative remainder. From 5 s and
    // 200000 µs, advance(-0.5) gives -300000, which becomes 700000 with one second borrowed: 4.7
    // s.
    if (wall_.microseconds < 0) {
        wall_.microseconds += 1'000'000;
        wall_.seconds -= 1;
    }
}

}  // namespace engine
