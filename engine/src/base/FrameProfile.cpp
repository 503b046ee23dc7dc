// The frame profile's counters and the thread CPU clock they read.
#include "engine/base/FrameProfile.h"

#include <ctime>

namespace engine {

// Charges thread CPU time to kinds of work through nested scopes. A counting scope stops the clock
// of the one around it and restarts it on the way out, so no stretch of time is counted under two
// kinds.
FrameProfile* FrameProfile::getInstance()
{
    static FrameProfile profile;
    return &profile;
}

double FrameProfile::now() const
{
    if (clock_) return clock_();
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

ScopedFrameWork::ScopedFrameWork(FrameWork kind, std::uint64_t pieces) : kind_(kind), pieces_(pieces)
{
    FrameProfile& profile = *FrameProfile::getInstance();
    if (!profile.enabled_) return;
    entered_ = true;
    // Inside a piece of its own kind, the outer piece goes on counting.
    if (profile.open_[FrameProfile::index(kind)]++ > 0) return;
    counting_ = true;
    start_ = profile.now();
    outer_ = profile.innermost_;
    // Banks the outer piece's time so far. With the outer piece from 0 to 9 and this one from 2 to
    // 5, this kind gets 3 and the outer 2 + 4 = 6.
    if (outer_) profile.seconds_[FrameProfile::index(outer_->kind_)] += start_ - outer_->start_;
    profile.innermost_ = this;
}

ScopedFrameWork::~ScopedFrameWork()
{
    if (!entered_) return;
    FrameProfile& profile = *FrameProfile::getInstance();
    const std::size_t i = FrameProfile::index(kind_);
    --profile.open_[i];
    if (!counting_) return;
    const double end = profile.now();
    profile.seconds_[i] += end - start_;
    profile.counts_[i] += pieces_;
    profile.innermost_ = outer_;
    if (outer_) outer_->start_ = end;
}

}  // namespace engine
