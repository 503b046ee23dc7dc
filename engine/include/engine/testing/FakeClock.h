// A clock that tests set and advance by hand. While one is alive it is the current clock; on
// destruction the clock it replaced comes back, so fakes nest.
#pragma once

#include "engine/io/Clock.h"

namespace engine {

class FakeClock : public Clock {
public:
    explicit FakeClock(WallTime start = {1'400'000'000, 0}, double monotonicStart = 1000.0);
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    WallTime wallTime() const override { return wall_; }
    double monotonicSeconds() const override { return monotonic_; }

    void setWallTime(WallTime time) { wall_ = time; }
    // Moves both clocks forward by `seconds` (rounded to whole microseconds for the wall clock).
    void advance(double seconds);

private:
    WallTime wall_;
    double monotonic_;
    const Clock* previous_;
};

}  // namespace engine
