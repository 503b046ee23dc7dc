// RenderTexture: begin/end through the director's renderer, read-backs, saving, and keeping the
// pixels across a lost context.
#include "engine/scene/RenderTexture.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws into an off-screen target and shows the result through a sprite. begin and end must come
// in pairs: they push and pop the target on the director's renderer, and clear is one such pair.
// Drawing is queued, so each read-back flushes the renderer before it takes pixels. The pixels are
// kept in two ways, around a stay in the background through notifications and around a lost
// context through keepBeforeContextEnds, and the foreground restore cancels a pending context
// restore.
RenderTexture* RenderTexture::create(int width, int height, Texture2D::PixelFormat format,
                                     DepthStencilFormat depthStencil)
{
    auto* texture = createAutoreleased<RenderTexture>();
    if (texture && !texture->initWithWidthAndHeight(width, height, format, depthStencil)) return nullptr;
    return texture;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format,
                                           DepthStencilFormat depthStencil)
{
    if (format != Texture2D::PixelFormat::RGBA8888) {
        log("rendertexture: only RGBA8888 colour is supported; using it");
    }
    target_ = RenderTarget::create(width, height, depthStencil == DepthStencilFormat::DEPTH24_STENCIL8);
    if (!target_) return false;
    sprite_ = Sprite::createWithTexture(target_->getTexture());
    // GL keeps the texture's rows bottom-up; the sprite shows it upright.
    sprite_->setFlippedY(true);
    auto* notifications = NotificationCenter::getInstance();
    // The callbacks capture `this`, so the destructor must remove them before the object goes.
    notifications->addObserver(this, EVENT_COME_TO_BACKGROUND, [this](Ref*) { keepPixelsForTheBackground(); });
    notifications->addObserver(this, EVENT_COME_TO_FOREGROUND, [this](Ref*) { restorePixelsFromTheBackground(); });
    return true;
}

RenderTexture::~RenderTexture()
{
    NotificationCenter::getInstance()->removeAllObservers(this);
}

void RenderTexture::begin()
{
    // Only the outermost begin restores: the write-back replaces the whole target and would wipe
    // what an enclosing begin has already drawn.
    if (openBegins_ == 0) restoreAfterALostContext();
    ++openBegins_;
    if (Renderer* renderer = Director::getInstance()->getRenderer()) renderer->pushRenderTarget(target_.get());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a, 1.0f, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth)
{
    beginWithClear(r, g, b, a, depth, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float, int)
{
    begin();
    // The renderer clears depth to the far plane and stencil to 0, which is all the engine uses.
    if (Renderer* renderer = Director::getInstance()->getRenderer()) {
        // Colour is stored premultiplied: (1, 0.5, 0) at alpha 0.5 clears to (0.5, 0.25, 0, 0.5).
        renderer->clear(Color4F(r * a, g * a, b * a, a), target_->hasDepthStencil());
    }
}

void RenderTexture::end()
{
    // An unmatched end stops here; going on would pop a target that another drawer pushed.
    if (openBegins_ == 0) {
        log("rendertexture: end without begin");
        return;
    }
    --openBegins_;
    if (Renderer* renderer = Director::getInstance()->getRenderer()) renderer->popRenderTarget();
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

std::vector<std::uint8_t> RenderTexture::readPixels()
{
    if (Renderer* renderer = Director::getInstance()->getRenderer()) renderer->flush();
    return target_->readPixels();
}

void RenderTexture::readPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& pixels)
{
    if (Renderer* renderer = Director::getInstance()->getRenderer()) renderer->flush();
    target_->readPixels(x, y, width, height, pixels);
}

Image* RenderTexture::newImage(bool flipImage)
{
    std::vector<std::uint8_t> pixels = readPixels();
    int width = getPixelsWide(), height = getPixelsHigh();
    if (flipImage) {
        // In place, a row at a time: a second screen-size buffer costs more than the swaps.
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        std::vector<std::uint8_t> spare(row);
        // Half the height is enough, as each pass settles two rows: with 5 rows, 0 swaps with 4, 1
        // with 3, and 2 stays.
        for (int y = 0; y < height / 2; ++y) {
            std::uint8_t* top = &pixels[row * static_cast<std::size_t>(y)];
            std::uint8_t* bottom = &pixels[row * static_cast<std::size_t>(height - 1 - y)];
            std::memcpy(spare.data(), top, row);
            std::memcpy(top, bottom, row);
            std::memcpy(bottom, spare.data(), row);
        }
    }
    Image* image = Image::create();
    // The last argument marks the data as premultiplied, matching what clear writes into the
    // target.
    if (!image->initWithRawData(pixels.data(), pixels.size(), width, height, 8, true)) return nullptr;
    return image;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA)
{
    auto* files = FileUtils::getInstance();
    std::string path = fileName;
    if (!files->isAbsolutePath(fileName)) {
        const std::string folder = files->getWritablePath();
        if (folder.empty()) return false;  // logged by FileUtils
        path = folder + fileName;
    }
    // Target rows run bottom-up, so they are flipped to put the top row first in the file.
    Image* image = newImage(true);
    return image && image->saveToFile(path, !isRGBA);
}

void RenderTexture::draw(Renderer* renderer, const Mat4& transform)
{
    // A loss may have come with no begin since, so drawing is also a moment to restore, ahead of
    // the sprite's visit.
    if (renderer) restoreAfterALostContext();
    sprite_->visit(renderer, transform, true);
}

void RenderTexture::keepBeforeContextEnds()
{
    // Drawing still queued belongs to the picture too.
    if (Director::getInstance()->getRenderer()) lostPixels_ = readPixels();
}

void RenderTexture::restoreAfterALostContext()
{
    // With no current context the flag and the pixels stay, and the next outermost begin or draw
    // tries again.
    if (!contextLost_ || !GLContext::getCurrent()) return;
    // The rebuilt target starts empty: what it held before the loss comes back.
    contextLost_ = false;
    if (!lostPixels_.empty()) target_->writePixels(lostPixels_.data());
    lostPixels_.clear();
    lostPixels_.shrink_to_fit();
}

void RenderTexture::keepPixelsForTheBackground()
{
    keptPixels_ = readPixels();
}

void RenderTexture::restorePixelsFromTheBackground()
{
    // With nothing kept, contextLost_ and lostPixels_ are left alone, so the restore on the next
    // begin or draw can still happen.
    if (keptPixels_.empty()) return;
    target_->writePixels(keptPixels_.data());
    keptPixels_.clear();
    // The same pixels: nothing more to put back.
    contextLost_ = false;
    lostPixels_.clear();
}

}  // namespace engine
