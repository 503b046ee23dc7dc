// Hit testing shared by the widgets and the menu: points against a node's content rectangle
// through its full transform, and whether a node can be seen at all.
#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

namespace engine::ui {

// Inside the node's content rectangle (edges included) through its full transform; a node squashed
// flat (edge-on, or scaled to 0) contains nothing.
bool containsWorldPoint(const Node* node, const Vec2& worldPoint);
// On stage, and the node and all its ancestors are visible.
bool isShownOnStage(const Node* node);

}  // namespace engine::ui
