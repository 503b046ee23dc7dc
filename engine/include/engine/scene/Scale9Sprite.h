// A nine-slice picture: the corners keep their size, the edges stretch along one axis and the
// centre along both, so a small frame picture makes panels of any size. Insets are measured in
// the picture's pixels from its left, top, right and bottom edges; with none given the centre is
// the middle third. When the size is smaller than two insets, the insets shrink in proportion.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureRegion.h"
#include "engine/scene/Node.h"

namespace engine {

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // A missing picture shows the placeholder, as for sprites.
    static Scale9Sprite* create(const std::string& filename);
    // `capInsets` is the centre rectangle in the picture's pixels, origin top-left.
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithFile(const std::string& filename, const Rect& capInsets = Rect::ZERO);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);

    void setSpriteFrame(SpriteFrame* frame);
    Texture2D* getTexture() const { return texture_.get(); }
    // The picture's own size; a new picture also becomes the size until one is set.
    const Size& getOriginalSize() const { return originalSize_; }

    void setCapInsets(const Rect& capInsets);
    Rect getCapInsets() const;
    void setInsetLeft(float inset);
    void setInsetTop(float inset);
    void setInsetRight(float inset);
    void setInsetBottom(float inset);
    float getInsetLeft() const { return left_; }
    float getInsetTop() const { return top_; }
    float getInsetRight() const { return right_; }
    float getInsetBottom() const { return bottom_; }

    // The drawn size; the same as the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    Scale9Sprite() = default;

private:
    RefPtr<Texture2D> texture_;
    TextureRegion region_;
    Size originalSize_;
    float left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;

    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
