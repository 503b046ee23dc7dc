// The scheduler's frame: updates by priority, then timers in order of scheduling. Entries removed
// while a frame runs are only marked; they are erased once no callback is on the stack.
#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/base/RefPtr.h"

namespace engine {

namespace {

// Frame times are sums of floats; a due time missed by rounding alone still counts as reached.
constexpr float kTimeEpsilon = 1e-5f;

}  // namespace

Scheduler* Scheduler::create()
{
    return createAutoreleased<Scheduler>();
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const
{
    for (const auto& timer : timers_) {
        if (!timer->removed && timer->target == target && timer->key == key) return timer.get();
    }
    return nullptr;
}

Scheduler::Update* Scheduler::findUpdate(const void* target) const
{
    for (const auto& update : updates_) {
        if (!update->removed && update->target == target) return update.get();
    }
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, float intervalSeconds, unsigned repeat,
                         float delaySeconds, bool paused, const std::string& key, Ref* keepAlive)
{
    // A replaced timer is marked and re-added at the end, so a callback that re-schedules its own
    // key keeps running safely and the new timer starts from zero.
    if (Timer* old = findTimer(key, target)) {
        old->removed = true;
        needsCompaction_ = true;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->keepAlive = keepAlive;
    timer->key = key;
    timer->interval = std::max(0.0f, intervalSeconds);
    timer->delay = std::max(0.0f, delaySeconds);
    timer->delayed = delaySeconds > 0.0f;
    timer->repeat = repeat;
    timer->paused = paused;
    timers_.push_back(std::move(timer));
    compact();
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    if (Timer* timer = findTimer(key, target)) {
        timer->removed = true;
        needsCompaction_ = true;
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused, Ref* keepAlive)
{
    unscheduleUpdate(target);
    auto update = std::make_unique<Update>();
    update->callback = std::move(callback);
    update->target = target;
    update->keepAlive = keepAlive;
    update->priority = priority;
    update->paused = paused;
    // Stable position: after every entry of a lower or equal priority.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const std::unique_ptr<Update>& u) { return p < u->priority; });
    if (updating_ > 0) {
        // Inserting would shift the entries the running loop indexes; append and let the loop's
        // end re-sort. The new update first runs next frame either way.
        updates_.push_back(std::move(update));
        needsCompaction_ = true;
    } else {
        updates_.insert(at, std::move(update));
    }
}

void Scheduler::unscheduleUpdate(const void* target)
{
    if (Update* update = findUpdate(target)) {
        update->removed = true;
        needsCompaction_ = true;
        compact();
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const
{
    return findUpdate(target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    // Every node calls this when it dies: only pay for compaction when something matched.
    bool found = false;
    for (auto& update : updates_) {
        if (update->target == target && !update->removed) found = update->removed = true;
    }
    for (auto& timer : timers_) {
        if (timer->target == target && !timer->removed) found = timer->removed = true;
    }
    if (!found) return;
    needsCompaction_ = true;
    compact();
}

void Scheduler::unscheduleAll()
{
    for (auto& update : updates_) update->removed = true;
    for (auto& timer : timers_) timer->removed = true;
    needsCompaction_ = true;
    compact();
}

void Scheduler::pauseTarget(const void* target)
{
    for (auto& update : updates_) {
        if (update->target == target) update->paused = true;
    }
    for (auto& timer : timers_) {
        if (timer->target == target) timer->paused = true;
    }
}

void Scheduler::resumeTarget(const void* target)
{
    for (auto& update : updates_) {
        if (update->target == target) update->paused = false;
    }
    for (auto& timer : timers_) {
        if (timer->target == target) timer->paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const
{
    for (const auto& update : updates_) {
        if (!update->removed && update->target == target) return update->paused;
    }
    for (const auto& timer : timers_) {
        if (!timer->removed && timer->target == target) return timer->paused;
    }
    return false;
}

void Scheduler::fire(const Callback& callback, Ref* keepAlive, float deltaSeconds)
{
    RefPtr<Ref> hold(keepAlive);
    callback(deltaSeconds);
}

void Scheduler::update(float deltaSeconds)
{
    ++updating_;
    // Only entries present when the frame starts run in it.
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        Update* update = updates_[i].get();
        if (update->removed || update->paused) continue;
        fire(update->callback, update->keepAlive, deltaSeconds);
    }

    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* timer = timers_[i].get();
        if (timer->removed || timer->paused) continue;
        timer->elapsed += deltaSeconds;
        float due = timer->delayed ? timer->delay : timer->interval;
        if (timer->elapsed + kTimeEpsilon < due) continue;

        float sinceLast = timer->elapsed;
        // Keep the overshoot, but less than one interval: one call per frame at most (an interval
        // below the rounding slack carries nothing).
        float carry = timer->elapsed - due;
        const float maxCarry = std::max(0.0f, timer->interval - kTimeEpsilon);
        timer->elapsed = std::clamp(carry, 0.0f, maxCarry);
        timer->delayed = false;
        bool last = timer->repeat == 0;
        if (!last && timer->repeat != REPEAT_FOREVER) --timer->repeat;
        if (last) {
            timer->removed = true;
            needsCompaction_ = true;
        }
        fire(timer->callback, timer->keepAlive, sinceLast);
    }
    --updating_;
    compact();
}

void Scheduler::compact()
{
    if (updating_ > 0 || !needsCompaction_) return;
    needsCompaction_ = false;
    std::erase_if(updates_, [](const std::unique_ptr<Update>& u) { return u->removed; });
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->removed; });
    std::stable_sort(
        updates_.begin(), updates_.end(),
        [](const std::unique_ptr<Update>& a, const std::unique_ptr<Update>& b) { return a->priority < b->priority; });
}

}  // namespace engine
