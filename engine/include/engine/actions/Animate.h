// Plays an `Animation` on a sprite. With n frames of d seconds each, frame i is shown during
// [i·d, (i+1)·d) of every loop, and the whole lasts n·d·loops. At the end the last frame stays,
// unless the animation restores the original frame: then the picture the sprite showed when the
// animate started comes back, also when the animate is stopped early.
//
// A target that is not a sprite is logged once and left alone; an animation without frames lasts
// as long as its loops of nothing and changes no picture.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    // Null for a null animation.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    // The frame shown by the last update; -1 before the first.
    int getCurrentFrameIndex() const { return currentFrame_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    RefPtr<Animation> animation_;
    Animation::Frames frames_;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    RefPtr<SpriteFrame> originalFrame_;
    int currentFrame_ = -1;
};

}  // namespace engine
