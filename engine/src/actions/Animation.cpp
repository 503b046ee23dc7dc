// The frame list and timing of a frame animation.
#include "engine/actions/Animation.h"

namespace engine {

// Builds the frame list and timing that an Animate reads when it is initialised.
Animation* Animation::create()
{
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const Frames& frames, float delayPerUnit, unsigned loops)
{
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const Frames& frames, float delayPerUnit, unsigned loops)
{
    // Going through addSpriteFrame leaves out null frames, so a list of three with one null yields
    // two.
    for (const RefPtr<SpriteFrame>& frame : frames) addSpriteFrame(frame.get());
    setDelayPerUnit(delayPerUnit);
    setLoops(loops);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (frame) frames_.emplace_back(frame);
}

}  // namespace engine
