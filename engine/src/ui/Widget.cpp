// Widget touch handling: the listener, the hit test through the full transform, the press with its
// highlight and callback, and the hand-over of touches to the enclosing scroll view.
#include "engine/ui/Widget.h"

#include <utility>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/ui/ScrollView.h"
#include "ui/HitTest.h"

namespace engine::ui {

Widget::Widget() = default;
Widget::~Widget() = default;

bool Widget::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The handlers capture a raw pointer: the listener dies with the node, and the dispatcher keeps
    // the node alive while a handler runs.
    listener_->onTouchBegan = [this](Touch* touch, Event* event) {
        if (isTrackingTouch(touch)) return false;
        return onTouchBegan(touch, event);
    };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    installListener();
    return true;
}

void Widget::installListener()
{
    if (!listener_->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::onEnter()
{
    Node::onEnter();
    // A clean-up (removal from a parent) drops the listener; a widget added again takes it back.
    installListener();
}

void Widget::onExit()
{
    // A widget leaving the stage mid-touch lets go of it, so the scroll view it handed the touch to
    // does not wait for an end that never comes.
    RefPtr<Widget> hold(this);
    pressed_ = false;
    setHighlighted(false);
    if (RefPtr<ScrollView> view = std::move(touchScrollView_)) {
        if (Touch* touch = getEventDispatcher()->getActiveTouch()) {
            view->interceptTouchEvent(TouchEventType::CANCELED, this, touch, nullptr);
        }
    }
    Node::onExit();
}

void Widget::setEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) setHighlighted(false);
    onEnabledChanged();
}

void Widget::setTouchEnabled(bool enabled)
{
    touchEnabled_ = enabled;
    if (!enabled) setHighlighted(false);
}

void Widget::setSwallowTouches(bool swallow)
{
    listener_->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const
{
    return listener_->isSwallowTouches();
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onHighlightChanged();
}

void Widget::emitTouchEvent(TouchEventType type)
{
    if (!touchEventCallback_) return;
    // A copy: the callback may replace itself.
    TouchEventCallback callback = touchEventCallback_;
    callback(this, type);
}

bool Widget::isReachableAt(const Vec2& worldPoint) const
{
    if (!isShownOnStage(this)) return false;
    for (const Node* node = getParent(); node; node = node->getParent()) {
        auto* view = dynamic_cast<const ScrollView*>(node);
        if (view && view->isClippingEnabled() && !containsWorldPoint(view, worldPoint)) return false;
    }
    return true;
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    return isReachableAt(worldPoint) && containsWorldPoint(this, worldPoint);
}

ScrollView* Widget::getEnclosingScrollView() const
{
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(node)) return view;
    }
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch, Event* event)
{
    if (!enabled_ || !touchEnabled_ || !hitTest(touch->getLocation())) return false;
    RefPtr<Widget> hold(this);
    pressed_ = true;
    touchScrollView_ = propagateTouchEvents_ ? getEnclosingScrollView() : nullptr;
    setHighlighted(true);
    emitTouchEvent(TouchEventType::BEGAN);
    passToScrollView(TouchEventType::BEGAN, touch, event);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* event)
{
    RefPtr<Widget> hold(this);
    if (pressed_) {
        setHighlighted(enabled_ && touchEnabled_ && hitTest(touch->getLocation()));
        emitTouchEvent(TouchEventType::MOVED);
    }
    passToScrollView(TouchEventType::MOVED, touch, event);
}

void Widget::onTouchEnded(Touch* touch, Event* event)
{
    RefPtr<Widget> hold(this);
    // Taken first: the callback may remove the widget, whose exit must not cancel the view's touch.
    RefPtr<ScrollView> view = std::move(touchScrollView_);
    bool wasPressed = std::exchange(pressed_, false);
    setHighlighted(false);
    if (wasPressed) {
        bool inside = enabled_ && touchEnabled_ && hitTest(touch->getLocation());
        emitTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    }
    if (view) view->interceptTouchEvent(TouchEventType::ENDED, this, touch, event);
}

void Widget::onTouchCancelled(Touch* touch, Event* event)
{
    RefPtr<Widget> hold(this);
    RefPtr<ScrollView> view = std::move(touchScrollView_);
    bool wasPressed = std::exchange(pressed_, false);
    setHighlighted(false);
    if (wasPressed) emitTouchEvent(TouchEventType::CANCELED);
    if (view) view->interceptTouchEvent(TouchEventType::CANCELED, this, touch, event);
}

void Widget::cancelPress()
{
    if (!pressed_) return;
    pressed_ = false;
    setHighlighted(false);
    emitTouchEvent(TouchEventType::CANCELED);
}

void Widget::passToScrollView(TouchEventType type, Touch* touch, Event* event)
{
    if (RefPtr<ScrollView> view = touchScrollView_) view->interceptTouchEvent(type, this, touch, event);
}

}  // namespace engine::ui
