// SceneManager: the transition table, the plain stack operations and the covered-scene drop.
#include "SceneManager.h"

#include <cstdint>

#include "engine/director/Scheduler.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionGrid.h"
#include "engine/director/TransitionMoveIn.h"

using namespace engine;

void SceneManager::popScene()
{
    Director::getInstance()->popScene();
}

void SceneManager::popToRootScene()
{
    Director::getInstance()->popToRootScene();
}

Scene* SceneManager::createTransitionScene(Scene* scene, int index)
{
    const float t = kTransitionSeconds;
    switch (index) {
        case 0:
            return TransitionFade::create(t, scene, Color3B::WHITE);
        case 1:
            return TransitionPageTurn::create(t, scene, false);
        case 2:
            return TransitionPageTurn::create(t, scene, true);
        case 3:
            return TransitionSplitRows::create(t, scene);
        case 4:
            return TransitionSplitCols::create(t, scene);
        case 5:
            return TransitionTurnOffTiles::create(t, scene);
        case 6:
            return TransitionMoveInR::create(t, scene);
        case 7:
            return TransitionMoveInT::create(t, scene);
        case 8:
            return TransitionMoveInB::create(t, scene);
        default:
            return TransitionFade::create(t, scene, Color3B::BLACK);
    }
}

Scene* SceneManager::wrapInScene(Node* content, const std::string& name)
{
    Scene* scene = Scene::create();
    scene->setName(name);
    if (content) scene->addChild(content);
    return scene;
}

void SceneManager::dropCoveredScenesOnceSettled()
{
    static const char kKey[] = "SceneManager.dropCoveredScenes";
    static const int kTarget = 0;  // the scheduler's key for this hook, an address of our own
    Director* director = Director::getInstance();
    // Only compared, never followed: the scene running now stays alive until the change that
    // replaces it has finished, which is all the check waits for.
    const auto leaving = reinterpret_cast<std::uintptr_t>(director->getRunningScene());
    director->getScheduler()->schedule(
        [leaving](float) {
            Director* d = Director::getInstance();
            if (d->isInTransition() || reinterpret_cast<std::uintptr_t>(d->getRunningScene()) == leaving) return;
            d->getScheduler()->unschedule(kKey, &kTarget);
            d->dropCoveredScenes();
        },
        &kTarget, 0.0f, false, kKey);
}
