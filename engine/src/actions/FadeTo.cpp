// Opacity and colour actions.
#include <algorithm>
#include <cmath>

#include "engine/actions/FadeTo.h"
#include "engine/actions/TintTo.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Changes a node's opacity and colour over time. Each action reads the node's present value when
// it starts, and every update mixes afresh from that start, so rounding errors do not add up and
// changes made by others meanwhile are overwritten. FadeTo and TintTo head for a fixed value,
// while TintBy adds signed amounts to the start.
std::uint8_t mixChannel(int from, int to, float progress)
{
    // The ends are ints, so the difference may be negative: 200 to 100 at 0.25 gives 175.
    float value = static_cast<float>(from) + static_cast<float>(to - from) * progress;
    // An easing that overshoots is held at the limit instead of wrapping round: 0 to 255 at
    // progress 1.088 comes to 277 and is stored as 255.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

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
    start_ = target->getOpacity();
}

void FadeTo::update(float progress)
{
    if (target_) target_->setOpacity(mixChannel(start_, end_, progress));
}

FadeIn* FadeIn::create(float seconds)
{
    // The fade begins at the opacity the node has, not at 0, so an already opaque node shows no
    // change.
    return createAutoreleased<FadeIn>(seconds, std::uint8_t{255});
}

FadeOut* FadeOut::create(float seconds)
{
    return createAutoreleased<FadeOut>(seconds, std::uint8_t{0});
}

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
    start_ = target->getColor();
}

void TintTo::update(float progress)
{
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
    // The end is an int sum that may lie outside a byte, and only the mixed value is clamped. A
    // start of 200 with a delta of 100 therefore reaches 255 at progress 0.55 and stays there.
    target_->setColor(Color3B(mixChannel(start_.r, start_.r + delta_[0], progress),
                              mixChannel(start_.g, start_.g + delta_[1], progress),
                              mixChannel(start_.b, start_.b + delta_[2], progress)));
}

}  // namespace engine
