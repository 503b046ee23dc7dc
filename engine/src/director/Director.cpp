// The director's scene stack and frame. The stack changes at the call; what is on stage changes
// only at the frame's scene-change step, so a scene is never swapped under a running handler.
#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FrameProfile.h"
#include "engine/base/Log.h"
#include "engine/director/GLView.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TransitionScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/math/Mat4.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

// Keeps a stack of scenes and runs the frame over the one on stage. The stack calls edit the stack
// and leave the new top in nextScene_; mainLoop() then updates, switches scenes, draws, and drains
// the autorelease pool, in that order. A transition stands on stage, and in its stack slot, as a
// scene of its own until finishTransition() puts its incoming scene in both places. A scene that
// leaves the stack is cleaned up at once by dropFromStack(), or later by the switch if it is still
// on stage.
Director* Director::getInstance()
{
    // Never destroyed: nodes still alive at exit call back into it from their destructors.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(Scheduler::create()),
      actionManager_(ActionManager::create()),
      eventDispatcher_(EventDispatcher::create())
{
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (!stack_.empty()) {
        log("director: runWithScene while a scene runs; use replaceScene");
        return;
    }
    stack_.emplace_back(scene);
    nextScene_ = scene;
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    // Holds the scene while its slot is overwritten. The reference is let go inside the DROP
    // scope, so a destructor that runs here is timed as dropping.
    RefPtr<Scene> replaced = stack_.back();
    stack_.back() = scene;
    // Several changes within one frame overwrite each other here; the last one is what reaches the
    // stage.
    nextScene_ = scene;
    ScopedFrameWork drop(FrameWork::DROP);
    dropFromStack(replaced.get());
    replaced = nullptr;
}

void Director::pushScene(Scene* scene)
{
    if (!scene) return;
    stack_.emplace_back(scene);
    nextScene_ = scene;
}

void Director::popScene()
{
    if (stack_.size() <= 1) {
        log("director: popScene with one scene on the stack does nothing");
        return;
    }
    RefPtr<Scene> popped = stack_.back();
    stack_.pop_back();
    nextScene_ = stack_.back();
    ScopedFrameWork drop(FrameWork::DROP);
    dropFromStack(popped.get());
    popped = nullptr;
}

void Director::popToRootScene()
{
    if (stack_.size() <= 1) return;
    std::vector<RefPtr<Scene>> popped(stack_.begin() + 1, stack_.end());
    stack_.resize(1);
    nextScene_ = stack_.back();
    ScopedFrameWork drop(FrameWork::DROP);
    // From the top down, after the stack has shrunk, because dropFromStack() spares whatever is
    // still on it.
    for (auto it = popped.rbegin(); it != popped.rend(); ++it) dropFromStack(it->get());
    popped.clear();
}

// Leaves nextScene_ alone, since the top scene stays the top. A stack of A, B, C becomes C; B is
// dropped before A and the result is 2.
std::size_t Director::dropCoveredScenes()
{
    if (stack_.size() <= 1) return 0;
    std::vector<RefPtr<Scene>> covered(stack_.begin(), stack_.end() - 1);
    stack_.erase(stack_.begin(), stack_.end() - 1);
    ScopedFrameWork drop(FrameWork::DROP);
    for (auto it = covered.rbegin(); it != covered.rend(); ++it) dropFromStack(it->get());
    const std::size_t count = covered.size();
    covered.clear();
    return count;
}

// Cleans up a scene that has left the stack, unless a later step will do it. Callers take it off
// the stack first; a scene that was pushed twice and removed once is still found there and kept.
void Director::dropFromStack(Scene* scene)
{
    // The scene on stage leaves at the switch and is cleaned up there.
    if (!scene || scene == runningScene_.get() || isOnStack(scene)) return;
    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get())) {
        // The transition's end cleans up an outgoing scene that is no longer on the stack.
        if (transition->getInScene() == scene || transition->getOutScene() == scene) return;
    }
    scene->cleanup();
}

// A transition's entry also counts for its incoming scene, which will take over that slot. Its
// outgoing scene does not count, so one that was replaced gets cleaned up when the transition
// ends.
bool Director::isOnStack(const Scene* scene) const
{
    for (const auto& entry : stack_) {
        if (entry.get() == scene) return true;
        if (auto* transition = dynamic_cast<const TransitionScene*>(entry.get())) {
            if (transition->getInScene() == scene) return true;
        }
    }
    return false;
}

void Director::end()
{
    // Just a request: the current frame still draws, and mainLoop() purges after that.
    endRequested_ = true;
}

Scene* Director::getRunningScene() const
{
    // During a transition the incoming scene is reported, not the transition itself.
    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get())) return transition->getInScene();
    return runningScene_.get();
}

bool Director::isInTransition() const
{
    return getRunningTransition() != nullptr;
}

TransitionScene* Director::getRunningTransition() const
{
    return dynamic_cast<TransitionScene*>(runningScene_.get());
}

void Director::setOpenGLView(GLView* view)
{
    view_ = view;
}

Size Director::getWinSize() const
{
    return view_ ? view_->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getWinSizeInPixels() const
{
    return view_ ? view_->getFrameSize() : Size::ZERO;
}

Size Director::getVisibleSize() const
{
    return view_ ? view_->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const
{
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

TextureCache* Director::getTextureCache() const
{
    return TextureCache::getInstance();
}

void Director::setDrawHooks(std::function<void()> beforeVisit, std::function<void()> afterVisit)
{
    beforeVisit_ = std::move(beforeVisit);
    afterVisit_ = std::move(afterVisit);
}

void Director::setAnimationInterval(float seconds)
{
    if (seconds > 0.0f) animationInterval_ = seconds;
}

void Director::mainLoop(float deltaSeconds)
{
    if (ended_) return;
    deltaTime_ = deltaSeconds;
    FrameProfile& profile = *FrameProfile::getInstance();
    FrameTimes times;
    double lap = profile.isEnabled() ? profile.now() : 0.0;
    // Each phase lasts from the previous mark to this one. drawScene() moves the same mark on, so
    // a purge after it falls into the drain time.
    auto measure = [&profile, &lap](double& phase) {
        if (!profile.isEnabled()) return;
        const double now = profile.now();
        phase = now - lap;
        lap = now;
    };
    // Pausing stops the scheduler and the actions only; scene changes, drawing and the drain go
    // on.
    if (!paused_) {
        actionManager_->beginFrame();
        scheduler_->update(deltaSeconds);
        actionManager_->update(deltaSeconds);
    }
    measure(times.update);
    applyNextScene();
    measure(times.sceneChange);
    drawScene(times, lap);
    ++totalFrames_;
    if (endRequested_) purge();
    AutoreleasePool::current().drain();
    measure(times.drain);
    lastFrameTimes_ = times;
}

void Director::applyNextScene()
{
    // Emptied before any scene callback runs, so a change requested from onEnter() or onExit() is
    // kept for the next frame.
    RefPtr<Scene> incoming = std::move(nextScene_);
    nextScene_ = nullptr;
    if (!incoming) return;
    // A change during a transition first completes it (a transition replaced before its end
    // leaves its incoming scene off the stack, so that scene is the one leaving now).
    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get())) transition->finish();
    // Completing the transition may already have put the requested scene on stage; it must not
    // exit and enter again.
    if (incoming == runningScene_) return;

    RefPtr<Scene> outgoing = runningScene_;
    if (auto* transition = dynamic_cast<TransitionScene*>(incoming.get())) {
        runningScene_ = incoming;
        // Input stays suspended until finishTransition() lifts it.
        eventDispatcher_->setInputSuspended(true);
        transition->begin(outgoing.get());
        return;
    }
    // The outgoing scene is still the running one while it exits.
    if (outgoing) {
        ScopedFrameWork drop(FrameWork::DROP);
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        // A scene covered by a push is still on the stack: it exits but keeps its state for when
        // it is uncovered.
        if (!isOnStack(outgoing.get())) outgoing->cleanup();
    }
    runningScene_ = incoming;
    {
        // What a scene makes as it enters is part of building it.
        ScopedFrameWork build(FrameWork::BUILD);
        incoming->onEnter();
    }
    incoming->onEnterTransitionDidFinish();
    // Released last, as it always was: the incoming scene has entered before the old one goes.
    ScopedFrameWork drop(FrameWork::DROP);
    outgoing = nullptr;
}

void Director::finishTransition(TransitionScene* transition)
{
    // The stack slot and runningScene_ may own the last references to the transition, and both are
    // overwritten below.
    RefPtr<TransitionScene> hold(transition);
    RefPtr<Scene> in(transition->inScene_);
    RefPtr<Scene> out(transition->outScene_);
    for (auto& entry : stack_) {
        // No entry matches when the transition was itself replaced or popped; the incoming scene
        // then stays off the stack.
        if (entry.get() == transition) entry = in;
    }
    if (runningScene_.get() == transition) runningScene_ = in;
    if (out) {
        ScopedFrameWork drop(FrameWork::DROP);
        out->onExit();
        if (!isOnStack(out.get())) out->cleanup();
    }
    eventDispatcher_->setInputSuspended(false);
    in->onEnterTransitionDidFinish();
    // The qualified call runs the base node's exit and bypasses overrides in the scene classes.
    transition->Node::onExit();
    transition->cleanup();
    ScopedFrameWork drop(FrameWork::DROP);
    transition->outScene_ = nullptr;
    out = nullptr;
}

void Director::drawScene(FrameTimes& times, double& lap)
{
    FrameProfile& profile = *FrameProfile::getInstance();
    if (beforeVisit_) beforeVisit_();
    // The renderer may be null, as after reset(); the scene is visited all the same.
    if (runningScene_) runningScene_->visit(renderer_, Mat4::IDENTITY, true);
    if (profile.isEnabled()) {
        const double now = profile.now();
        times.visit = now - lap;
        lap = now;
    }
    if (afterVisit_) afterVisit_();
    if (profile.isEnabled()) {
        const double now = profile.now();
        times.flush = now - lap;
        lap = now;
    }
}

// Finishes a running transition first, so that a single scene is left to exit. Covered scenes
// exited when they were covered and need just the cleanup.
void Director::purge()
{
    ScopedFrameWork drop(FrameWork::DROP);
    endRequested_ = false;
    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get())) transition->finish();
    if (RefPtr<Scene> running = runningScene_) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    // Moved out so that callbacks made by cleanup() cannot alter the list being walked.
    std::vector<RefPtr<Scene>> stack = std::move(stack_);
    stack_.clear();
    for (const auto& scene : stack) {
        if (scene != runningScene_) scene->cleanup();
    }
    runningScene_ = nullptr;
    nextScene_ = nullptr;
    animating_ = false;
    ended_ = true;
    if (view_) view_->end();
}

// Returns the director to a state in which mainLoop() runs again. The purge comes first because it
// still needs the view, to end it; the last drain releases autoreleased objects without waiting
// for a frame.
void Director::reset()
{
    purge();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setInputSuspended(false);
    view_ = nullptr;
    renderer_ = nullptr;
    beforeVisit_ = nullptr;
    afterVisit_ = nullptr;
    animationInterval_ = 1.0f / 60.0f;
    deltaTime_ = 0.0f;
    totalFrames_ = 0;
    animating_ = true;
    paused_ = false;
    displayStats_ = false;
    ended_ = false;
    AutoreleasePool::current().drain();
}

}  // namespace engine
