// Small helpers of the choice screens' tests: the frame length and where to touch a node.
#pragma once

#include "engine/scene/Node.h"

namespace choice_test {

inline constexpr double kFrame = 1.0 / 60.0;

// The middle of the node's content rectangle, in world points.
inline engine::Vec2 centreOf(engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

}  // namespace choice_test
