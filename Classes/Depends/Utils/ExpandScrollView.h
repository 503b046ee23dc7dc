// The scroll view of every item list, extended to tell a scroll from a tap: `isScrolled()` says
// whether the current touch has travelled more than 10 points along the scroll direction since it
// began (the whole way, not the last step; once set it stays set until the release).
//
// Items in the list with listeners of their own are drawn above the view and so hear each touch
// event before it: an item's tap, reported on release, still sees the flag of the touch that is
// ending, and the view clears it right after, in its release handling.
#pragma once

#include <functional>

#include "engine/math/Vec2.h"
#include "engine/ui/ScrollView.h"

class ExpandScrollView : public engine::ui::ScrollView {
public:
    // Autoreleased; callers then set the size, direction, inner container and children.
    static ExpandScrollView* create();
    bool init() override;

    bool isScrolled() const { return scrolled; }

    // Told of each touch phase on the view: 0 began, 1 moved, 2 ended or cancelled.
    std::function<void(ExpandScrollView*, int)> touchEventCallback;
    // When false the base view's release handling (inertia, bounce-back) is skipped.
    bool releaseLogicEnabled = true;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void handleReleaseLogic(engine::Touch* touch) override;

protected:
    ExpandScrollView() = default;

private:
    static constexpr float kScrollDistance = 10.0f;

    void tell(int phase);

    bool scrolled = false;
    engine::Vec2 touchBeginPosition;  // world points

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
