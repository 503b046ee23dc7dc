// The director: the scene stack, the frame, and the managers every node uses (scheduler, action
// manager, event dispatcher). One per process, reached through getInstance(); main thread only.
//
// A frame (`mainLoop`): the scheduler's updates and timers, then the actions (both skipped while
// paused; actions and timers started inside the frame first run in the next one), then a pending
// scene change, then the draw (the running scene visited with the
// renderer, between the draw hooks), then the autorelease pool is drained. The host's loop polls
// input and runs the main-thread queue before each frame, and runs no frames while the animation
// is stopped.
//
// Scene operations never act at once: the change is applied at the scene-change step of the frame
// in progress (when requested from input, schedules or actions) or of the next frame. The stack is
// updated at the call. `replaceScene` releases the replaced scene (with clean-up), `pushScene`
// keeps the covered one on the stack (it leaves the stage and re-enters after the pop),
// `popScene` with one scene logs and does nothing, `popToRootScene` pops everything above the
// bottom scene. Stage events: the outgoing scene gets onExitTransitionDidStart and onExit, then
// the incoming one onEnter and onEnterTransitionDidFinish; a TransitionScene spreads them over its
// duration (see TransitionScene.h). While a transition runs, `getRunningScene` answers its
// incoming scene and touch and key input is suspended.
//
// `end()` takes effect at the end of the frame: the scenes leave the stage and are released, the
// animation stops and the view is closed. `reset()` does the same at once and clears every
// manager; test fixtures use it between tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;  // declared by the render module
class Scene;
class Scheduler;
class TextureCache;
class TransitionScene;

class Director {
public:
    static Director* getInstance();

    // Scenes.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    // Takes every scene beneath the top of the stack off it and releases it; answers how many.
    // Covered scenes are off stage, so this is safe at any time; one that a running transition
    // still shows leaving is released when that transition ends.
    std::size_t dropCoveredScenes();
    void end();
    Scene* getRunningScene() const;
    // Depth of the scene stack (a running transition counts as its incoming scene).
    std::size_t getSceneCount() const { return stack_.size(); }
    bool isInTransition() const;
    // The transition on stage, or null.
    TransitionScene* getRunningTransition() const;
    bool hasEnded() const { return ended_; }

    // The view and the sizes derived from it (zero without a view).
    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view);
    // The design size, in points.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Drawing. The renderer is borrowed; null visits without drawing. The hooks run around the
    // visit of each frame (the render module clears and flushes there).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setDrawHooks(std::function<void()> beforeVisit, std::function<void()> afterVisit);

    // The frame loop.
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Holds schedules and actions; drawing and input go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }

    // Runs one frame of `deltaSeconds`.
    void mainLoop(float deltaSeconds);
    // The CPU seconds (FrameProfile's clock) of the last frame's phases: the scheduler and the
    // actions, the scene change, the visit (the before-visit hook included), the flush (the
    // after-visit hook) and the end (an ending director's teardown, the autorelease pool).
    // Measured only while the frame profile is on; zero otherwise.
    struct FrameTimes {
        double update = 0.0;
        double sceneChange = 0.0;
        double visit = 0.0;
        double flush = 0.0;
        double drain = 0.0;
    };
    const FrameTimes& getLastFrameTimes() const { return lastFrameTimes_; }
    float getDeltaTime() const { return deltaTime_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    // The process's texture cache (the same as TextureCache::getInstance()).
    TextureCache* getTextureCache() const;

    void reset();

private:
    friend class TransitionScene;

    Director();
    void applyNextScene();
    void drawScene(FrameTimes& times, double& lap);
    void purge();
    // Called by a transition when its time is up.
    void finishTransition(TransitionScene* transition);
    // Takes a scene that left the stack: off stage, it is cleaned up now; on stage, at the switch.
    void dropFromStack(Scene* scene);
    bool isOnStack(const Scene* scene) const;

    RefPtr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
    RefPtr<EventDispatcher> eventDispatcher_;
    RefPtr<GLView> view_;
    Renderer* renderer_ = nullptr;
    std::function<void()> beforeVisit_;
    std::function<void()> afterVisit_;

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> runningScene_;  // what is on stage: a scene or a running transition
    RefPtr<Scene> nextScene_;

    float animationInterval_ = 1.0f / 60.0f;
    float deltaTime_ = 0.0f;
    std::uint64_t totalFrames_ = 0;
    FrameTimes lastFrameTimes_;
    bool animating_ = true;
    bool paused_ = false;
    bool displayStats_ = false;
    bool endRequested_ = false;
    bool ended_ = false;
};

}  // namespace engine
