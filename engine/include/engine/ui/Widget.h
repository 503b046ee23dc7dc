// The base of the touchable widgets (buttons, scroll views): one swallowing touch listener at the
// widget's place in the scene graph, enabled and touch-enabled switches, a hit test through the full
// transform, and a touch-event callback.
//
// A widget takes a touch when it is enabled, touch-enabled, visible along with all its ancestors,
// and the touch lies inside its content rectangle (through scale, rotation and mirroring) and inside
// every clipping scroll view it sits in. While it holds the touch it is highlighted whenever the
// finger is over it; the callback hears BEGAN, MOVED for each move, then ENDED when the finger is
// lifted over the enabled widget, otherwise CANCELED.
//
// Inside a scroll view a widget passes its touch on to the nearest enclosing scroll view, so a drag
// that starts on it still scrolls the list. Once the view starts dragging it takes the touch over:
// the widget's press ends there with CANCELED. On release the widget's ENDED or CANCELED comes
// first, then the view's release handling.
//
// Lifetime: the widget and the scroll view it passes the touch to are kept alive while a callback
// runs, so a callback may remove its own widget.
#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;

namespace ui {

class ScrollView;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;

    bool init() override;

    // One callback; setting another replaces it, an empty one removes it.
    void addTouchEventListener(TouchEventCallback callback) { touchEventCallback_ = std::move(callback); }

    // A disabled widget takes no touches (and may look different: see Button).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Switches touches off without changing the look.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // On by default: nothing below a widget hears the touches it takes.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // On by default: a widget inside a scroll view passes its touches on to it.
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    // The finger is down on the widget and over it.
    bool isHighlighted() const { return highlighted_; }

    // Whether a world point lies on the widget: visible, inside its content rectangle through its
    // full transform, and not clipped away by an enclosing scroll view.
    virtual bool hitTest(const Vec2& worldPoint) const;

    // The touch handlers, called by the widget's listener. Overrides call the base.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onEnter() override;
    void onExit() override;

    // The nearest scroll view among the ancestors, or null.
    ScrollView* getEnclosingScrollView() const;

protected:
    friend class ScrollView;

    // Out of line: the scroll view member needs the complete type.
    Widget();
    ~Widget() override;

    // Visible with all its ancestors, on stage, and inside every clipping scroll view above it.
    bool isReachableAt(const Vec2& worldPoint) const;

    // Whether the widget already follows this touch (handed on by a widget inside it), so its own
    // listener must not claim it a second time.
    virtual bool isTrackingTouch(const Touch*) const { return false; }

    // Hooks for the look.
    virtual void onHighlightChanged() {}
    virtual void onEnabledChanged() {}

    void setHighlighted(bool highlighted);
    void emitTouchEvent(TouchEventType type);

private:
    // The enclosing scroll view takes this touch over: the press ends with CANCELED.
    void cancelPress();
    void passToScrollView(TouchEventType type, Touch* touch, Event* event);
    void installListener();

    TouchEventCallback touchEventCallback_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<ScrollView> touchScrollView_;  // where the current touch is passed on to
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool propagateTouchEvents_ = true;
    bool highlighted_ = false;
    bool pressed_ = false;  // holds the current touch and has not been cancelled
};

}  // namespace ui
}  // namespace engine
