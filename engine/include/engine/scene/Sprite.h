// A picture on screen: a texture (or a rectangle of it, or a sprite frame of a sheet) drawn at
// the node's content size, tinted by the displayed colour and faded by the displayed opacity.
//
// A picture that cannot be loaded shows the texture cache's placeholder (logged once there), so
// `create(file)` answers a sprite even for a missing file. `setTexture` and `setSpriteFrame`
// switch the picture and take its size. The anchor is the centre. Blending defaults to the
// premultiplied (ONE, ONE_MINUS_SRC_ALPHA).
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRegion.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    // Without a picture (draws nothing until given one).
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    // A rectangle of the picture, in its pixels from the top-left corner.
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; a missing name logs "sprite: missing frame <name>" and
    // shows the placeholder.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    // The whole picture of the file (through the texture cache) or texture; the size follows it.
    virtual void setTexture(const std::string& filename);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }

    // Shows a rectangle of the texture (texture pixels, origin top-left) at that size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return region_.rect; }
    bool isTextureRectRotated() const { return region_.rotated; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // The picture shown, as a new frame.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // Mirrors the picture inside the node (the node's transform is untouched).
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    Sprite() = default;
    // The quad in the node's own space (positions and texture coordinates; colour comes at draw).
    void updateLocalQuad();

private:
    void showWholeTexture();

    RefPtr<Texture2D> texture_;
    TextureRegion region_;
    // Where the trimmed picture lies inside the content box.
    Vec2 offsetInContent_;
    Vec2 frameOffset_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    Quad localQuad_;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
