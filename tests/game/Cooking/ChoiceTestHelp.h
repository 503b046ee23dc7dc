// Small helpers of the choice screens' tests: the frame length, where to touch a node, and the
// package choice's buttons.
#pragma once

#include <vector>

#include "ChoosePackageScene.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace choice_test {

inline constexpr double kFrame = 1.0 / 60.0;

// The middle of the node's content rectangle, in world points.
inline engine::Vec2 centreOf(engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// The package buttons as added: name tag 1, food 1, name tag 2, food 2 (none before they enter).
inline std::vector<engine::ui::Button*> packageButtons(const ChoosePackageScene* scene)
{
    std::vector<engine::ui::Button*> buttons;
    if (!scene) return buttons;
    for (engine::Node* child : scene->getUILayer()->getChildren()) {
        if (auto* button = dynamic_cast<engine::ui::Button*>(child)) buttons.push_back(button);
    }
    return buttons;
}

// All four have landed and take taps.
inline bool packagesReady(const ChoosePackageScene* scene)
{
    std::vector<engine::ui::Button*> buttons = packageButtons(scene);
    if (buttons.size() != 4) return false;
    for (engine::ui::Button* button : buttons) {
        if (!button->isEnabled()) return false;
    }
    return true;
}

}  // namespace choice_test
