// An off-screen framebuffer: a colour texture (RGBA8888) and, optionally, a depth 24 + stencil 8
// buffer (needed to clip inside it). Renderer::pushRenderTarget draws into it, one pixel per
// point, with the world's origin at its bottom-left corner.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/GLObjectRegistry.h"
#include "engine/render/Texture2D.h"

namespace engine {

class RenderTarget : public Ref, public GLResource {
public:
    static RenderTarget* create(int pixelsWide, int pixelsHigh, bool withDepthStencil);

    bool init(int pixelsWide, int pixelsHigh, bool withDepthStencil);

    Texture2D* getTexture() const { return texture_.get(); }
    int getPixelsWide() const { return texture_->getPixelsWide(); }
    int getPixelsHigh() const { return texture_->getPixelsHigh(); }
    bool hasDepthStencil() const { return withDepthStencil_; }

    // The framebuffer name, made (or rebuilt) when needed; 0 without a current context.
    unsigned int getFramebuffer();

    // RGBA bytes, rows bottom-up as GL gives them; the renderer must have been flushed. Without a
    // context every pixel reads as transparent black.
    std::vector<std::uint8_t> readPixels();
    // The same for a rectangle (pixels, origin bottom-left; clipped to the target) into `pixels`,
    // resized to it and reusing its memory: a read-back made often (every bite of a meal) should
    // not allocate and fault in megabytes each time.
    void readPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& pixels);
    // Puts pixels back (rows bottom-up), as after a lost context.
    void writePixels(const std::uint8_t* rgbaBottomUp);

    void forgetGLObjects() override;
    void rebuildGLObjects() override;
    ~RenderTarget() override;

private:
    bool build();
    void deleteGLObjects();

    RefPtr<Texture2D> texture_;
    bool withDepthStencil_ = false;
    unsigned int framebuffer_ = 0;
    unsigned int depthStencil_ = 0;
};

}  // namespace engine
