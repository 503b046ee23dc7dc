// The move-in transitions: the incoming scene slides in from a side over the outgoing one.
#include "engine/director/TransitionMoveIn.h"

#include "engine/director/Director.h"

namespace engine {

void TransitionMoveIn::updateLook(float progress)
{
    getInScene()->setPosition(startOffset() * (1.0f - progress));
}

void TransitionMoveIn::restoreScenes()
{
    getInScene()->setPosition(Vec2::ZERO);
}

TransitionMoveInR* TransitionMoveInR::create(float seconds, Scene* incoming)
{
    return createAutoreleased<TransitionMoveInR>(seconds, incoming);
}

Vec2 TransitionMoveInR::startOffset() const
{
    return Vec2(Director::getInstance()->getWinSize().width, 0.0f);
}

TransitionMoveInT* TransitionMoveInT::create(float seconds, Scene* incoming)
{
    return createAutoreleased<TransitionMoveInT>(seconds, incoming);
}

Vec2 TransitionMoveInT::startOffset() const
{
    return Vec2(0.0f, Director::getInstance()->getWinSize().height);
}

TransitionMoveInB* TransitionMoveInB::create(float seconds, Scene* incoming)
{
    return createAutoreleased<TransitionMoveInB>(seconds, incoming);
}

Vec2 TransitionMoveInB::startOffset() const
{
    return Vec2(0.0f, -Director::getInstance()->getWinSize().height);
}

}  // namespace engine
