// Menu: finding the item under the finger, selection that follows the finger, activation on release
// (once per touch), and the two layouts.
#include "engine/ui/Menu.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "ui/HitTest.h"

namespace engine {

// Owns one touch listener for all its items and turns a touch into selection and activation. An
// accepted touch sets tracking_, each move selects the item under the finger, and the end clears
// the selection before activating. select() is the one place that changes selectedItem_, so at
// most one item is selected through the menu. Disabling, leaving the stage and removing children
// go through it too, so no stale selection remains.
Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    return createAutoreleased<Menu>(items);
}

bool Menu::init()
{
    return init({});
}

bool Menu::init(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    Size win = Director::getInstance()->getWinSize();
    // The menu's origin sits at the window's centre, and the align methods lay items out around
    // that origin.
    setPosition(win.width / 2.0f, win.height / 2.0f);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (MenuItem* item : items) {
        if (item) addChild(item);
    }
    listener_ = EventListenerTouchOneByOne::create();
    // A touch the menu accepts goes no further to listeners behind it.
    listener_->setSwallowTouches(true);
    // Raw pointers: the listener dies with the menu, and the dispatcher keeps the menu alive while
    // a handler runs.
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void Menu::onEnter()
{
    Layer::onEnter();
    // A clean-up (removal from a parent) drops the listener; a menu added again takes it back.
    if (!listener_->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

// Tracking goes on while disabled: the finger selects nothing, but a menu enabled again before the
// release picks the touch up.
void Menu::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled) select(nullptr);
}

std::vector<MenuItem*> Menu::items() const
{
    std::vector<MenuItem*> found;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) found.push_back(item);
    }
    return found;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const
{
    std::vector<MenuItem*> candidates = items();
    // What is drawn last lies on top.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        MenuItem* item = *it;
        if (item->isVisible() && item->isEnabled() && ui::containsWorldPoint(item, worldPoint)) return item;
    }
    return nullptr;
}

// selectedItem_ is changed before either item is told, so a handler that asks sees the new state.
// The local reference keeps the old item alive through unselected().
void Menu::select(MenuItem* item)
{
    if (selectedItem_.get() == item) return;
    RefPtr<MenuItem> previous = std::move(selectedItem_);
    selectedItem_ = item;
    if (previous) previous->unselected();
    if (item) item->selected();
}

bool Menu::onTouchBegan(Touch* touch)
{
    // One finger at a time: while a touch is tracked, a second is refused.
    if (tracking_ || !enabled_ || !ui::isShownOnStage(this)) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (!tracking_) return;
    // Sliding off every item selects nothing but keeps the touch, so sliding back selects again.
    select(enabled_ ? itemAt(touch->getLocation()) : nullptr);
}

void Menu::onTouchEnded(Touch* touch)
{
    if (!tracking_) return;
    tracking_ = false;
    // The item's callback may remove the menu or the item, so both are held until activate()
    // returns.
    RefPtr<Menu> hold(this);
    RefPtr<MenuItem> item = enabled_ && ui::isShownOnStage(this) ? itemAt(touch->getLocation()) : nullptr;
    // Deselected first, so the callback finds the item back in its normal state.
    select(nullptr);
    if (item) item->activate();
}

void Menu::onTouchCancelled()
{
    tracking_ = false;
    select(nullptr);
}

void Menu::onExit()
{
    // A menu removed in mid-touch may never get that touch's end. If tracking_ stayed set, it
    // would refuse every later touch.
    onTouchCancelled();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup)
{
    if (child && child == selectedItem_.get()) select(nullptr);
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup)
{
    select(nullptr);
    Layer::removeAllChildrenWithCleanup(cleanup);
}

// The width starts at -padding because n items have n - 1 gaps. Widths 100 and 60 with padding 10
// make 170, so the row starts at -85; with centred anchors the items land at -35 and 55. The
// scale's absolute value keeps a mirrored item's width positive.
void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    std::vector<MenuItem*> row = items();
    if (row.empty()) return;
    float width = -padding;
    for (MenuItem* item : row) width += item->getContentSize().width * std::fabs(item->getScaleX()) + padding;
    float x = -width / 2.0f;
    for (MenuItem* item : row) {
        float itemWidth = item->getContentSize().width * std::fabs(item->getScaleX());
        item->setPosition(x + itemWidth * item->getAnchorPoint().x, 0.0f);
        x += itemWidth + padding;
    }
}

// Works from the top down, first item highest. Anchors count from the bottom, hence 1 - y: heights
// 40 and 20 with padding 10 make 70, the top is 35, and centred items land at 15 and -25.
void Menu::alignItemsVerticallyWithPadding(float padding)
{
    std::vector<MenuItem*> column = items();
    if (column.empty()) return;
    float height = -padding;
    for (MenuItem* item : column) height += item->getContentSize().height * std::fabs(item->getScaleY()) + padding;
    float y = height / 2.0f;
    for (MenuItem* item : column) {
        float itemHeight = item->getContentSize().height * std::fabs(item->getScaleY());
        item->setPosition(0.0f, y - itemHeight * (1.0f - item->getAnchorPoint().y));
        y -= itemHeight + padding;
    }
}

}  // namespace engine
