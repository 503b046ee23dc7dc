// ScrollView touches: claiming, the drag threshold, dragging with or without bounce, touches handed
// on by widgets inside, and the motion after release (inertia, bounce-back), stepped per frame.
#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

namespace {

// Moves the inner container with the finger and keeps it moving after release. onTouchBegan stops
// running motion and tracks the touch; moves count once the drag threshold is passed and then go
// through dragBy. On release handleReleaseLogic picks bounce-back, inertia or nothing. One
// scheduled step serves both phases: it collects movement samples while a touch is tracked and
// otherwise advances motion_, until nothing is left to do. interceptTouchEvent feeds touches from
// widgets inside into the same methods.
constexpr char kStepKey[] = "ui.ScrollView.step";
// How many frames of the drag give the release velocity (about 1/15 s).
constexpr std::size_t kVelocityFrames = 4;
// Dragging past an edge (with bounce) moves the content half as far as the finger.
constexpr float kEdgeResistance = 0.5f;
// Coasting slows by e^(-rate·t): gently inside the bounds, hard past an edge.
constexpr float kFrictionPerSecond = 3.0f;
constexpr float kEdgeFrictionPerSecond = 25.0f;
// Used twice: a slower release does not start coasting, and coasting ends once it drops below
// this.
constexpr float kStopSpeed = 10.0f;   // points per second
constexpr float kMaxSpeed = 5000.0f;  // points per second
constexpr float kBounceBackSeconds = 0.3f;

float limitSpeed(float speed)
{
    return std::clamp(speed, -kMaxSpeed, kMaxSpeed);
}

}  // namespace

bool ScrollView::isTrackingTouch(const Touch* touch) const
{
    return touch && trackedTouch_.get() == touch;
}

// Filters both the threshold test and the drag itself, so a sideways swipe never starts a drag in
// a vertical view, and NONE never drags at all.
Vec2 ScrollView::allowedMovement(const Vec2& movement) const
{
    switch (direction_) {
        case Direction::VERTICAL:
            return {0.0f, movement.y};
        case Direction::HORIZONTAL:
            return {movement.x, 0.0f};
        case Direction::BOTH:
            return movement;
        case Direction::NONE:
            break;
    }
    return Vec2::ZERO;
}

bool ScrollView::exceedsDragThreshold(const Vec2& travel) const
{
    Vec2 along = allowedMovement(travel);
    // Tests each axis, not the length: with a threshold of 10, a travel of (8, 8) would not start
    // a drag.
    return std::fabs(along.x) > kDragThreshold || std::fabs(along.y) > kDragThreshold;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*)
{
    if (!isEnabled() || !isTouchEnabled() || !hitTest(touch->getLocation())) return false;
    // The finger grabs the content where it is.
    stopAutoScroll();
    trackedTouch_ = touch;
    dragging_ = false;
    pendingMovement_ = Vec2::ZERO;
    samples_.clear();
    // Stepping runs from the first touch, before any drag, because it records the samples that
    // give the release velocity.
    ensureStepping();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*)
{
    if (!isTrackingTouch(touch)) return;
    if (!dragging_) {
        // Travel is measured from where the touch started, so slow moves add up. The move that
        // passes the threshold applies only its own delta, so the content does not jump by the
        // whole distance.
        if (!exceedsDragThreshold(touch->getLocation() - touch->getStartLocation())) return;
        dragging_ = true;
    }
    dragBy(allowedMovement(touch->getDelta()));
}

void ScrollView::onTouchEnded(Touch* touch, Event*)
{
    if (!isTrackingTouch(touch)) return;
    // Must come before endTouch, which clears the drag state and samples it reads.
    handleReleaseLogic(touch);
    endTouch();
}

void ScrollView::onTouchCancelled(Touch* touch, Event*)
{
    if (!isTrackingTouch(touch)) return;
    // A cancelled touch gets the same release motion, so content pulled past an edge still bounces
    // back.
    handleReleaseLogic(touch);
    endTouch();
}

void ScrollView::endTouch()
{
    trackedTouch_ = nullptr;
    dragging_ = false;
    pendingMovement_ = Vec2::ZERO;
    samples_.clear();
}

void ScrollView::onExit()
{
    // Forgets the touch without starting any release motion.
    endTouch();
    Widget::onExit();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch, Event* event)
{
    // Keeps the view alive in case handling the touch releases it.
    RefPtr<ScrollView> hold(this);
    switch (type) {
        case TouchEventType::BEGAN:
            // The result is not needed: if the touch is refused, it is not tracked and its later
            // events are dropped below.
            onTouchBegan(touch, event);
            break;
        case TouchEventType::MOVED:
            if (!isTrackingTouch(touch)) break;
            onTouchMoved(touch, event);
            // Once the touch has become a drag, the widget it began on gives up its press.
            if (dragging_ && sender) sender->cancelPress();
            break;
        case TouchEventType::ENDED:
            if (isTrackingTouch(touch)) onTouchEnded(touch, event);
            break;
        case TouchEventType::CANCELED:
            if (isTrackingTouch(touch)) onTouchCancelled(touch, event);
            break;
    }
}

void ScrollView::dragBy(const Vec2& movement)
{
    Vec2 position = getInnerContainerPosition();
    Vec2 next = position + movement;
    // In bounds, a coordinate lies between minX() or minY() and 0. From y = 10, a move of 8
    // outwards goes to 14, while a move back in is followed in full.
    if (bounceEnabled_) {
        // Past an edge and moving further out: resist.
        if ((position.x > 0.0f && movement.x > 0.0f) || (position.x < minX() && movement.x < 0.0f))
            next.x = position.x + movement.x * kEdgeResistance;
        if ((position.y > 0.0f && movement.y > 0.0f) || (position.y < minY() && movement.y < 0.0f))
            next.y = position.y + movement.y * kEdgeResistance;
    } else {
        next = clampToBounds(next);
    }
    // Records how far the content was asked to move, not the finger: pushing against an edge
    // without bounce adds nothing to the release velocity.
    pendingMovement_ += next - position;
    moveContainerTo(next);
}

void ScrollView::handleReleaseLogic(Touch*)
{
    // Does not depend on dragging_: a finger may have caught the content during a bounce-back and
    // let go without moving it.
    if (bounceEnabled_ && isOutOfBounds()) {
        startScroll(clampToBounds(getInnerContainerPosition()), kBounceBackSeconds, true);
        return;
    }
    if (!dragging_ || !inertiaEnabled_) return;
    Vec2 velocity = releaseVelocity();
    if (std::fabs(velocity.x) > kStopSpeed || std::fabs(velocity.y) > kStopSpeed) startInertia(velocity);
}

Vec2 ScrollView::releaseVelocity() const
{
    // The moves since the last frame count with the frames before; a finger that rested for the
    // whole window leaves nothing to coast on.
    Vec2 moved = pendingMovement_;
    // For frames of 0.02 s with 6 and 8 points and 2 pending, the speed is 16 / 0.04 = 400 points
    // per second.
    float seconds = 0.0f;
    for (const Sample& sample : samples_) {
        moved += sample.movement;
        seconds += sample.seconds;
    }
    // No frame has passed since the touch began, so there is no time to divide by.
    if (seconds <= 0.0f) return Vec2::ZERO;
    return {limitSpeed(moved.x / seconds), limitSpeed(moved.y / seconds)};
}

void ScrollView::startInertia(const Vec2& velocity)
{
    motion_ = Motion::INERTIA;
    velocity_ = velocity;
    ensureStepping();
}

void ScrollView::ensureStepping()
{
    // The check on the key keeps a touch or a new motion from scheduling a second step.
    if (!isScheduled(kStepKey)) schedule([this](float seconds) { step(seconds); }, kStepKey);
}

void ScrollView::step(float seconds)
{
    if (trackedTouch_) {
        // A resting finger adds samples without movement, which push the older moves out of the
        // window.
        samples_.push_back({seconds, pendingMovement_});
        if (samples_.size() > kVelocityFrames) samples_.pop_front();
        pendingMovement_ = Vec2::ZERO;
        return;
    }
    if (motion_ == Motion::SCROLL) {
        stepScroll(seconds);
    } else if (motion_ == Motion::INERTIA) {
        stepInertia(seconds);
    }
    if (motion_ == Motion::NONE && !trackedTouch_) unschedule(kStepKey);
}

void ScrollView::stepInertia(float seconds)
{
    Vec2 position = getInnerContainerPosition();
    auto coast = [&](float& speed, float& coordinate, float low) {
        bool pastEdge = coordinate > 0.0f || coordinate < low;
        // The exponential makes the slowing independent of the frame rate. Over 0.1 s, 100 points
        // per second drop to about 74 in bounds and to about 8 past an edge, which the next line
        // turns into a stop.
        speed *= std::exp(-(pastEdge ? kEdgeFrictionPerSecond : kFrictionPerSecond) * seconds);
        if (std::fabs(speed) < kStopSpeed) speed = 0.0f;
        coordinate += speed * seconds;
        // Without bounce, the axis that reaches an edge stops there while the other one may coast
        // on.
        if (!bounceEnabled_ && (coordinate > 0.0f || coordinate < low)) {
            coordinate = std::clamp(coordinate, low, 0.0f);
            speed = 0.0f;
        }
    };
    coast(velocity_.x, position.x, minX());
    coast(velocity_.y, position.y, minY());
    moveContainerTo(position);
    // coast sets finished speeds to exactly 0, so this comparison is reliable; motion goes on
    // while either axis moves.
    if (velocity_ != Vec2::ZERO) return;
    motion_ = Motion::NONE;
    // Coasting may have ended past an edge, and the bounce-back then takes over.
    if (bounceEnabled_ && isOutOfBounds()) {
        startScroll(clampToBounds(getInnerContainerPosition()), kBounceBackSeconds, true);
    }
}

}  // namespace engine::ui
