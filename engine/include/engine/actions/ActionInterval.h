// The base of actions that last a duration: it turns the seconds stepped into a progress 0..1 and
// hands it to `update`. The first step already counts its frame's time, so an action of 0.5 s
// completes in its 30th frame; a duration of 0 completes on its first step. (When the first step
// comes: see ActionManager.h.)
#pragma once

#include <algorithm>

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // Done once the time stepped reaches the duration (a duration of 0 is done before its step).
    void step(float deltaSeconds) override;
    float getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float seconds);
    // The clock of a step: counts the seconds, sets done and answers the progress to update with.
    // Inline, so a compound action stepping itself pays no second virtual call.
    float advance(float deltaSeconds)
    {
        elapsed_ += deltaSeconds;
        // Before the update: an update that restarts this action starts it afresh.
        done_ = elapsed_ + kTimeEpsilon >= duration_;
        if (duration_ > 0.0f && !done_) return std::max(0.0f, elapsed_ / duration_);
        return 1.0f;
    }

    // The progress a step of `deltaSeconds` would reach, or a negative number when that step ends
    // the action; nothing is counted. `advanceWithin` then counts it, as `advance` would.
    float progressWithin(float deltaSeconds) const
    {
        const float elapsed = elapsed_ + deltaSeconds;
        if (duration_ <= 0.0f || elapsed + kTimeEpsilon >= duration_) return -1.0f;
        return std::max(0.0f, elapsed / duration_);
    }
    void advanceWithin(float deltaSeconds)
    {
        elapsed_ += deltaSeconds;
        done_ = false;
    }

private:
    float elapsed_ = 0.0f;
};

}  // namespace engine
