// The tappable picture of the cooking lists. It takes part in a touch that starts on its picture
// without swallowing it, so the list beneath still scrolls, and reports a tap when the touch also
// ends on the picture (wherever it went in between). Telling a tap from a scroll is the caller's:
// it asks the list (ExpandScrollView::isScrolled) before acting.
//
// The hit area is the picture's rectangle taken through the item's own transform (scale and
// rotation, as its bounding box in the parent) and placed in the world from that box's corner:
// a scaled parent moves where the area starts, not its size.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

class ItemButton : public engine::Node {
public:
    // Autoreleased; without a picture (it takes no touches until given one).
    static ItemButton* create();
    bool init() override;

    // Shows the picture file centred on the item's origin and takes its size; an empty name leaves
    // the item without a picture.
    void initWithName(const std::string& name);

    // Called with the item when a tap on the picture ends; callers assign it directly.
    std::function<void(ItemButton*)> clickCallback;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

protected:
    ItemButton() = default;

private:
    bool isOnPicture(const engine::Vec2& worldPoint) const;

    engine::Sprite* pictureSprite = nullptr;  // a child of the item

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
