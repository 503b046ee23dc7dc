// SpriteFrame: a texture rectangle with the trimming and rotation of a sheet.
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

// Describes a picture as a rectangle of a texture, plus how a sheet trimmed and turned it. The
// create methods all end in the same init, and the short forms fill in an unrotated, untrimmed
// frame: zero offset and an original size equal to the rectangle's.
SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    return createWithTexture(TextureCache::getInstance()->addImage(filename), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createAutoreleased<SpriteFrame>(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize)
{
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
{
    // The create methods pass the texture on unchecked, so a null one is refused here.
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

// The new frame refers to the same texture; no pixels are duplicated.
SpriteFrame* SpriteFrame::clone() const
{
    return createWithTexture(texture_.get(), rect_, rotated_, offset_, originalSize_);
}

}  // namespace engine
