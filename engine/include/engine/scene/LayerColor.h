// A layer filled with one colour: the colour and opacity are the node's own (so fades and tints
// act on it), its size the visible area unless given. The drawing (a quad in the displayed colour
// and opacity) belongs to the render module.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Transparent black, the visible size.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    using Layer::init;
    bool init(const Color4B& color, float width, float height) { return initWithColor(color, width, height); }

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void draw(Renderer* renderer, const Mat4& transform) override;
};

}  // namespace engine
