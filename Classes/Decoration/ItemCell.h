// One icon of a decoration item list: an optional frame picture (and a selected one, hidden at
// first) behind an icon button, all centred on the cell's origin. The cell takes part in a touch
// that begins on the icon without swallowing it, so the list beneath still scrolls, and reports
// the tap when the finger is lifted, wherever that is; the list decides whether the tap counts.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Event;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace engine

class ItemCell : public engine::Node {
public:
    // Autoreleased, or null. An empty frame path means no frame of that kind.
    static ItemCell* create(const std::string& frameImage, const std::string& selectedFrameImage,
                            const std::string& iconImage);
    using engine::Node::init;
    bool init(const std::string& frameImage, const std::string& selectedFrameImage, const std::string& iconImage);

    // Run with the cell when a touch that began on the icon ends; an empty one is skipped.
    std::function<void(ItemCell*)> cellCallback;

    // Shows the selected frame and hides the normal one, or the reverse (each only when present).
    void setSelected(bool selected);

    engine::Sprite* getFrameSprite() const { return frameSprite; }
    engine::Sprite* getSelectedFrameSprite() const { return selectedFrameSprite; }
    engine::ui::Button* getIconButton() const { return iconButton; }

protected:
    ItemCell() = default;

private:
    bool _onTouchBegan(engine::Touch* touch, engine::Event* event);
    void _onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Children (owned through the tree); the frames are null when their path is empty.
    engine::Sprite* frameSprite = nullptr;
    engine::Sprite* selectedFrameSprite = nullptr;
    engine::ui::Button* iconButton = nullptr;
    std::string frameImage;
    std::string selectedFrameImage;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
