// Fade through a colour: a full-screen layer of the colour fades in over the outgoing scene in the
// first half, the incoming scene replaces it at the middle (fully covered), and the layer fades out
// over the incoming scene in the second half.
#pragma once

#include "engine/director/TransitionScene.h"
#include "engine/math/Color.h"

namespace engine {

class LayerColor;

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float seconds, Scene* incoming, const Color3B& color = Color3B::BLACK);
    bool initWithColor(float seconds, Scene* incoming, const Color3B& color);
    using TransitionScene::init;
    bool init(float seconds, Scene* incoming, const Color3B& color) { return initWithColor(seconds, incoming, color); }

    LayerColor* getColorLayer() const { return layer_.get(); }
    // Whether the incoming scene is the one shown now.
    bool isShowingIncoming() const { return showingIncoming_; }

protected:
    void updateLook(float progress) override;
    void drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged) override;

private:
    RefPtr<LayerColor> layer_;
    bool showingIncoming_ = false;
};

}  // namespace engine
