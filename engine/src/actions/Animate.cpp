// Playing a frame animation on a sprite: which frame a progress shows, and the original picture
// kept for restoring.
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/FrameTime.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation)
{
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    if (!animation) return false;
    animation_ = animation;
    frames_ = animation->getFrames();
    loops_ = animation->getLoops();
    restoreOriginalFrame_ = animation->getRestoreOriginalFrame();
    return initWithDuration(animation->getDuration() * static_cast<float>(loops_));
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    currentFrame_ = -1;
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) {
        log("animate: the target is not a sprite");
        return;
    }
    originalFrame_ = restoreOriginalFrame_ ? sprite_->getSpriteFrame() : nullptr;
}

void Animate::stop()
{
    // A sprite whose last reference is gone is being destroyed (its node part is stopping its
    // actions): there is nothing left to restore.
    if (sprite_ && originalFrame_ && sprite_->getReferenceCount() > 0) sprite_->setSpriteFrame(originalFrame_.get());
    originalFrame_ = nullptr;
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float progress)
{
    const auto count = static_cast<int>(frames_.size());
    if (!sprite_ || count == 0) return;
    int index = count - 1;
    if (progress < 1.0f) {
        // Progress times the frames of all loops is the elapsed time in frame delays. An easing may
        // take the progress below 0 (the first frame shows); the remainder is taken in floats, so
        // no loop count can overflow an int.
        const float framesElapsed = std::max(0.0f, progress) * static_cast<float>(count) * static_cast<float>(loops_);
        index = static_cast<int>(std::fmod(std::floor(framesElapsed + kFrameTimeTolerance), static_cast<float>(count)));
    }
    if (index == currentFrame_) return;
    currentFrame_ = index;
    sprite_->setSpriteFrame(frames_[static_cast<std::size_t>(index)].get());
}

}  // namespace engine
