// The clock: the system clock agrees with the C library and never runs backwards, and a fake
// clock takes over while it lives, carrying microseconds into seconds both ways.
#include "engine/io/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/testing/FakeClock.h"

using engine::Clock;
using engine::FakeClock;
using engine::WallTime;

namespace {

// Checks the system clock against the C library, then puts fake clocks in its place and checks the
// time they report through the same Clock::current() call. A fake takes over when constructed and
// hands back to the clock before it when destroyed, so fakes have to be nested by scope.
TEST(Clock, SystemClockGivesTodayAndMonotonicTime)
{
    WallTime now = Clock::current().wallTime();
    EXPECT_NEAR(static_cast<double>(now.seconds), static_cast<double>(std::time(nullptr)), 2.0);
    EXPECT_GE(now.microseconds, 0);
    EXPECT_LT(now.microseconds, 1'000'000);

    double before = Clock::current().monotonicSeconds();
    double after = Clock::current().monotonicSeconds();
    EXPECT_GE(after, before);
}

TEST(Clock, FakeClockTakesOverWhileItLives)
{
    WallTime real = Clock::current().wallTime();
    {
        FakeClock outer({100, 0}, 5.0);
        EXPECT_EQ(Clock::current().wallTime(), (WallTime{100, 0}));
        {
            FakeClock inner({200, 0});
            EXPECT_EQ(Clock::current().wallTime(), (WallTime{200, 0}));
        }
        EXPECT_EQ(Clock::current().wallTime(), (WallTime{100, 0}));
        outer.advance(1.5);
        EXPECT_DOUBLE_EQ(Clock::current().monotonicSeconds(), 6.5);
    }
    // With both fakes gone the real time answers again; the fake's 100 seconds would fail this
    // comparison.
    EXPECT_GE(Clock::current().wallTime().seconds, real.seconds);
}

TEST(Clock, FakeAdvanceCarriesMicroseconds)
{
    struct Case {
        WallTime start;
        double seconds;
        WallTime expected;
    };
    // Microseconds stay within 0 to 999,999 in both directions. Going forward, 999,900 + 200 =
    // 1,000,100 becomes one second and 100; going back, 100 - 200 = -100 borrows a second and
    // becomes 999,900.
    const Case cases[] = {
        {{10, 999'900}, 0.0002, {11, 100}},
        {{10, 500'000}, 2.75, {13, 250'000}},
        {{10, 100}, -0.0002, {9, 999'900}},
        {{10, 0}, -3.5, {6, 500'000}},
        {{10, 0}, 0.0, {10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        FakeClock clock(c.start);
        clock.advance(c.seconds);
        EXPECT_EQ(Clock::current().wallTime(), c.expected);
    }
}

}  // namespace
