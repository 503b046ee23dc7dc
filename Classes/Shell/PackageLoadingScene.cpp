// PackageLoadingScene: the texture sets, the loading art and the timed hand-over.
#include "PackageLoadingScene.h"

#include "ActionHelp.h"
#include "AdLoadingLayerBase.h"
#include "AdsManager.h"
#include "AudioHelp.h"
#include "ChoosePackageScene.h"
#include "GameDataManager.h"
#include "SceneManager.h"
#include "TiskVisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

PackageLoadingScene* PackageLoadingScene::create()
{
    return createAutoreleased<PackageLoadingScene>();
}

Scene* PackageLoadingScene::scene()
{
    return SceneManager::wrapInScene(create(), "PackageLoadingScene");
}

const std::vector<std::string>& PackageLoadingScene::texturesToLoad(bool enteredFromHome)
{
    // The package choice's own pictures, in its folder: the grill set named at the content root
    // (copies no scene shows) left the choice to decode its grill on its first frame.
    static const std::vector<std::string> fromHome = {
        "content/package/bg0.jpg",    "content/package/grill.png",      "content/package/bg1.jpg",
        "content/package/grill0.png", "content/package/grill1.png",     "content/package/grill2.png",
        "content/package/grill3.png", "content/package/grill_net1.png", "content/package/grill_net2.png"};
    static const std::vector<std::string> anotherFood = {"content/package/bg1.jpg", "content/package/grill3.png",
                                                         "content/package/grill_net2.png"};
    return enteredFromHome ? fromHome : anotherFood;
}

bool PackageLoadingScene::init()
{
    if (!Layer::init()) return false;
    TextureCache::getInstance()->addImages(texturesToLoad(GameDataManager::getInstance()->enteredFromHome));
    loading();
    return true;
}

void PackageLoadingScene::loading()
{
    Director* director = Director::getInstance();
    Vec2 centre = director->getVisibleOrigin() +
                  Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
    Sprite* background = Sprite::create("loading/1136x768.jpg");
    background->setPosition(centre);
    addChild(background);

    Sprite* text = Sprite::create("loading/font/loading.png");
    TiskVisibleRect::setPositionAdapted(text, 400, 150, BORDER_NONE, BORDER_NONE);
    addChild(text);

    // The dots appear one after another 0.2 s apart and fade out together: a 1.2 s cycle.
    for (int i = 0; i < 3; ++i) {
        const float lead = 0.2f * static_cast<float>(i);
        Sprite* dot = Sprite::create("loading/font/dot.png");
        TiskVisibleRect::setPositionAdapted(dot, 510.0f + 30.0f * static_cast<float>(i), 150, BORDER_NONE, BORDER_NONE);
        dot->setOpacity(0);
        addChild(dot);
        ActionHelp::repeatForeverAfter(dot, lead,
                                       Sequence::create({FadeIn::create(0.1f), DelayTime::create(0.8f - lead),
                                                         FadeOut::create(0.1f), DelayTime::create(lead + 0.2f)}));
    }
}

void PackageLoadingScene::onEnter()
{
    Layer::onEnter();
    AudioHelp::getInstance()->pauseBackGroundMusic();
    AdsManager::getInstance()->setVisiable(ADS_BANNER, false);
}

void PackageLoadingScene::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    Action* handOver = runAction(Sequence::create({DelayTime::create(kHandOverSeconds), CallFunc::create([] {
                                                       SceneManager::replaceTheScene<ChoosePackageScene>(true, -1);
                                                   })}));
    handOver->setTag(kHandOverTag);
}

void PackageLoadingScene::onExitTransitionDidStart()
{
    // Its actions go on while it fades out, and a hand-over then would replace the scene that
    // replaced this one.
    stopActionByTag(kHandOverTag);
    Layer::onExitTransitionDidStart();
}

void PackageLoadingScene::onExit()
{
    // The package choice's first visit asks for an ad-loading screen while this one fades out; it
    // keeps the music paused and the banner hidden, and brings both back itself when it goes.
    if (!AdLoadingLayerBase::s_currentInstance) {
        AudioHelp::getInstance()->resumeBackGroundMusic();
        AdsManager::getInstance()->setVisiable(ADS_BANNER, true);
    }
    Layer::onExit();
}
