// Moves. The relative form tracks what others did to the position since its last update and
// carries it along, so it stacks with other moves and still adds exactly its delta.
#include "engine/actions/MoveBy.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float seconds, const Vec2& delta)
{
    return createAutoreleased<MoveBy>(seconds, delta);
}

bool MoveBy::init(float seconds, const Vec2& delta)
{
    delta_ = delta;
    return initWithDuration(seconds);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float progress)
{
    if (!target_) return;
    Vec2 current = target_->getPosition();
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * progress;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float seconds, const Vec2& position)
{
    return createAutoreleased<MoveTo>(seconds, position);
}

bool MoveTo::init(float seconds, const Vec2& position)
{
    end_ = position;
    return initWithDuration(seconds);
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

}  // namespace engine
