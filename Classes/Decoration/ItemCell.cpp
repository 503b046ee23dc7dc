// ItemCell: the icon button only draws (its own touch handling is off); a non-swallowing listener
// at the cell's place in the scene graph claims touches on the icon, so the list's scroll view
// hears the same touch and can scroll.
#include "ItemCell.h"

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

// init builds up to two frames and the icon button as children, takes its size from the icon and
// registers a listener whose handlers are the two private touch methods. A touch accepted by
// _onTouchBegan comes back through _onTouchEnded, which hands the cell to cellCallback. The
// selected state lives only in which frame is visible.
ItemCell* ItemCell::create(const std::string& frameImage, const std::string& selectedFrameImage,
                           const std::string& iconImage)
{
    return createAutoreleased<ItemCell>(frameImage, selectedFrameImage, iconImage);
}

bool ItemCell::init(const std::string& frame, const std::string& selectedFrame, const std::string& icon)
{
    if (!Node::init()) return false;
    cellCallback = nullptr;
    frameImage = frame;
    selectedFrameImage = selectedFrame;

    if (!frameImage.empty()) {
        frameSprite = Sprite::create(frameImage);
        addChild(frameSprite);
    }
    if (!selectedFrameImage.empty()) {
        selectedFrameSprite = Sprite::create(selectedFrameImage);
        selectedFrameSprite->setVisible(false);
        addChild(selectedFrameSprite);
    }

    iconButton = ui::Button::create(icon, icon, icon);
    if (!iconButton) return false;
    iconButton->setPressedActionEnabled(false);
    iconButton->setTouchEnabled(false);
    iconButton->setPosition(Vec2::ZERO);
    addChild(iconButton);
    // The button stays centred on the origin, so an icon of 100 x 80 covers x -50 to 50 and y -40
    // to 40; ItemScrollView's spacing and tap test count on this.
    setContentSize(iconButton->getContentSize());

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return _onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { _onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void ItemCell::setSelected(bool selected)
{
    // With only a normal frame present, selecting the cell leaves the icon with no frame at all.
    if (selectedFrameSprite) selectedFrameSprite->setVisible(selected);
    if (frameSprite) frameSprite->setVisible(!selected);
}

bool ItemCell::_onTouchBegan(Touch* touch, Event*)
{
    // The button's box is in the cell's coordinates, so the touch is converted to them first; a
    // refused touch gets no _onTouchEnded.
    if (!iconButton->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    log("contain");
    return true;
}

void ItemCell::_onTouchEnded(Touch*, Event*)
{
    if (cellCallback) cellCallback(this);
}
