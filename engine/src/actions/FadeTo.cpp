// Opacity actions: to an opacity, in and out.
#include "engine/actions/FadeTo.h"

#include "actions/ChannelMix.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity)
{
    return createAutoreleased<FadeTo>(seconds, opacity);
}

bool FadeTo::init(float seconds, std::uint8_t opacity)
{
    end_ = opacity;
    return initWithDuration(seconds);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read when the fade starts, not when it is made, so a fade later in a sequence begins at the
    // opacity the earlier members left.
    start_ = target->getOpacity();
}

void FadeTo::update(float progress)
{
    if (target_) target_->setOpacity(mixChannel(start_, end_, progress));
}

FadeIn* FadeIn::create(float seconds)
{
    // Only the end is fixed: a node at 128 fades from 128 to 255, not from 0.
    return createAutoreleased<FadeIn>(seconds, std::uint8_t{255});
}

FadeOut* FadeOut::create(float seconds)
{
    return createAutoreleased<FadeOut>(seconds, std::uint8_t{0});
}

}  // namespace engine
