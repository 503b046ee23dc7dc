// Repetition. Each finished round gets its final update before the next round restarts, so
// relative actions repeated in place net exactly.
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <typeinfo>

namespace engine {

namespace {

// A frame longer than this many rounds of a forever loop drops the excess (a stalled app must
// not spin for seconds to catch up).
constexpr int kMaxRoundsPerFrame = 10000;

}  // namespace

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action) return false;
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop()
{
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float progress)
{
    const float rounds = progress >= 1.0f ? static_cast<float>(times_) : progress * static_cast<float>(times_);
    while (target_ && completed_ < times_ && rounds + kTimeEpsilon >= static_cast<float>(completed_ + 1)) {
        inner_->update(1.0f);
        if (!target_) return;
        inner_->stop();
        ++completed_;
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    if (target_ && completed_ < times_) inner_->update(std::max(0.0f, rounds - static_cast<float>(completed_)));
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action)
{
    if (!action) return false;
    if (typeid(*this) == typeid(RepeatForever)) setKind(Kind::Forever);
    inner_ = action;
    length_ = action->getDuration();
    return true;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    roundElapsed_ = 0.0f;
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

void RepeatForever::startRounds()
{
    const float length = length_;
    for (int rounds = 0; target_ && inner_->isDone() && rounds < kMaxRoundsPerFrame; ++rounds) {
        inner_->stop();
        inner_->startWithTarget(target_);
        float overshoot = roundElapsed_ - length;
        roundElapsed_ = 0.0f;
        // A zero-length round runs once per frame; otherwise the rest of the frame goes on.
        if (length <= 0.0f || overshoot <= kTimeEpsilon) break;
        roundElapsed_ = overshoot;
        inner_->step(overshoot);
    }
}

}  // namespace engine
