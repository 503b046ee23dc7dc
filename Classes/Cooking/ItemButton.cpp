// ItemButton: a non-swallowing one-by-one listener at the item's place in the scene graph, and
// the hit test on the picture's rectangle.
#include "ItemButton.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

using namespace engine;

ItemButton* ItemButton::create()
{
    return createAutoreleased<ItemButton>();
}

bool ItemButton::init()
{
    if (!Node::init()) return false;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    // The result decides whether this item follows the touch: after false, the listener gets no
    // move, end or cancel for it.
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void ItemButton::initWithName(const std::string& name)
{
    if (name.empty()) return;
    pictureSprite = Sprite::create(name);
    addChild(pictureSprite);
    // The hit test reads the item's own content size, not the sprite's, so the size must be copied
    // here.
    setContentSize(pictureSprite->getContentSize());
}

// Needs a picture; both callers test pictureSprite first. A 100 by 80 picture with a centred
// anchor gives the rectangle (-50, -40, 100, 80) around the item's origin. At scale 2 its box in
// the parent measures 200 by 160.
bool ItemButton::isOnPicture(const Vec2& worldPoint) const
{
    const Size& size = getContentSize();
    const Vec2& anchor = pictureSprite->getAnchorPoint();
    Rect picture(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height);
    Rect inParent = getNodeToParentAffineTransform().applyToRect(picture);
    // Without a parent, the box is taken as already being in world coordinates.
    Vec2 origin = getParent() ? getParent()->convertToWorldSpace(inParent.origin) : inParent.origin;
    return Rect(origin, inParent.size).containsPoint(worldPoint);
}

bool ItemButton::onTouchBegan(Touch* touch, Event*)
{
    return pictureSprite && isOnPicture(touch->getLocation());
}

void ItemButton::onTouchMoved(Touch*, Event*) {}

void ItemButton::onTouchEnded(Touch* touch, Event*)
{
    // The callback is tested last, so an item with none assigned ignores the tap.
    if (pictureSprite && isOnPicture(touch->getLocation()) && clickCallback) clickCallback(this);
}

// A cancelled touch never reaches clickCallback, even if it was on the picture.
void ItemButton::onTouchCancelled(Touch*, Event*) {}
