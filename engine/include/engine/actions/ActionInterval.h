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

private:
    float elapsed_ = 0.0f;
};

}  // namespace engine
