// A frame animation: the sprite frames to show in turn, the seconds each is shown (the delay per
// unit), how many times the sequence plays, and whether the sprite gets its original picture back
// when the animation ends. `Animate` plays it on a sprite.
//
// The animation holds its frames (retained); an `Animate` reads the animation when it is made, so
// later changes reach only animates made afterwards.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    using Frames = std::vector<RefPtr<SpriteFrame>>;

    static Animation* create();
    // Null frames are skipped. A loop count of 0 plays once, like 1.
    static Animation* createWithSpriteFrames(const Frames& frames, float delayPerUnit = 0.0f, unsigned loops = 1);
    bool init() { return true; }
    bool init(const Frames& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame);
    const Frames& getFrames() const { return frames_; }

    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds < 0.0f ? 0.0f : seconds; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    // One pass over the frames, in seconds.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

private:
    Frames frames_;
    float delayPerUnit_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
