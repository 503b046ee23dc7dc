// GameUIEvent: Back and Next, and the step-code table.
#include "GameUIEvent.h"

#include "AdLoadingLayerBase.h"
#include "AdsLoadingScene.h"
#include "AudioHelp.h"
#include "DecorateScene.h"
#include "GameUILayoutLayer.h"
#include "PackageLoadingScene.h"
#include "RoastMeatScene.h"
#include "RoastStickScene.h"
#include "SaltMeatScene.h"
#include "SceneManager.h"
#include "ShareScene.h"
#include "StickFoodScene.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

// Acts on two button tags and ignores the rest: Back pops at once, while Next quiets the cooking
// sounds, purges textures and lets _goToStep pick the scene. The two methods are joined by
// stepCode, which is read only when Next is handled, so it must hold the pressed scene's code
// before this call. Neither method resets it afterwards.
void GameUIEvent::onButtonCallback(int tag)
{
    AudioHelp* audio = AudioHelp::getInstance();
    switch (tag) {
        case TAG_BACK:
            audio->playPreviousEffect();
            SceneManager::popScene();
            break;
        case TAG_NEXT:
            audio->stopLoopEffect();
            audio->stopFryEffect();
            audio->playNextEffect();
            // Purged before the next scene is asked for, so pictures loaded for that scene cannot
            // be caught by it.
            engine::TextureCache::getInstance()->removeUnusedTextures();
            _goToStep(stepCode);
            break;
        default:
            break;
    }
}

void GameUIEvent::_goToStep(int code)
{
    switch (code) {
        case NEXT_PACKAGE_LOADING:
            SceneManager::replaceTheScene<PackageLoadingScene>(true, -1);
            break;
        case NEXT_SKEWER:
            SceneManager::replaceTheScene<StickFoodScene>(true, -1);
            break;
        case NEXT_GRILL_SKEWER:
            SceneManager::replaceTheScene<RoastStickScene>(true, -1);
            break;
        case NEXT_MARINATE:
            SceneManager::replaceTheScene<SaltMeatScene>(true, -1);
            break;
        case NEXT_GRILL_MEAT:
            SceneManager::replaceTheScene<RoastMeatScene>(true, -1);
            break;
        case NEXT_DECORATE:
            SceneManager::replaceTheScene<DecorateScene>(true, -1);
            break;
        case NEXT_SHARE:
            // The share screen is pushed over the decoration scene once the ad screen is done.
            AdLoadingLayerBase::showLoading<AdsLoadingScene>(true, nullptr, 0);
            // The callback captures nothing, so it does not depend on the pressed scene or its
            // buttons still existing when the ad screen ends.
            AdLoadingLayerBase::loadingDoneCallback = [] { SceneManager::pushTheScene<ShareScene>(0); };
            break;
        default:
            engine::log("step: no scene for step code %d", code);
            break;
    }
}
