// The one place through which the game changes scenes. A scene class T offers a static `scene()`
// that answers a new engine scene holding a new T; the operations build it, wrap it in a
// transition where asked, and hand it to the director, which applies the change at the frame's
// scene-change step. Every animated replacement is the one-second fade through white, whatever
// index is passed; a push uses the index it is given. Main thread only.
#pragma once

#include <string>

#include "engine/base/FrameProfile.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

class SceneManager {
public:
    static constexpr float kTransitionSeconds = 1.0f;
    // Every replacement with a transition uses this one.
    static constexpr int kReplaceTransition = 0;

    // `index` is ignored (see above).
    template <class T>
    static void replaceTheScene(bool transition, int index)
    {
        (void)index;
        engine::Scene* scene = nullptr;
        {
            // What a scene change costs in its frame is measured apart (benches, the frame driver).
            engine::ScopedFrameWork build(engine::FrameWork::BUILD);
            scene = T::scene();
            if (transition) scene = createTransitionScene(scene, kReplaceTransition);
        }
        engine::Director* director = engine::Director::getInstance();
        if (director->getSceneCount() > 0) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
    }

    template <class T>
    static void pushTheScene(int index)
    {
        engine::Scene* scene = nullptr;
        {
            engine::ScopedFrameWork build(engine::FrameWork::BUILD);
            scene = createTransitionScene(T::scene(), index);
        }
        engine::Director* director = engine::Director::getInstance();
        if (director->getSceneCount() > 0) {
            director->pushScene(scene);
        } else {
            director->runWithScene(scene);
        }
    }

    // With one scene on the stack this is logged by the director and changes nothing.
    static void popScene();
    static void popToRootScene();

    // 0 fade through white, 1 page turn forward, 2 backward, 3 split rows, 4 split columns,
    // 5 turn-off tiles, 6-8 move in from the right, the top, the bottom; any other index fades
    // through black. Each lasts kTransitionSeconds.
    static engine::Scene* createTransitionScene(engine::Scene* scene, int index);

    // The engine scene that a class's `scene()` answers: named after the class (so tests, logs and
    // scripts can tell where the game is), holding `content` as its only child. A null `content`
    // (a failed create) gives the named scene empty.
    static engine::Scene* wrapInScene(engine::Node* content, const std::string& name);

    // Once the scene change requested just before this call has finished entering, every scene
    // beneath the running one is released. For a change that leaves covered scenes behind which
    // nothing will return to (the share screen's Next replaces only itself).
    static void dropCoveredScenesOnceSettled();
};
