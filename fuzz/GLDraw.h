// Drawing in the fuzz targets that reach the GPU: a node drawn once into a small render target of
// the test context, so that uploads and draw calls of fuzzed data run too. Without headless GL the
// targets still run everything else.
#pragma once

#include "engine/math/Mat4.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Node.h"
#include "engine/testing/GLTestContext.h"

namespace fuzz {

inline void drawOnce(engine::Node* node)
{
    engine::GLTestContext* gl = engine::GLTestContext::get();
    if (!gl || !node) return;
    engine::Renderer* renderer = gl->getRenderer();
    engine::RefPtr<engine::RenderTarget> target = engine::RenderTarget::create(64, 64, true);
    if (!target) return;
    renderer->pushRenderTarget(target.get());
    node->visit(renderer, engine::Mat4::IDENTITY, true);
    renderer->popRenderTarget();
}

}  // namespace fuzz
