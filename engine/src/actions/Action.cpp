// The action protocol's shared parts: target binding and the interval clock.
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Binds an action to its node while it runs and turns frame times into progress. A non-null target
// marks an action as started, and step adds up time until update receives exactly 1.
void Action::startWithTarget(Node* target)
{
    target_ = target;
}

void Action::stop()
{
    target_ = nullptr;
}

bool ActionInterval::initWithDuration(float seconds)
{
    duration_ = std::max(0.0f, seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0.0f;
    done_ = kTimeEpsilon >= duration_;
}

void ActionInterval::step(float deltaSeconds)
{
    update(advance(deltaSeconds));
}

}  // namespace engine
