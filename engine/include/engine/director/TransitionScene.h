// A scene change that takes time: it stands on the scene stack in place of its incoming scene
// until its duration has passed, drawing the outgoing and the incoming scene in its own way.
//
// Stage events: at the start the outgoing scene gets onExitTransitionDidStart, then the incoming
// scene onEnter; when the time is up the outgoing scene gets onExit (and is cleaned up unless it
// stays on the stack, as under a push), then the incoming scene onEnterTransitionDidFinish. Both
// scenes run (actions, schedules) meanwhile; input is suspended. A scene change requested while a
// transition runs first finishes it.
//
// The look: `updateLook(progress)` is called every frame with the progress 0..1 and once with 1 at
// the end; `restoreScenes()` undoes whatever the look did to the scenes. `drawScenes` visits the
// scenes; the base draws the outgoing scene, then the incoming one on top.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    // A transition without a look of its own (a cut at the end).
    static TransitionScene* create(float seconds, Scene* incoming);
    bool initWithDuration(float seconds, Scene* incoming);
    // The same, for createAutoreleased.
    using Scene::init;
    bool init(float seconds, Scene* incoming) { return initWithDuration(seconds, incoming); }

    Scene* getInScene() const { return inScene_.get(); }
    // Null until the transition starts.
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    float getProgress() const;

    void onEnter() override;
    void onExit() override;
    void update(float deltaSeconds) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformChanged) override;

protected:
    virtual void updateLook(float progress);
    virtual void restoreScenes() {}
    virtual void drawScenes(Renderer* renderer, const Mat4& transform, bool transformChanged);

private:
    friend class Director;

    void begin(Scene* outgoing);
    void finish();

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    bool finished_ = false;
};

}  // namespace engine
