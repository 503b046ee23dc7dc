// Sprite: the picture's region and trimming, flipping, and the one quad it hands the renderer.
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Keeps one textured quad in node space and, on each draw, places it through the transform into
// the renderer's storage. The texture, rectangle and frame setters end in the three-argument
// setTextureRect, which records the region, content size and trimming offset and has
// updateLocalQuad rebuild the corners. That method reads texture_ and frameOffset_, so both must
// be up to date before it is called. A missing frame name leads to the placeholder texture, which
// is shown whole.
Sprite* Sprite::create()
{
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& filename)
{
    auto* sprite = createAutoreleased<Sprite>();
    if (sprite) sprite->initWithFile(filename);
    return sprite;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    auto* sprite = createAutoreleased<Sprite>();
    if (sprite) sprite->initWithFile(filename, rect);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    auto* sprite = createAutoreleased<Sprite>();
    if (sprite) sprite->initWithTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    auto* sprite = createAutoreleased<Sprite>();
    if (sprite) sprite->initWithTexture(texture, rect, rotated);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    auto* sprite = createAutoreleased<Sprite>();
    if (sprite) sprite->initWithSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    auto* sprite = createAutoreleased<Sprite>();
    if (sprite) sprite->initWithSpriteFrameName(frameName);
    return sprite;
}

bool Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& filename)
{
    setTexture(filename);
    return true;
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    // Has to come before the rectangle: setTexture selects the whole picture and would undo a
    // narrower choice made earlier.
    setTexture(filename);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    setTexture(texture);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    setTexture(texture);
    // Passing the rectangle's own size as the untrimmed size means nothing was trimmed, so the
    // content size equals the rectangle.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName)
{
    setSpriteFrame(frameName);
    return true;
}

void Sprite::setTexture(const std::string& filename)
{
    setTexture(TextureCache::getInstance()->addImage(filename));
}

// A new texture drops the old region and trimming and shows the picture whole. Null is accepted
// and leaves a sprite of zero size that draws nothing.
void Sprite::setTexture(Texture2D* texture)
{
    texture_ = texture;
    showWholeTexture();
}

void Sprite::showWholeTexture()
{
    Size size = texture_ ? texture_->getContentSize() : Size::ZERO;
    // Cleared first because setTextureRect adds it to the picture's position; an offset left from
    // an earlier frame would shift the new picture.
    frameOffset_ = Vec2::ZERO;
    setTextureRect(Rect(Vec2::ZERO, size), false, size);
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    // The placeholder stands for the whole missing picture, whatever part of it was asked for.
    if (TextureCache::getInstance()->isPlaceholder(texture_.get()) && texture_->getContentSize() != rect.size) {
        // This calls back into setTextureRect with the texture's full size, so the test above
        // fails the second time and the recursion stops after one step.
        showWholeTexture();
        return;
    }
    region_.rect = rect;
    region_.rotated = rotated;
    // Must precede updateLocalQuad, which reads the content size to mirror the picture.
    setContentSize(untrimmedSize);
    // Trimming is taken as centred, then moved by the frame's offset. A 60 by 40 picture cut from
    // 100 by 80 with offset (5, -10) lands at (20 + 5, 20 - 10) = (25, 10).
    offsetInContent_ = Vec2((untrimmedSize.width - rect.size.width) / 2 + frameOffset_.x,
                            (untrimmedSize.height - rect.size.height) / 2 + frameOffset_.y);
    updateLocalQuad();
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    // A null frame leaves the current picture in place.
    if (!frame) return;
    texture_ = frame->getTexture();
    frameOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("sprite: missing frame %s", frameName.c_str());
        setTexture(TextureCache::getInstance()->getPlaceholderTexture());
        return;
    }
    setSpriteFrame(frame);
}

// Makes a new frame from the current state, with the content size serving as the untrimmed size. A
// size changed since the frame was set is therefore carried into the result.
SpriteFrame* Sprite::getSpriteFrame() const
{
    if (!texture_) return nullptr;
    return SpriteFrame::createWithTexture(texture_.get(), region_.rect, region_.rotated, frameOffset_,
                                          getContentSize());
}

// Compares contents, not frame identity, so an equal frame built separately also matches. The
// trimming offset and untrimmed size are left out: frames that differ only in those count as the
// same.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == region_.rect &&
           frame->isRotated() == region_.rotated;
}

void Sprite::setFlippedX(bool flipped)
{
    if (flippedX_ == flipped) return;
    flippedX_ = flipped;
    updateLocalQuad();
}

void Sprite::setFlippedY(bool flipped)
{
    if (flippedY_ == flipped) return;
    flippedY_ = flipped;
    updateLocalQuad();
}

// Rebuilds the corners from the region, content size, offset and flips, so it has to run after any
// of these changes here. Flipping swaps texture coordinates and leaves the corner order of the
// positions alone.
void Sprite::updateLocalQuad()
{
    const Size& content = getContentSize();
    const Size& size = region_.rect.size;
    // A mirrored picture also mirrors where trimming put it.
    float x0 = flippedX_ ? content.width - offsetInContent_.x - size.width : offsetInContent_.x;
    // With a content height of 80, an offset of 10 and a picture 40 high, flipping moves the lower
    // edge from 10 to 30, leaving the gap of 10 at the top.
    float y0 = flippedY_ ? content.height - offsetInContent_.y - size.height : offsetInContent_.y;
    float x1 = x0 + size.width, y1 = y0 + size.height;
    localQuad_.bottomLeft.position = {x0, y0};
    localQuad_.bottomRight.position = {x1, y0};
    localQuad_.topLeft.position = {x0, y1};
    localQuad_.topRight.position = {x1, y1};
    // Positions need only sizes, but texture coordinates need the texture itself, so without one
    // the old coordinates stay; draw refuses to run in that state.
    if (!texture_) return;
    // Picture corners, then swapped for the mirrors.
    Vec2 bl = region_.texCoordAt(*texture_, 0, 0), br = region_.texCoordAt(*texture_, size.width, 0);
    Vec2 tl = region_.texCoordAt(*texture_, 0, size.height);
    Vec2 tr = region_.texCoordAt(*texture_, size.width, size.height);
    // The two swaps are independent. With both flips on, the bottom left corner ends up with the
    // coordinates of the original top right, a half turn.
    if (flippedX_) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (flippedY_) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    localQuad_.bottomLeft.texCoord = bl;
    localQuad_.bottomRight.texCoord = br;
    localQuad_.topLeft.texCoord = tl;
    localQuad_.topRight.texCoord = tr;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform)
{
    if (!renderer || !texture_) return;
    // The returned quad is filled in place below, which saves building a copy; null means there is
    // nothing to write to.
    Quad* quad = renderer->appendQuads(texture_.get(), blend_, 1);
    if (!quad) return;
    const float* m = transform.m;
    // Worked out at each draw and not stored in localQuad_, so a change of colour or opacity needs
    // no rebuild.
    Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    // The node's space to the world with z dropped: 3D turns draw orthographically.
    auto place = [m, color](QuadVertex& to, const QuadVertex& from) {
        float x = from.position.x, y = from.position.y;
        // The matrix is stored by columns, with the translation in m[12] and m[13]. The corner's
        // own z counts as 0, so its column is left out.
        to.position = {m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13]};
        to.color = color;
        to.texCoord = from.texCoord;
    };
    place(quad->bottomLeft, localQuad_.bottomLeft);
    place(quad->bottomRight, localQuad_.bottomRight);
    place(quad->topLeft, localQuad_.topLeft);
    place(quad->topRight, localQuad_.topRight);
}

}  // namespace engine
