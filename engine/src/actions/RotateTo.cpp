// Rotation actions, 2D (z only) or about all three axes.
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// The signed turn from `from` to `to` the short way round, in (-180, 180].
float shortestTurn(float from, float to)
{
    // fmod keeps the sign of its first operand, so the remainder can still be almost a full circle
    // either way. From 350 to 10 it gives -340, which the corrections below turn into 20. A
    // remainder of exactly -180 becomes 180, so a half turn has one fixed direction.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn <= -180.0f) turn += 360.0f;
    return turn;
}

}  // namespace

RotateTo* RotateTo::create(float seconds, float degrees)
{
    return createAutoreleased<RotateTo>(seconds, Vec3(0.0f, 0.0f, degrees), true);
}

RotateTo* RotateTo::create(float seconds, const Vec3& degrees)
{
    return createAutoreleased<RotateTo>(seconds, degrees, false);
}

bool RotateTo::init(float seconds, const Vec3& degrees, bool only2D)
{
    end_ = degrees;
    only2D_ = only2D;
    return initWithDuration(seconds);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation3D();
    // The turn is measured from the rotation the node has at this start, so starting again from
    // another angle gives a new delta. In 2D mode x and y get no turn and update passes on z
    // alone.
    delta_ = Vec3(only2D_ ? 0.0f : shortestTurn(start_.x, end_.x), only2D_ ? 0.0f : shortestTurn(start_.y, end_.y),
                  shortestTurn(start_.z, end_.z));
}

void RotateTo::update(float progress)
{
    if (!target_) return;
    Vec3 r = start_ + delta_ * progress;
    if (only2D_) {
        target_->setRotation(r.z);
    } else {
        target_->setRotation3D(r);
    }
}

RotateBy* RotateBy::create(float seconds, float degrees)
{
    return createAutoreleased<RotateBy>(seconds, Vec3(0.0f, 0.0f, degrees));
}

RotateBy* RotateBy::create(float seconds, const Vec3& degrees)
{
    return createAutoreleased<RotateBy>(seconds, degrees);
}

bool RotateBy::init(float seconds, const Vec3& degrees)
{
    delta_ = degrees;
    return initWithDuration(seconds);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The share already added goes back to zero, so a restarted action adds its whole turn again.
    applied_ = Vec3();
}

void RotateBy::update(float progress)
{
    if (!target_) return;
    // Add only this update's share, so other rotations made meanwhile are kept.
    Vec3 wanted = delta_ * progress;
    // With a z turn of 90, progress 0.25 adds 22.5, and progress 0.5 then adds 45 - 22.5 = 22.5.
    target_->setRotation3D(target_->getRotation3D() + (wanted - applied_));
    applied_ = wanted;
}

}  // namespace engine
