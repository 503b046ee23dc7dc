// An off-screen picture that nodes are drawn into, and a node that shows it.
//
//   rt->beginWithClear(0, 0, 0, 0); node->visit(renderer, Mat4::IDENTITY, true); rt->end();
//
// Between begin and end, drawing goes into the texture at one pixel per point with the world's
// origin at its bottom-left corner, so a node visited with an identity parent transform lands
// where it stands on a screen of the texture's size. begin/end nest. Drawing is queued in the
// director's renderer; `Renderer::flush()` executes it at once, and read-backs flush first.
//
// The node shows the texture through its sprite, centred on the node's position. While it
// observes the engine's background and foreground notifications it keeps its pixels across a
// lost context (read back on going to the background, written back on return); a caller that
// does not need that takes it off them (NotificationCenter::removeObserver with this object).
// A context can also be lost in the middle of a play, with no notice to the game: the node reads
// its pixels back when the context is about to be thrown away (GLContext::recreate) and writes
// them back when it is next drawn into or shown. Nothing is copied while the context lives: a
// read-back of every drawing would cost a screen-size glReadPixels per bite of a meal.
// Without a renderer (logic tests) nothing is drawn and read-backs are transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/io/Image.h"
#include "engine/render/GLObjectRegistry.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

enum class DepthStencilFormat : unsigned int { NONE = 0, DEPTH24_STENCIL8 = 0x88F0 };

class RenderTexture : public Node, private GLResource {
public:
    // Sizes in pixels (= points). Only RGBA8888 colour exists.
    static RenderTexture* create(int width, int height,
                                 Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888,
                                 DepthStencilFormat depthStencil = DepthStencilFormat::NONE);
    bool initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format, DepthStencilFormat depthStencil);

    void begin();
    // Begins and clears colour (straight values 0..1), and depth and stencil when there are any.
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    void end();
    // Clears to the colour now (a begin and end of its own).
    void clear(float r, float g, float b, float a);

    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const { return target_->getTexture(); }
    int getPixelsWide() const { return target_->getPixelsWide(); }
    int getPixelsHigh() const { return target_->getPixelsHigh(); }
    Texture2D::PixelFormat getPixelFormat() const { return Texture2D::PixelFormat::RGBA8888; }

    // RGBA bytes premultiplied by alpha, rows bottom-up as GL gives them.
    std::vector<std::uint8_t> readPixels();
    // A rectangle of them (pixels, origin bottom-left) into `pixels`, reusing its memory.
    void readPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& pixels);
    // The pixels as a picture (autoreleased), rows top-down unless `flipImage` is false; its
    // colour is premultiplied (Image::hasPremultipliedAlpha).
    Image* newImage(bool flipImage = true);
    // PNG or JPEG by the extension; a relative name goes into the writable folder. PNG keeps
    // alpha when `isRGBA`.
    bool saveToFile(const std::string& fileName, bool isRGBA = true);

    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    void keepPixelsForTheBackground();
    void restorePixelsFromTheBackground();
    void keepBeforeContextEnds() override;
    void forgetGLObjects() override { contextLost_ = true; }
    void rebuildGLObjects() override {}
    // After a lost context, the pixels kept before it went go back into the rebuilt target.
    void restoreAfterALostContext();

    RefPtr<RenderTarget> target_;
    RefPtr<Sprite> sprite_;
    int openBegins_ = 0;
    std::vector<std::uint8_t> keptPixels_;
    std::vector<std::uint8_t> lostPixels_;  // read back as the context ended
    bool contextLost_ = false;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
