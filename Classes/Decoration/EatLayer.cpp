// EatLayer: the layer claims every touch, without a hit test, so that it hears the touch's end.
#include "EatLayer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"

using namespace engine;

// Turns raw touches into two callbacks for the share screen: one at touch-down, with the drink
// rectangle test already made, and one at the end. The rectangle is read at each touch, so a later
// setDrinkRect takes effect from the next touch-down.
EatLayer* EatLayer::create()
{
    return createAutoreleased<EatLayer>();
}

bool EatLayer::init()
{
    if (!Layer::init()) return false;
    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        const Vec2 at = touch->getLocation();
        if (eatBeganCallback) eatBeganCallback(at, drinkRect.containsPoint(at));
        return true;
    };
    auto ended = [this](Touch* touch, Event*) {
        // Lift and cancellation share this handler, so each claimed touch reports one end,
        // whichever way it finishes.
        if (eatEndedCallback) eatEndedCallback(touch->getLocation());
    };
    listener->onTouchEnded = ended;
    listener->onTouchCancelled = ended;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
    return true;
}
