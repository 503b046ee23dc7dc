// Scale9Sprite: nine quads cut from one picture by the insets.
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Stretches a picture to the node's content size while its corners keep their own size wherever
// they fit. The insets divide the picture into three columns and three rows; draw works out the
// edges of each axis with stops and sends up to nine quads in one call. The inset setters only
// store numbers, so a change shows at the next draw. The frame has to be set before the cap
// insets, because the right and bottom insets are measured from its size.
Scale9Sprite* Scale9Sprite::create()
{
    return createAutoreleased<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename)
{
    return create(filename, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets)
{
    auto* sprite = createAutoreleased<Scale9Sprite>();
    if (sprite) sprite->initWithFile(filename, capInsets);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    auto* sprite = createAutoreleased<Scale9Sprite>();
    if (sprite) sprite->initWithSpriteFrame(frame);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("sprite: missing frame %s", frameName.c_str());
        Texture2D* placeholder = TextureCache::getInstance()->getPlaceholderTexture();
        // Wraps the whole placeholder as a frame, so a missing name still gives a sprite with a
        // picture and a size.
        frame = SpriteFrame::createWithTexture(placeholder, Rect(Vec2::ZERO, placeholder->getContentSize()));
    }
    return createWithSpriteFrame(frame);
}

bool Scale9Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& filename, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())),
                               capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    setSpriteFrame(frame);
    // A rectangle with no size stands for no insets. Passed on, Rect::ZERO would set right_ and
    // bottom_ to the picture's full width and height.
    if (capInsets.size.width > 0 || capInsets.size.height > 0) setCapInsets(capInsets);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return;
    texture_ = frame->getTexture();
    region_.rect = frame->getRect();
    region_.rotated = frame->isRotated();
    // Compared before originalSize_ is overwritten. A node still at its picture's size follows the
    // new picture, while one resized to 200 by 50, say, keeps that size.
    bool sizeWasThePicture = getContentSize() == originalSize_;
    originalSize_ = frame->getRect().size;
    if (sizeWasThePicture) setContentSize(originalSize_);
}

// The rectangle is the stretchable middle, measured from the picture's top left. In a picture 30
// wide, a middle from 10 to 20 gives left 10 and right 10. The insets are stored as distances from
// the edges, and a later frame change does not recompute them.
void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    left_ = capInsets.getMinX();
    top_ = capInsets.getMinY();
    right_ = originalSize_.width - capInsets.getMaxX();
    bottom_ = originalSize_.height - capInsets.getMaxY();
}

// Rebuilds the middle rectangle from the four insets, so it also reflects changes made through the
// single setters.
Rect Scale9Sprite::getCapInsets() const
{
    return Rect(left_, top_, originalSize_.width - left_ - right_, originalSize_.height - top_ - bottom_);
}

void Scale9Sprite::setInsetLeft(float inset)
{
    left_ = inset;
}

void Scale9Sprite::setInsetTop(float inset)
{
    top_ = inset;
}

void Scale9Sprite::setInsetRight(float inset)
{
    right_ = inset;
}

void Scale9Sprite::setInsetBottom(float inset)
{
    bottom_ = inset;
}

namespace {

// Edges along one axis: picture stops and drawn stops, with the insets shrunk to fit.
void stops(float picture, float drawn, float low, float high, float pictureStops[4], float drawnStops[4])
{
    // The low inset takes its share first and the high one gets what is left, so the middle is
    // never negative: in a picture of 30, insets of 20 and 20 become 20 and 10.
    low = std::clamp(low, 0.0f, picture);
    high = std::clamp(high, 0.0f, picture - low);
    float drawnLow = low, drawnHigh = high;
    // Too little room shrinks both insets in proportion: 10 and 30 drawn in 10 become 2.5 and 7.5,
    // and the middle vanishes. The picture stops stay as they were, so whole corners are squeezed,
    // not cropped. The second test prevents a division by zero.
    if (low + high > drawn && low + high > 0) {
        drawnLow = low * drawn / (low + high);
        drawnHigh = high * drawn / (low + high);
    }
    pictureStops[0] = 0;
    pictureStops[1] = low;
    pictureStops[2] = picture - high;
    pictureStops[3] = picture;
    drawnStops[0] = 0;
    drawnStops[1] = drawnLow;
    drawnStops[2] = drawn - drawnHigh;
    drawnStops[3] = drawn;
}

}  // namespace

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform)
{
    if (!renderer || !texture_) return;
    const Size& size = getContentSize();
    // Four zero insets mean thirds, so a picture 30 wide is cut at 10 and 20. This applies equally
    // to insets set to zero on purpose.
    bool noInsets = left_ == 0 && top_ == 0 && right_ == 0 && bottom_ == 0;
    float left = noInsets ? originalSize_.width / 3 : left_, right = noInsets ? originalSize_.width / 3 : right_;
    float top = noInsets ? originalSize_.height / 3 : top_, bottom = noInsets ? originalSize_.height / 3 : bottom_;
    float pictureX[4], drawnX[4], pictureY[4], drawnY[4];
    stops(originalSize_.width, size.width, left, right, pictureX, drawnX);
    // Node space has y growing upwards, so the bottom inset goes in as the low end and row 0 is
    // the bottom row.
    stops(originalSize_.height, size.height, bottom, top, pictureY, drawnY);

    // A stretched slice samples from its first to its last texel centre, so linear filtering
    // never blends in the neighbouring slice; a slice drawn at its own size maps pixel to pixel.
    auto pictureRange = [](const float picture[4], const float drawn[4], int i, float& from, float& to) {
        from = picture[i];
        to = picture[i + 1];
        // A slice from 0 to 10 drawn 50 wide samples 0.5 to 9.5. One thinner than a texel is left
        // alone, since pulling in both ends would turn it inside out.
        if (drawn[i + 1] - drawn[i] != to - from && to - from >= 1.0f) {
            from += 0.5f;
            to -= 0.5f;
        }
    };
    Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    Quad quads[9];
    std::size_t count = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Slices without width or height are skipped, so count can end below nine, and the
            // quads that are kept lie packed at the front of the array.
            if (drawnX[column + 1] <= drawnX[column] || drawnY[row + 1] <= drawnY[row]) continue;
            float u0, u1, v0, v1;
            pictureRange(pictureX, drawnX, column, u0, u1);
            pictureRange(pictureY, drawnY, row, v0, v1);
            Quad& q = quads[count++];
            auto corner = [&](QuadVertex& v, float x, float y, float px, float py) {
                v.position = transform.transformPoint(Vec2(x, y));
                v.texCoord = region_.texCoordAt(*texture_, px, py);
                v.color = color;
            };
            corner(q.bottomLeft, drawnX[column], drawnY[row], u0, v0);
            corner(q.bottomRight, drawnX[column + 1], drawnY[row], u1, v0);
            corner(q.topLeft, drawnX[column], drawnY[row + 1], u0, v1);
            corner(q.topRight, drawnX[column + 1], drawnY[row + 1], u1, v1);
        }
    }
    renderer->drawQuads(texture_.get(), blend_, quads, count);
}

}  // namespace engine
