// The scheduler's frame: updates by priority, then timers in order of scheduling. Entries removed
// while a frame runs are only marked; they are erased once no callback is on the stack. A map from
// target to its entries answers the per-node calls (pause, resume, unschedule all) without a scan.
#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/base/FrameTime.h"
#include "engine/base/RefPtr.h"

namespace engine {

Scheduler* Scheduler::create()
{
    return createAutoreleased<Scheduler>();
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const
{
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (Timer* timer : it->second.timers) {
        if (timer->key == key) return timer;
    }
    return nullptr;
}

Scheduler::Update* Scheduler::findUpdate(const void* target) const
{
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second.update;
}

void Scheduler::markRemoved(Update* update)
{
    update->removed = true;
    ++removedEntries_;
    auto it = byTarget_.find(update->target);
    if (it != byTarget_.end() && it->second.update == update) it->second.update = nullptr;
}

void Scheduler::markRemoved(Timer* timer)
{
    timer->removed = true;
    ++removedEntries_;
    auto it = byTarget_.find(timer->target);
    if (it != byTarget_.end()) std::erase(it->second.timers, timer);
}

void Scheduler::forgetIfEmpty(const void* target)
{
    auto it = byTarget_.find(target);
    if (it != byTarget_.end() && !it->second.update && it->second.timers.empty()) byTarget_.erase(it);
}

void Scheduler::schedule(Callback callback, const void* target, float intervalSeconds, unsigned repeat,
                         float delaySeconds, bool paused, const std::string& key, Ref* keepAlive)
{
    // A replaced timer is marked and re-added at the end, so a callback that re-schedules its own
    // key keeps running safely and the new timer starts from zero.
    if (Timer* old = findTimer(key, target)) markRemoved(old);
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
    byTarget_[target].timers.push_back(timer.get());
    timers_.push_back(std::move(timer));
    compactIfWorthIt();
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    if (Timer* timer = findTimer(key, target)) {
        markRemoved(timer);
        forgetIfEmpty(target);
        compactIfWorthIt();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused, Ref* keepAlive)
{
    if (Update* old = findUpdate(target)) markRemoved(old);
    auto update = std::make_unique<Update>();
    update->callback = std::move(callback);
    update->target = target;
    update->keepAlive = keepAlive;
    update->priority = priority;
    update->paused = paused;
    byTarget_[target].update = update.get();
    if (updating_ > 0) {
        // Inserting would shift the entries the running loop indexes; append and let the loop's
        // end re-sort. The new update first runs next frame either way.
        updates_.push_back(std::move(update));
        updatesUnsorted_ = true;
    } else {
        // Stable position: after every entry of a lower or equal priority.
        auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                   [](int p, const std::unique_ptr<Update>& u) { return p < u->priority; });
        updates_.insert(at, std::move(update));
    }
    compactIfWorthIt();
}

void Scheduler::unscheduleUpdate(const void* target)
{
    if (Update* update = findUpdate(target)) {
        markRemoved(update);
        forgetIfEmpty(target);
        compactIfWorthIt();
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const
{
    return findUpdate(target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    // Every node calls this when it dies: only a look-up when it has nothing scheduled.
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    TargetEntries entries = std::move(it->second);
    byTarget_.erase(it);
    if (entries.update) {
        entries.update->removed = true;
        ++removedEntries_;
    }
    for (Timer* timer : entries.timers) {
        timer->removed = true;
        ++removedEntries_;
    }
    compactIfWorthIt();
}

void Scheduler::unscheduleAll()
{
    for (auto& update : updates_) update->removed = true;
    for (auto& timer : timers_) timer->removed = true;
    byTarget_.clear();
    removedEntries_ = updates_.size() + timers_.size();
    compactIfWorthIt();
}

void Scheduler::pauseTarget(const void* target)
{
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    if (it->second.update) it->second.update->paused = true;
    for (Timer* timer : it->second.timers) timer->paused = true;
}

void Scheduler::resumeTarget(const void* target)
{
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    if (it->second.update) it->second.update->paused = false;
    for (Timer* timer : it->second.timers) timer->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const
{
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return false;
    if (it->second.update) return it->second.update->paused;
    return !it->second.timers.empty() && it->second.timers.front()->paused;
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
        if (timer->elapsed + kFrameTimeTolerance < due) continue;

        float sinceLast = timer->elapsed;
        // Keep the overshoot, but less than one interval: one call per frame at most (an interval
        // below the rounding slack carries nothing).
        float carry = timer->elapsed - due;
        const float maxCarry = std::max(0.0f, timer->interval - kFrameTimeTolerance);
        timer->elapsed = std::clamp(carry, 0.0f, maxCarry);
        timer->delayed = false;
        bool last = timer->repeat == 0;
        if (!last && timer->repeat != REPEAT_FOREVER) --timer->repeat;
        if (last) {
            const void* target = timer->target;
            markRemoved(timer);
            forgetIfEmpty(target);
        }
        fire(timer->callback, timer->keepAlive, sinceLast);
    }
    --updating_;
    if (updating_ == 0 && updatesUnsorted_) {
        compact();
    } else {
        compactIfWorthIt();
    }
}

void Scheduler::compactIfWorthIt()
{
    if (updating_ == 0 && removedEntries_ > 0 && removedEntries_ * 2 >= updates_.size() + timers_.size()) compact();
}

void Scheduler::compact()
{
    if (updating_ > 0) return;
    std::erase_if(updates_, [](const std::unique_ptr<Update>& u) { return u->removed; });
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->removed; });
    removedEntries_ = 0;
    if (updatesUnsorted_) {
        std::stable_sort(updates_.begin(), updates_.end(),
                         [](const std::unique_ptr<Update>& a, const std::unique_ptr<Update>& b) {
                             return a->priority < b->priority;
                         });
        updatesUnsorted_ = false;
    }
}

}  // namespace engine
