// Clipping in the renderer. Stencil clips nest by bits: clip n owns bit n; its area is marked
// inside the area of the clips around it, and its content passes where the bits of every open clip
// hold their wanted values (set, or clear for an inverted clip). Scissor boxes nest by
// intersection. Every change flushes the batch first, since it changes what the batch may touch.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "render/gles2/GLState.h"

namespace engine {

int Renderer::stencilBitsOfTarget()
{
    if (current_.stencilBits < 0) {
        GLint bits = 0;
        glGetIntegerv(GL_STENCIL_BITS, &bits);
        current_.stencilBits = std::min<GLint>(bits, 8);
    }
    return current_.stencilBits;
}

bool Renderer::beginStencilClip(float alphaThreshold)
{
    flush();
    if (current_.discard) return false;
    int bits = stencilBitsOfTarget();
    if (static_cast<int>(stencilLevels_.size()) >= bits) {
        if (!stencilOverflowLogged_) {
            if (bits == 0) {
                log("render: a clip in a target without a stencil buffer draws unclipped");
            } else {
                log("render: clips nested deeper than %d draw unclipped", bits);
            }
            stencilOverflowLogged_ = true;
        }
        return false;
    }
    StencilLevel level;
    level.bit = 1u << stencilLevels_.size();
    if (!stencilLevels_.empty()) {
        level.outerRef = stencilLevels_.back().ref;
        level.outerMask = stencilLevels_.back().mask;
    }
    level.alphaThreshold = alphaThreshold;
    stencilLevels_.push_back(level);

    // Start the bit from nothing (only this bit: the outer clips keep theirs).
    glEnable(GL_STENCIL_TEST);
    glStencilMask(level.bit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    applyStencil();
    return true;
}

void Renderer::beginStencilContent(bool inverted)
{
    if (stencilLevels_.empty() || !stencilLevels_.back().marking) {
        log("render: beginStencilContent without beginStencilClip");
        return;
    }
    flush();
    StencilLevel& level = stencilLevels_.back();
    level.marking = false;
    level.ref = level.outerRef | (inverted ? 0u : level.bit);
    level.mask = level.outerMask | level.bit;
    applyStencil();
}

void Renderer::endStencilClip()
{
    if (stencilLevels_.empty()) {
        log("render: endStencilClip without beginStencilClip");
        return;
    }
    flush();
    stencilLevels_.pop_back();
    applyStencil();
}

void Renderer::applyStencil()
{
    if (current_.discard) return;
    if (stencilLevels_.empty()) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    const StencilLevel& level = stencilLevels_.back();
    glEnable(GL_STENCIL_TEST);
    if (level.marking) {
        // Pass inside the outer clips; write this clip's bit where the stencil drawing lands.
        glStencilFunc(GL_EQUAL, static_cast<GLint>(level.outerRef | level.bit), level.outerMask);
        glStencilMask(level.bit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    } else {
        glStencilFunc(GL_EQUAL, static_cast<GLint>(level.ref), level.mask);
        glStencilMask(0);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

void Renderer::pushScissor(const Rect& worldRect)
{
    flush();
    // World points to target pixels through the current viewport.
    const Rect& v = current_.viewport;
    float sx = v.size.width / current_.sizeInPoints.width;
    float sy = v.size.height / current_.sizeInPoints.height;
    float x0 = v.origin.x + worldRect.getMinX() * sx, x1 = v.origin.x + worldRect.getMaxX() * sx;
    float y0 = v.origin.y + worldRect.getMinY() * sy, y1 = v.origin.y + worldRect.getMaxY() * sy;
    if (!scissorStack_.empty()) {
        const Rect& outer = scissorStack_.back();
        x0 = std::max(x0, outer.getMinX());
        y0 = std::max(y0, outer.getMinY());
        x1 = std::min(x1, outer.getMaxX());
        y1 = std::min(y1, outer.getMaxY());
    }
    scissorStack_.emplace_back(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    applyScissor();
}

void Renderer::popScissor()
{
    if (scissorStack_.empty()) {
        log("render: popScissor without pushScissor");
        return;
    }
    flush();
    scissorStack_.pop_back();
    applyScissor();
}

void Renderer::applyScissor()
{
    if (current_.discard) return;
    if (scissorStack_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& box = scissorStack_.back();
    auto x0 = std::lround(box.getMinX()), y0 = std::lround(box.getMinY());
    auto x1 = std::lround(box.getMaxX()), y1 = std::lround(box.getMaxY());
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0L, x1 - x0)),
              static_cast<GLsizei>(std::max(0L, y1 - y0)));
}

}  // namespace engine
