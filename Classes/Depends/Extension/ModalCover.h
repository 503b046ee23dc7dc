// What the kit's modal layers share: a listener at the layer's place in the scene graph that
// claims and swallows every touch, so nothing beneath hears one while the layer is up, and a black
// cover of the given alpha over the screen.
#pragma once

#include <cstdint>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"

inline void addModalCover(engine::Node* layer, std::uint8_t alpha)
{
    auto* blocker = engine::EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, layer);
    layer->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, alpha)));
}
