// Scaling actions. The last update sets the end scale itself, so a scale lands exactly.
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

// Moves a node's x and y scale in a straight line from the values read at start to an end scale.
// The arguments given to init are kept apart from the end values, which are derived afresh at each
// start, so a restart does not compound them. The relative variant shares the update and differs
// only in how its end is computed; startWithTarget has to run before update.
ScaleTo* ScaleTo::create(float seconds, float scale)
{
    return createAutoreleased<ScaleTo>(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(seconds, scaleX, scaleY);
}

bool ScaleTo::init(float seconds, float scaleX, float scaleY)
{
    argumentX_ = scaleX;
    argumentY_ = scaleY;
    return initWithDuration(seconds);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    endX_ = argumentX_;
    endY_ = argumentY_;
}

void ScaleTo::update(float progress)
{
    if (!target_) return;
    if (progress == 1.0f) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * progress, startY_ + (endY_ - startY_) * progress);
}

ScaleBy* ScaleBy::create(float seconds, float factor)
{
    return create(seconds, factor, factor);
}

ScaleBy* ScaleBy::create(float seconds, float factorX, float factorY)
{
    return createAutoreleased<ScaleBy>(seconds, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // The base start has just read the current scale and stored the bare factor as the end. A
    // start of 2 with a factor of 1.5 therefore ends at 3.
    endX_ = startX_ * argumentX_;
    endY_ = startY_ * argumentY_;
}

}  // namespace engine
