// ExpandScrollView: the scroll-or-tap flag kept around the base view's own touch handling.
#include "ExpandScrollView.h"

#include <cmath>

#include "engine/input/Touch.h"

using namespace engine;

ExpandScrollView* ExpandScrollView::create()
{
    return createAutoreleased<ExpandScrollView>();
}

bool ExpandScrollView::init()
{
    return ScrollView::init();
}

void ExpandScrollView::tell(int phase)
{
    if (touchEventCallback) touchEventCallback(this, phase);
}

bool ExpandScrollView::onTouchBegan(Touch* touch, Event* event)
{
    // Cleared before the callback hears phase 0, so a handler that asks isScrolled() at that
    // moment gets the new touch's answer and not a leftover.
    scrolled = false;
    tell(0);
    touchBeginPosition = touch->getLocation();
    return ScrollView::onTouchBegan(touch, event);
}

void ExpandScrollView::onTouchMoved(Touch* touch, Event* event)
{
    // Measured from where the touch began: a start at y 100 followed by moves to 108 and 111 gives
    // 8, then 11, and only the second exceeds the limit of 10.
    Vec2 travel = touch->getLocation() - touchBeginPosition;
    bool alongX = std::fabs(travel.x) > kScrollDistance;
    bool alongY = std::fabs(travel.y) > kScrollDistance;
    switch (getDirection()) {
        case Direction::VERTICAL:
            // Or-ing with the old value keeps the flag set when the finger drifts back towards its
            // start.
            scrolled = scrolled || alongY;
            break;
        case Direction::HORIZONTAL:
            scrolled = scrolled || alongX;
            break;
        case Direction::BOTH:
            scrolled = scrolled || alongX || alongY;
            break;
        case Direction::NONE:
            break;
    }
    // The flag is already up to date when the callback hears of the move.
    tell(1);
    ScrollView::onTouchMoved(touch, event);
}

void ExpandScrollView::onTouchEnded(Touch* touch, Event* event)
{
    tell(2);
    ScrollView::onTouchEnded(touch, event);
}

void ExpandScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    tell(2);
    ScrollView::onTouchCancelled(touch, event);
}

void ExpandScrollView::handleReleaseLogic(Touch* touch)
{
    // Cleared even when the base handling is switched off, since the flag must not outlive its
    // touch.
    scrolled = false;
    if (releaseLogicEnabled) ScrollView::handleReleaseLogic(touch);
}
