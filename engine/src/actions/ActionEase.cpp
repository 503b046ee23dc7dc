// Ease actions: the wrapped action runs with its progress passed through a curve.
#include "engine/actions/ActionEase.h"

#include "engine/actions/Easing.h"

namespace engine {

namespace {

// Runs an interval action under a curve. The ease takes over the inner action's duration, keeps
// the clock itself and forwards only the curved progress to the inner update, so the inner
// action's own step is not used. Start and stop are passed on, which keeps both bound to the same
// target. The named eases differ just in the curve their create hands over.
template <class T>
T* createEase(ActionInterval* action, std::function<float(float)> curve)
{
    return createAutoreleased<T>(action, std::move(curve));
}

}  // namespace

ActionEase* ActionEase::create(ActionInterval* action, std::function<float(float)> curve)
{
    return createEase<ActionEase>(action, std::move(curve));
}

bool ActionEase::init(ActionInterval* action, std::function<float(float)> curve)
{
    // An empty std::function would throw when update calls it, so it is refused here together with
    // a null action.
    if (!action || !curve) return false;
    inner_ = action;
    curve_ = std::move(curve);
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    // The inner action has no target if it was never started or has already been stopped.
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress)
{
    // The curve may leave the range 0 to 1: backOut gives about 1.088 at 0.5, and the inner action
    // must cope with going past its end.
    inner_->update(curve_(progress));
}

// For curves without a parameter: Name is the class, curve a function in easing.
#define ENGINE_DEFINE_EASE(Name, curve)                 \
    Name* Name::create(ActionInterval* action)          \
    {                                                   \
        return createEase<Name>(action, easing::curve); \
    }

ENGINE_DEFINE_EASE(EaseSineIn, sineIn)
ENGINE_DEFINE_EASE(EaseSineOut, sineOut)
ENGINE_DEFINE_EASE(EaseSineInOut, sineInOut)
ENGINE_DEFINE_EASE(EaseBackIn, backIn)
ENGINE_DEFINE_EASE(EaseBackOut, backOut)
ENGINE_DEFINE_EASE(EaseBackInOut, backInOut)
ENGINE_DEFINE_EASE(EaseBounceIn, bounceIn)
ENGINE_DEFINE_EASE(EaseBounceOut, bounceOut)
ENGINE_DEFINE_EASE(EaseBounceInOut, bounceInOut)
ENGINE_DEFINE_EASE(EaseExponentialIn, exponentialIn)
ENGINE_DEFINE_EASE(EaseExponentialOut, exponentialOut)
ENGINE_DEFINE_EASE(EaseCubicOut, cubicOut)

#undef ENGINE_DEFINE_EASE

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period)
{
    // The period is captured by value because the stored curve outlives this call.
    return createEase<EaseElasticIn>(action, [period](float t) { return easing::elasticIn(t, period); });
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period)
{
    return createEase<EaseElasticOut>(action, [period](float t) { return easing::elasticOut(t, period); });
}

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    return createEase<EaseIn>(action, [rate](float t) { return easing::powerIn(t, rate); });
}

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    return createEase<EaseOut>(action, [rate](float t) { return easing::powerOut(t, rate); });
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    return createEase<EaseInOut>(action, [rate](float t) { return easing::powerInOut(t, rate); });
}

}  // namespace engine
