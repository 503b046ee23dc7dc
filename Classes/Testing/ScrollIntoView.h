// For scripted taps on a list: scrolls a vertical list so that one of its items stands in it.
#pragma once

#include <algorithm>

#include "ExpandScrollView.h"
#include "engine/scene/Node.h"

namespace testplay {

// Moves `view`'s inner container so that `node` (one of its items) stands at the view's middle,
// as far as the list's ends allow.
inline void scrollIntoView(ExpandScrollView* view, const engine::Node* node)
{
    const float viewHeight = view->getContentSize().height;
    const float inner = view->getInnerContainer()->getContentSize().height;
    const float wanted = viewHeight / 2.0f - node->getPosition().y;
    view->setInnerContainerPosition(engine::Vec2(0.0f, std::clamp(wanted, std::min(viewHeight - inner, 0.0f), 0.0f)));
}

}  // namespace testplay
