// A modal message: the screen darkens and a frame with the text either slides in from the left
// and stays a second, or stands in place for 3 s; then the layer removes itself. While it is shown
// it claims and swallows every touch.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class TipLayer : public engine::Layer {
public:
    static TipLayer* create();
    bool init() override;

    // Shows `text`; with `slide` the frame comes in from off screen on the left.
    void showTip(const std::string& text, bool slide);

    engine::Sprite* getFrame() const { return frame; }
    engine::Label* getLabel() const { return label; }

protected:
    TipLayer() = default;

private:
    // Children (owned through the tree).
    engine::Sprite* frame = nullptr;
    engine::Label* label = nullptr;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
