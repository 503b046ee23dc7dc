// A scrolling viewport: the view (its content size, anchored at its bottom-left corner) shows part of
// an inner container that holds the content. Content goes into getInnerContainer(); the container's
// position is its bottom-left corner in the view's space, so (0, 0) shows its bottom-left part and
// (0, view height - container height) its top.
//
// The container is never smaller than the view; when its size changes its top edge stays where it
// was relative to the view's top, so a list that grows keeps showing its top.
//
// Touches: a touch that begins inside the view's rectangle (through its full transform) is claimed
// and swallowed. Once the finger has travelled more than kDragThreshold points along a direction the
// view scrolls (from where it came down), the view drags: the content follows the finger, and a
// widget inside that passed the touch on has its press cancelled. Release (or cancel) runs
// handleReleaseLogic: with inertia the content coasts on and slows down; with bounce the content can
// be dragged and coast past its edges and springs back, without bounce it stops at them.
//
// Subclasses may override the four touch handlers and the release hook to extend them, calling the
// base; the base handlers call handleReleaseLogic from onTouchEnded and onTouchCancelled.
//
// Scrolls over time (scrollTo...) move the container from where it is to the edge or percentage
// in `seconds`, evenly or, `attenuated`, fast first and slowing down (1 - (1 - t)^3). A new scroll,
// a jump or a touch stops the one in progress. Percentages: vertical 0 at the top, 100 at the bottom;
// horizontal 0 at the left, 100 at the right; 0 when there is nothing to scroll on that axis. The
// edge and percentage operations act on their axis whatever the direction; the direction decides
// what the finger can drag.
//
// Drawing clips the content to the view: a scissor box while the view is axis-aligned on screen, a
// stencil when it is turned.
#pragma once

#include <deque>

#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ScrollView : public Widget {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    static constexpr float kDragThreshold = 10.0f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // The view size.
    void setContentSize(const Size& size) override;

    Node* getInnerContainer() const { return innerContainer_.get(); }
    // At least the view size on each axis.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    // Off by default.
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    // On by default.
    void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaEnabled_; }
    // On by default.
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    // Stops a scroll over time, inertia or bounce-back where the content stands.
    void stopAutoScroll();
    bool isAutoScrolling() const { return motion_ != Motion::NONE; }

    // The current touch has started dragging the content (until its release is handled).
    bool isDragging() const { return dragging_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    // Runs when a touch on the view is released or cancelled: inertia or bounce-back.
    virtual void handleReleaseLogic(Touch* touch);

    // A widget inside hands its touch on (see Widget.h).
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch, Event* event);

    void visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformChanged) override;
    void onExit() override;

protected:
    ScrollView() = default;

    // Called after the view itself moved or resized the container (drags, scrolls, jumps, sizes).
    virtual void onInnerContainerMoved() {}

    bool isTrackingTouch(const Touch* touch) const override;

private:
    enum class Motion { NONE, SCROLL, INERTIA };
    struct Sample {
        float seconds;
        Vec2 movement;
    };

    // Applies the requested container size, at least the view's, after the view was
    // `oldViewHeight` high.
    void fitInnerContainer(float oldViewHeight);
    // The container's lowest positions (its highest are 0).
    float minX() const;
    float minY() const;
    Vec2 clampToBounds(const Vec2& position) const;
    bool isOutOfBounds() const;
    Vec2 allowedMovement(const Vec2& movement) const;
    bool exceedsDragThreshold(const Vec2& travel) const;
    void moveContainerTo(const Vec2& position);
    void dragBy(const Vec2& movement);

    void startScroll(const Vec2& target, float seconds, bool attenuated);
    void startInertia(const Vec2& velocity);
    void ensureStepping();
    void step(float seconds);
    void stepScroll(float seconds);
    void stepInertia(float seconds);
    Vec2 releaseVelocity() const;
    void endTouch();

    RefPtr<Node> innerContainer_;
    Size requestedInnerSize_;
    Direction direction_ = Direction::NONE;
    bool bounceEnabled_ = false;
    bool inertiaEnabled_ = true;
    bool clippingEnabled_ = true;

    RefPtr<Touch> trackedTouch_;
    bool dragging_ = false;
    Vec2 pendingMovement_;        // dragged since the last frame
    std::deque<Sample> samples_;  // the last frames of the drag, for the release velocity

    Motion motion_ = Motion::NONE;
    Vec2 scrollStart_;
    Vec2 scrollTarget_;
    double scrollSeconds_ = 0.0;
    double scrollElapsed_ = 0.0;
    bool scrollAttenuated_ = false;
    Vec2 velocity_;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

}  // namespace engine::ui
