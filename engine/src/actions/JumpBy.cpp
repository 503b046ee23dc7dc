// Jumps: hops along a move. Like the moves, the relative form carries along what others did to the
// position since its last update.
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float seconds, const Vec2& delta, float height, int jumps)
{
    return createAutoreleased<JumpBy>(seconds, delta, height, jumps);
}

bool JumpBy::init(float seconds, const Vec2& delta, float height, int jumps)
{
    delta_ = delta;
    height_ = height;
    jumps_ = jumps < 1 ? 1 : jumps;
    return initWithDuration(seconds);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float progress)
{
    if (!target_) return;
    // Each hop is the parabola 4·h·f·(1 − f) over its share f of the duration; at the end of every
    // hop the offset is exactly zero.
    float hops = progress * static_cast<float>(jumps_);
    float frac = hops - std::floor(hops);
    if (progress >= 1.0f) frac = 0.0f;
    float lift = height_ * 4.0f * frac * (1.0f - frac);
    Vec2 current = target_->getPosition();
    start_ += current - previous_;
    Vec2 next = start_ + Vec2(delta_.x * progress, delta_.y * progress + lift);
    target_->setPosition(next);
    previous_ = next;
}

JumpTo* JumpTo::create(float seconds, const Vec2& position, float height, int jumps)
{
    return createAutoreleased<JumpTo>(seconds, position, height, jumps);
}

bool JumpTo::init(float seconds, const Vec2& position, float height, int jumps)
{
    end_ = position;
    return JumpBy::init(seconds, Vec2::ZERO, height, jumps);
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

}  // namespace engine
