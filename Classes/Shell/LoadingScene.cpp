// LoadingScene: the splash, the armature and the two-event completion count.
#include "LoadingScene.h"

#include "AdsManager.h"
#include "AppDelegate.h"
#include "AudioHelp.h"
#include "ConfigManager.h"
#include "DrawingRehearsal.h"
#include "GameDataManager.h"
#include "HomeScene.h"
#include "LumoSystemFunction.h"
#include "SceneManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ArmatureDataManager.h"
#include "engine/scene/Sprite.h"

using namespace engine;

// Holds the splash on screen until two events have come in, the end of the armature animation and
// the end of the loading, in either order. init sets both going, and each reports through
// onCallBack, which counts them in loadCount and leaves for the home screen at the second.
LoadingScene* LoadingScene::create()
{
    return createAutoreleased<LoadingScene>();
}

Scene* LoadingScene::scene()
{
    return SceneManager::wrapInScene(create(), "LoadingScene");
}

bool LoadingScene::init()
{
    if (!LayerColor::init()) return false;
    Size visible = Director::getInstance()->getVisibleSize();
    Sprite* background = Sprite::create("loading/bg1.jpg");
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background);

    ArmatureDataManager::getInstance()->addArmatureFileInfo("loading/NewAnimation0.png", "loading/NewAnimation0.plist",
                                                            "loading/NewAnimation.ExportJson");
    Armature* armature = Armature::create(kArmatureName);
    if (armature && armature->getAnimation()->getMovementCount() > 0) {
        armature->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChild(armature);
        armature->getAnimation()->playWithIndex(0, ArmatureAnimation::ONCE);
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, ArmatureAnimation::MovementEventType type, const std::string&) {
                if (type == ArmatureAnimation::MovementEventType::COMPLETE) onCallBack();
            });
    } else {
        engine::log("loading: no animation to wait for; counting it as done");
        // Counted directly, not through onCallBack. The count is then 1, and the end of the
        // loading brings it to 2.
        ++loadCount;
    }

    // Not one of the counted events, so the change to the home screen does not wait for it.
    addChild(DrawingRehearsal::create());

    // Run as an action, so the loading starts after init has returned. The sequence reports
    // completion only once preLoad is through.
    runAction(Sequence::create({CallFunc::create([this] { preLoad(); }), CallFunc::create([this] { onCallBack(); })}));
    AudioHelp::getInstance()->playEffect("loading.mp3");
    return true;
}

void LoadingScene::preLoad()
{
    ConfigManager::getInstance()->loadFile("config/config.plist");
    GameDataManager::getInstance()->setup();
    AdsManager::getInstance()->preloadAllAds();
}

void LoadingScene::onCallBack()
{
    // Counts first, then compares: the first event gives 1 and returns, and a third would give 3
    // and return as well.
    if (++loadCount != 2) return;
    LumoSystemFunction().showNewsBlast(NEWS_BLAST_DEFAULT);
    SceneManager::replaceTheScene<HomeScene>(true, -1);
}
