// DecorationGesture: the traces are the developer's own and stay as they were; the angle comes
// from the touch's start, so a turn never drifts however many events a drag has.
#include "DecorationGesture.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace DecorationGesture {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kLeastScale = 0.5f;
constexpr float kScaleBelowLeast = 0.55f;
constexpr float kMostScale = 1.5f;
constexpr float kScaleFromMost = 1.45f;

void turnWithFinger(Node* holder, const Touch* touch, float startRotation)
{
    const Vec2 from = touch->getStartLocation() - holder->getPosition();
    const Vec2 to = touch->getLocation() - holder->getPosition();
    // The angle is anticlockwise-positive, the node's rotation clockwise-positive.
    holder->setRotation(startRotation - Vec2::angleRadians(from, to) * kDegreesPerRadian);
}

}  // namespace

float halfDiagonal(double width, double height)
{
    return static_cast<float>(std::sqrt(width * height * 0.5));
}

void applyMovement(Node* holder, int mode, const Touch* touch, const Rect& limit, float halfDiagonal,
                   float startRotation, Node* closeButton, Node* handle)
{
    if (mode == MODE_MOVE) {
        const Vec2 next = holder->getPosition() + touch->getDelta();
        // No clamping: a movement that would cross the limit is dropped on both axes.
        if (limit.equals(Rect::ZERO) || limit.containsPoint(next)) holder->setPosition(next);
        return;
    }
    if (mode == MODE_ROTATE) {
        turnWithFinger(holder, touch, startRotation);
        return;
    }
    if (mode != MODE_SCALE_ROTATE || halfDiagonal <= 0.0f) return;

    const Vec2 at = touch->getLocation();
    const float distance = at.distance(holder->getPosition());
    float scale = distance / halfDiagonal;
    log(" po %f, po%f, ", at.x, at.y);
    log(" getPositionX %f, getPositionY%f, ", holder->getPositionX(), holder->getPositionY());
    log("distance %f", distance);
    log("m_ScaleB %f", scale);
    holder->setScale(scale);
    if (scale < kLeastScale) {
        scale = kScaleBelowLeast;
        holder->setScale(scale);
    } else if (scale >= kMostScale) {
        scale = kScaleFromMost;
        holder->setScale(scale);
    } else {
        turnWithFinger(holder, touch, startRotation);
    }
    if (closeButton) closeButton->setScale(1.0f / scale);
    if (handle) handle->setScale(1.0f / scale);
    log("m_ScaleA %f", scale);
}

}  // namespace DecorationGesture
