// The fake clock: installed for its lifetime, advanced by hand.
#include "engine/testing/FakeClock.h"

#include <cmath>

namespace engine {

// Swaps itself in as the installed clock and the previous one back, so nested fakes must end in
// reverse order; advance moves both readings together.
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
    // Going back 0.25 s from 0 microseconds leaves -250000, which becomes 750000 with one second
    // borrowed.
    if (wall_.microseconds < 0) {
        wall_.microseconds += 1'000'000;
        wall_.seconds -= 1;
    }
}

}  // namespace engine
