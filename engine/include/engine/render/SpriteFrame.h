// A rectangle of a texture shown as one picture: where it lies in the texture (in pixels), whether
// the sheet stored it turned a quarter clockwise, and how trimming moved it inside its original
// (untrimmed) picture. Sprites draw a frame at its original size with the trimmed part offset.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // The texture comes from the texture cache (the placeholder when the file cannot be loaded).
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);

    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    // In texture pixels; the size is the picture's as shown (for a rotated frame the texture holds
    // it as height × width).
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // From the centre of the original picture to the centre of the trimmed one, y up.
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    SpriteFrame* clone() const;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
