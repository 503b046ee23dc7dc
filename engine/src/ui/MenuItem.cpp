// Menu items: the callback and the selected and enabled states.
#include "engine/ui/MenuItem.h"

namespace engine {

// Holds a callback that activate runs if the item is enabled and a callback is set.
MenuItem* MenuItem::create(Callback callback)
{
    return createAutoreleased<MenuItem>(std::move(callback));
}

bool MenuItem::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

bool MenuItem::init(Callback callback)
{
    if (!init()) return false;
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    // The callback may release this item or replace callback_, so the item is held and a copy of
    // the function is run.
    RefPtr<MenuItem> hold(this);
    Callback callback = callback_;
    callback(this);
}

}  // namespace engine
