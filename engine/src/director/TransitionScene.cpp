// The transition's clock and stage events; the director swaps it for its incoming scene at the end.
#include "engine/director/TransitionScene.h"

#include <algorithm>

#include "engine/base/FrameProfile.h"
#include "engine/base/FrameTime.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(float seconds, Scene* incoming)
{
    return createAutoreleased<TransitionScene>(seconds, incoming);
}

bool TransitionScene::initWithDuration(float seconds, Scene* incoming)
{
    if (!incoming) {
        log("director: transition without an incoming scene");
        return false;
    }
    if (dynamic_cast<TransitionScene*>(incoming)) {
        log("director: a transition cannot bring in another transition");
        return false;
    }
    if (!Scene::init()) return false;
    // A negative duration becomes zero, so the first update() already finishes the transition.
    duration_ = std::max(0.0f, seconds);
    inScene_ = incoming;
    return true;
}

float TransitionScene::getProgress() const
{
    // A zero duration would divide by zero below, so progress then stays 0 until finish() and is 1
    // afterwards.
    if (finished_ || duration_ <= 0.0f) return finished_ ? 1.0f : 0.0f;
    return std::min(1.0f, elapsed_ / duration_);
}

void TransitionScene::begin(Scene* outgoing)
{
    outScene_ = outgoing;
    elapsed_ = 0.0f;
    finished_ = false;
    onEnter();
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    // The outgoing scene hears of its exit before the incoming one enters.
    if (outScene_) outScene_->onExitTransitionDidStart();
    {
        // What a scene makes as it enters is part of building it.
        ScopedFrameWork build(FrameWork::BUILD);
        inScene_->onEnter();
    }
    updateLook(0.0f);
    scheduleUpdate();
}

void TransitionScene::onExit()
{
    Scene::onExit();
}

void TransitionScene::update(float deltaSeconds)
{
    if (finished_) return;
    elapsed_ += deltaSeconds;
    if (elapsed_ + kFrameTimeTolerance >= duration_) {
        finish();
    } else {
        updateLook(getProgress());
    }
}

void TransitionScene::finish()
{
    if (finished_) return;
    // Set before the calls below, so that a nested finish() returns at once.
    finished_ = true;
    unscheduleUpdate();
    updateLook(1.0f);
    restoreScenes();
    Director::getInstance()->finishTransition(this);
}

void TransitionScene::updateLook(float) {}

void TransitionScene::visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformChanged)
{
    if (!isVisible()) return;
    drawScenes(renderer, parentTransform * getNodeToParentTransform(), parentTransformChanged);
}

void TransitionScene::drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged)
{
    if (outScene_) outScene_->visit(renderer, transform, transformChanged);
    inScene_->visit(renderer, transform, transformChanged);
}

}  // namespace engine
