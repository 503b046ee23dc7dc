// Hit testing through the inverse of the node-to-world transform.
#include "ui/HitTest.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine::ui {

// Takes the world point into the node's own space, where a plain rectangle test is enough however
// the ancestors turn or scale it. The second function walks up the parents for visibility.
bool containsWorldPoint(const Node* node, const Vec2& worldPoint)
{
    AffineTransform toWorld = node->getNodeToWorldAffineTransform();
    float determinant = toWorld.a * toWorld.d - toWorld.b * toWorld.c;
    // A zero determinant has no inverse, and a non-finite one gives no usable point.
    if (determinant == 0.0f || !std::isfinite(determinant)) return false;
    Vec2 local = toWorld.getInverse().applyToPoint(worldPoint);
    return Rect(Vec2::ZERO, node->getContentSize()).containsPoint(local);
}

bool isShownOnStage(const Node* node)
{
    if (!node->isRunning()) return false;
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

}  // namespace engine::ui
