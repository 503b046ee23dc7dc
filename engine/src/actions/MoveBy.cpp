// Moves. The relative form tracks what others did to the position since its last update and
// carries it along, so it stacks with other moves and still adds exactly its delta.
#include "engine/actions/MoveBy.h"

#include <typeinfo>

namespace engine {

MoveBy* MoveBy::create(float seconds, const Vec2& delta)
{
    return createAutoreleased<MoveBy>(seconds, delta);
}

bool MoveBy::init(float seconds, const Vec2& delta)
{
    if (typeid(*this) == typeid(MoveBy)) setKind(Kind::Move);
    delta_ = delta;
    return initWithDuration(seconds);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

MoveTo* MoveTo::create(float seconds, const Vec2& position)
{
    return createAutoreleased<MoveTo>(seconds, position);
}

bool MoveTo::init(float seconds, const Vec2& position)
{
    // Its update is the relative move's.
    if (typeid(*this) == typeid(MoveTo)) setKind(Kind::Move);
    end_ = position;
    return initWithDuration(seconds);
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

}  // namespace engine
