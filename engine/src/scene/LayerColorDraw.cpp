// The drawing of LayerColor (its logic lives with the core scene code): one solid quad over the
// content size in the displayed colour and opacity. A clear layer (a container, or a shade faded
// out) draws nothing: blended premultiplied, its quad would leave every pixel as it is, and it would
// still cost the fill of its whole area. Only a stencil being marked takes it as it covers.
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"

namespace engine {

void LayerColor::draw(Renderer* renderer, const Mat4& transform)
{
    if (!renderer) return;
    const Size& size = getContentSize();
    Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    if (color.a == 0 && !renderer->isMarkingStencil()) return;
    Quad quad;
    quad.bottomLeft = {transform.transformPoint(Vec2(0, 0)), color, {0, 0}};
    quad.bottomRight = {transform.transformPoint(Vec2(size.width, 0)), color, {1, 0}};
    quad.topLeft = {transform.transformPoint(Vec2(0, size.height)), color, {0, 1}};
    quad.topRight = {transform.transformPoint(Vec2(size.width, size.height)), color, {1, 1}};
    renderer->drawQuads(nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
}

}  // namespace engine
