// Fade through a colour, and the move-in transitions: looks made of plain node changes.
#include "engine/director/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/director/TransitionMoveIn.h"
#include "engine/scene/LayerColor.h"

namespace engine {

// Turns a progress from 0 to 1 into node changes. The fade sets the opacity of a colour layer and
// swaps the scene drawn beneath it at the midpoint, where the layer hides the swap. The move-in
// transitions slide the incoming scene from startOffset to zero, and each subclass supplies only
// its direction.
TransitionFade* TransitionFade::create(float seconds, Scene* incoming, const Color3B& color)
{
    return createAutoreleased<TransitionFade>(seconds, incoming, color);
}

// The layer starts with alpha 0 and covers the visible area as measured here; its position matters
// under NO_BORDER, where that area need not start at zero.
bool TransitionFade::initWithColor(float seconds, Scene* incoming, const Color3B& color)
{
    if (!initWithDuration(seconds, incoming)) return false;
    Director* director = Director::getInstance();
    Size visible = director->getVisibleSize();
    layer_ = LayerColor::create(Color4B(color, 0), visible.width, visible.height);
    if (!layer_) return false;
    layer_->setPosition(director->getVisibleOrigin());
    return true;
}

void TransitionFade::updateLook(float progress)
{
    // Opaque exactly at the middle: 0 → 255 over the first half, 255 → 0 over the second.
    showingIncoming_ = progress >= 0.5f;
    // Progress 0.25 and 0.75 both give a cover of 0.5, which rounds to opacity 128.
    float cover = showingIncoming_ ? (1.0f - progress) * 2.0f : progress * 2.0f;
    layer_->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(cover * 255.0f), 0L, 255L)));
}

void TransitionFade::drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged)
{
    // The outgoing scene may be null; the layer is then drawn alone during the first half.
    Scene* shown = showingIncoming_ ? getInScene() : getOutScene();
    if (shown) shown->visit(renderer, transform, transformChanged);
    layer_->visit(renderer, transform, transformChanged);
}

// With an 800-wide offset, progress 0.25 leaves the scene at x = 600.
void TransitionMoveIn::updateLook(float progress)
{
    getInScene()->setPosition(startOffset() * (1.0f - progress));
}

// Clears the offset whatever progress was reached, as a transition can be completed early by
// another scene change.
void TransitionMoveIn::restoreScenes()
{
    getInScene()->setPosition(Vec2::ZERO);
}

TransitionMoveInR* TransitionMoveInR::create(float seconds, Scene* incoming)
{
    return createAutoreleased<TransitionMoveInR>(seconds, incoming);
}

Vec2 TransitionMoveInR::startOffset() const
{
    return Vec2(Director::getInstance()->getWinSize().width, 0.0f);
}

TransitionMoveInT* TransitionMoveInT::create(float seconds, Scene* incoming)
{
    return createAutoreleased<TransitionMoveInT>(seconds, incoming);
}

Vec2 TransitionMoveInT::startOffset() const
{
    return Vec2(0.0f, Director::getInstance()->getWinSize().height);
}

TransitionMoveInB* TransitionMoveInB::create(float seconds, Scene* incoming)
{
    return createAutoreleased<TransitionMoveInB>(seconds, incoming);
}

// Design y grows upwards, so the negative height starts the scene below the screen.
Vec2 TransitionMoveInB::startOffset() const
{
    return Vec2(0.0f, -Director::getInstance()->getWinSize().height);
}

}  // namespace engine
