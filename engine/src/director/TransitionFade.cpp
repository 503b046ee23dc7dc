// Fade through a colour: a look made of plain node changes.
#include "engine/director/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"

namespace engine {

// Fades one scene out and the next in beneath a coloured layer. updateLook() turns progress into
// the layer's opacity and picks the scene, and drawScenes() visits that scene and then the layer
// on top.
TransitionFade* TransitionFade::create(float seconds, Scene* incoming, const Color3B& color)
{
    return createAutoreleased<TransitionFade>(seconds, incoming, color);
}

bool TransitionFade::initWithColor(float seconds, Scene* incoming, const Color3B& color)
{
    if (!initWithDuration(seconds, incoming)) return false;
    Director* director = Director::getInstance();
    Size visible = director->getVisibleSize();
    layer_ = LayerColor::create(Color4B(color, 0), visible.width, visible.height);
    // The look and draw steps use the layer unchecked, so initialisation has to fail without it.
    if (!layer_) return false;
    layer_->setPosition(director->getVisibleOrigin());
    return true;
}

void TransitionFade::updateLook(float progress)
{
    // Opaque exactly at the middle: 0 → 255 over the first half, 255 → 0 over the second.
    showingIncoming_ = progress >= 0.5f;
    // Progress 0.25 and 0.75 both give 0.5, an opacity of 128; the scenes swap at 0.5, where the
    // cover is 255.
    float cover = showingIncoming_ ? (1.0f - progress) * 2.0f : progress * 2.0f;
    layer_->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(cover * 255.0f), 0L, 255L)));
}

void TransitionFade::drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged)
{
    Scene* shown = showingIncoming_ ? getInScene() : getOutScene();
    if (shown) shown->visit(renderer, transform, transformChanged);
    layer_->visit(renderer, transform, transformChanged);
}

}  // namespace engine
