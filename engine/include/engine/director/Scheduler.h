// The scheduler: per-frame updates in priority order, then keyed timers, once per frame from the
// director. Targets are opaque pointers (a node, a manager); nodes reach it through Node::schedule.
//
// Timers: a timer first fires once `delay` seconds have passed, then every `interval` seconds
// (0 = every frame), `repeat` more times (REPEAT_FOREVER for no end). It fires at most once per
// frame and receives the time since it last fired; the part of a frame past its due time carries
// over, so long intervals do not drift. Scheduling a key that exists for the target replaces it and
// restarts its delay.
//
// Lifetime: callbacks may schedule and unschedule anything, including themselves; an entry removed
// during the frame never fires again. When `keepAlive` is given, it is retained while the callback
// runs (nodes pass themselves, so a callback may remove its own node).
#pragma once

#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

inline constexpr unsigned REPEAT_FOREVER = UINT_MAX;

class Scheduler : public Ref {
public:
    using Callback = std::function<void(float deltaSeconds)>;

    static Scheduler* create();

    void schedule(Callback callback, const void* target, float intervalSeconds, unsigned repeat, float delaySeconds,
                  bool paused, const std::string& key, Ref* keepAlive = nullptr);
    void schedule(Callback callback, const void* target, float intervalSeconds, bool paused, const std::string& key,
                  Ref* keepAlive = nullptr)
    {
        schedule(std::move(callback), target, intervalSeconds, REPEAT_FOREVER, 0.0f, paused, key, keepAlive);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // One per-frame update per target; lower priorities run first, equal ones in order of
    // scheduling. Scheduling again replaces the callback and priority.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused, Ref* keepAlive = nullptr);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Removes the target's update and timers.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // Pausing holds the target's update and timers until resumed.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void update(float deltaSeconds);

private:
    struct Update {
        Callback callback;
        const void* target = nullptr;
        Ref* keepAlive = nullptr;
        int priority = 0;
        bool paused = false;
        bool removed = false;
    };
    struct Timer {
        Callback callback;
        const void* target = nullptr;
        Ref* keepAlive = nullptr;
        std::string key;
        float interval = 0.0f;
        float delay = 0.0f;
        unsigned repeat = 0;  // calls left after the next one
        float elapsed = 0.0f;
        bool delayed = false;  // the first call waits for `delay`
        bool paused = false;
        bool removed = false;
    };

    // A target's live entries, so that what a node does when it enters, leaves or dies costs
    // the same however many others have schedules.
    struct TargetEntries {
        Update* update = nullptr;
        std::vector<Timer*> timers;  // in order of scheduling
    };

    Scheduler() = default;
    bool init() { return true; }
    void markRemoved(Update* update);
    void markRemoved(Timer* timer);
    void forgetIfEmpty(const void* target);
    void compactIfWorthIt();
    void compact();
    Timer* findTimer(const std::string& key, const void* target) const;
    Update* findUpdate(const void* target) const;
    void fire(const Callback& callback, Ref* keepAlive, float deltaSeconds);

    // unique_ptr: entries must not move while their callback runs. Removed entries are only
    // marked; they are erased once no frame runs and they are as many as the live ones.
    std::vector<std::unique_ptr<Update>> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_map<const void*, TargetEntries> byTarget_;
    std::size_t removedEntries_ = 0;
    int updating_ = 0;
    // Updates scheduled during a frame were appended out of priority order.
    bool updatesUnsorted_ = false;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
