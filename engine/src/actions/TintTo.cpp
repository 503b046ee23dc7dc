// Colour actions: to a colour, or by a change of each channel.
#include "engine/actions/TintTo.h"

#include "actions/ChannelMix.h"
#include "engine/scene/Node.h"

namespace engine {

TintTo* TintTo::create(float seconds, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return create(seconds, Color3B(red, green, blue));
}

TintTo* TintTo::create(float seconds, const Color3B& color)
{
    return createAutoreleased<TintTo>(seconds, color);
}

bool TintTo::init(float seconds, const Color3B& color)
{
    end_ = color;
    return initWithDuration(seconds);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The colour is taken at the start of the run, so the same action started again tints from
    // whatever colour the node has by then.
    start_ = target->getColor();
}

void TintTo::update(float progress)
{
    // Stopping clears the target, so an update that comes after it changes nothing.
    if (!target_) return;
    target_->setColor(Color3B(mixChannel(start_.r, end_.r, progress), mixChannel(start_.g, end_.g, progress),
                              mixChannel(start_.b, end_.b, progress)));
}

TintBy* TintBy::create(float seconds, int deltaRed, int deltaGreen, int deltaBlue)
{
    return createAutoreleased<TintBy>(seconds, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float seconds, int deltaRed, int deltaGreen, int deltaBlue)
{
    // Kept as ints, since a change may be negative.
    delta_[0] = deltaRed;
    delta_[1] = deltaGreen;
    delta_[2] = deltaBlue;
    return initWithDuration(seconds);
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float progress)
{
    if (!target_) return;
    // The sum is an int and may leave 0-255; the mixed value is clamped, not the end. From 200 by
    // +100, progress 0.5 gives 250 and 0.75 gives 275, held at 255. Each update mixes from the
    // starting colour, so rounding does not build up, and a colour set by others during the run is
    // overwritten.
    target_->setColor(Color3B(mixChannel(start_.r, start_.r + delta_[0], progress),
                              mixChannel(start_.g, start_.g + delta_[1], progress),
                              mixChannel(start_.b, start_.b + delta_[2], progress)));
}

}  // namespace engine
