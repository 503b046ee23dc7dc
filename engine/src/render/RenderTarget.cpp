// RenderTarget: a framebuffer object around a texture, with an optional packed depth-stencil
// buffer. A new (or rebuilt) target starts transparent black (its texture is uploaded so).
#include "engine/render/RenderTarget.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "render/gles2/GLState.h"

namespace engine {

RenderTarget* RenderTarget::create(int pixelsWide, int pixelsHigh, bool withDepthStencil)
{
    return createAutoreleased<RenderTarget>(pixelsWide, pixelsHigh, withDepthStencil);
}

// Makes only the texture. The framebuffer waits until getFramebuffer() is first called with a
// context current, so init issues no framebuffer calls.
bool RenderTarget::init(int pixelsWide, int pixelsHigh, bool withDepthStencil)
{
    texture_ = createAutoreleased<Texture2D>();
    if (!texture_->initEmpty(pixelsWide, pixelsHigh)) {
        log("render: cannot make a render target of %dx%d pixels", pixelsWide, pixelsHigh);
        return false;
    }
    withDepthStencil_ = withDepthStencil;
    return true;
}

RenderTarget::~RenderTarget()
{
    deleteGLObjects();
}

// Returns 0 when there is no context or the build fails. A failed build leaves the name at 0, so
// the next call tries again.
unsigned int RenderTarget::getFramebuffer()
{
    if (!framebuffer_ && GLContext::getCurrent()) build();
    return framebuffer_;
}

bool RenderTarget::build()
{
    GLuint texture = texture_->getName();
    if (!texture) return false;
    // Targets are built on demand, possibly in the middle of a frame, so the caller's framebuffer
    // is put back before returning.
    unsigned int previous = gles2::boundFramebuffer();
    glGenFramebuffers(1, &framebuffer_);
    gles2::bindFramebuffer(framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (withDepthStencil_) {
        glGenRenderbuffers(1, &depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, getPixelsWide(), getPixelsHigh());
        // ES 2 has no combined attachment point, so the one packed buffer is attached twice, once
        // for depth and once for stencil.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    }
    // No clear here: it would change the viewport, scissor and masks of whatever frame is being
    // drawn. The colour texture was uploaded transparent, and each clip clears its stencil bit.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) log("render: a render target of %dx%d pixels is incomplete", getPixelsWide(), getPixelsHigh());
    gles2::bindFramebuffer(previous);
    if (!complete) {
        deleteGLObjects();
        return false;
    }
    return true;
}

std::vector<std::uint8_t> RenderTarget::readPixels()
{
    std::vector<std::uint8_t> pixels;
    readPixels(0, 0, getPixelsWide(), getPixelsHigh(), pixels);
    return pixels;
}

// Reads the part of the rectangle that lies inside the target, as RGBA rows from the bottom up.
// The result has the clipped size: on a target 100 wide, x = -10 with width 30 gives left 0 and
// right 20, so each row holds 20 pixels. A rectangle wholly outside gives an empty vector.
void RenderTarget::readPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& pixels)
{
    const int left = std::clamp(x, 0, getPixelsWide()), bottom = std::clamp(y, 0, getPixelsHigh());
    const int right = std::clamp(x + std::max(width, 0), left, getPixelsWide());
    const int top = std::clamp(y + std::max(height, 0), bottom, getPixelsHigh());
    pixels.resize(static_cast<std::size_t>(right - left) * static_cast<std::size_t>(top - bottom) * 4);
    GLuint framebuffer = pixels.empty() ? 0 : getFramebuffer();
    if (!framebuffer) {
        // The caller may pass in a used vector and resize keeps its old contents, so without a
        // framebuffer the pixels are zeroed explicitly.
        std::fill(pixels.begin(), pixels.end(), std::uint8_t{0});
        return;
    }
    unsigned int previous = gles2::boundFramebuffer();
    gles2::bindFramebuffer(framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(left, bottom, right - left, top - bottom, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gles2::bindFramebuffer(previous);
    gles2::checkErrors("render target read-back");
}

// Replaces the whole picture, so the source must hold width * height * 4 bytes, bottom row first:
// 8192 for a 64x32 target. The texture's storage is reused and stays attached to the framebuffer.
void RenderTarget::writePixels(const std::uint8_t* rgbaBottomUp)
{
    if (!rgbaBottomUp || !getFramebuffer()) return;
    gles2::bindTexture(texture_->getName());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, getPixelsWide(), getPixelsHigh(), GL_RGBA, GL_UNSIGNED_BYTE, rgbaBottomUp);
}

// With no context current there is nothing to delete from, so the names are only dropped.
void RenderTarget::deleteGLObjects()
{
    if (GLContext::getCurrent()) {
        if (framebuffer_) {
            // GL may hand a deleted name out again, so the tracked binding must not go on naming
            // it.
            gles2::forgetFramebuffer(framebuffer_);
            glDeleteFramebuffers(1, &framebuffer_);
        }
        if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    }
    framebuffer_ = depthStencil_ = 0;
}

// Makes no GL calls: the names died with their context, and in a new one the same numbers could
// belong to other objects.
void RenderTarget::forgetGLObjects()
{
    framebuffer_ = depthStencil_ = 0;
}

// Relies on the name having been zeroed by forgetGLObjects(); with a name still set this does
// nothing.
void RenderTarget::rebuildGLObjects()
{
    getFramebuffer();
}

}  // namespace engine
