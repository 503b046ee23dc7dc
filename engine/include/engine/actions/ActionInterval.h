// The base of actions that last a duration: it turns the seconds stepped into a progress 0..1 and
// hands it to `update`. The first step already counts its frame's time, so an action of 0.5 s
// completes in its 30th frame; a duration of 0 completes on its first step. (When the first step
// comes: see ActionManager.h.)
#pragma once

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

private:
    float elapsed_ = 0.0f;
};

}  // namespace engine
