// The frame profile's counters and the thread CPU clock they read.
#include "engine/base/FrameProfile.h"

#include <ctime>

namespace engine {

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
    // Only the outermost piece of a kind counts: nested ones are inside its time already.
    if (profile.open_[FrameProfile::index(kind)]++ > 0) return;
    counting_ = true;
    start_ = profile.now();
}

ScopedFrameWork::~ScopedFrameWork()
{
    if (!entered_) return;
    FrameProfile& profile = *FrameProfile::getInstance();
    const std::size_t i = FrameProfile::index(kind_);
    --profile.open_[i];
    if (!counting_) return;
    profile.seconds_[i] += profile.now() - start_;
    profile.counts_[i] += pieces_;
}

}  // namespace engine
