// The package-loading screen: the pictures it puts into the texture cache for a meal from Home and
// for another food (all the package choice needs to open), the music and the banner while it
// shows, the Back key it does not take, and the hand-over: the package choice is asked for 0.3 s
// after the screen's own entering fade has finished, never while it fades in nor once it is
// leaving; the music and the banner it gives back on leaving stay away while the first package
// choice's ad-loading screen shows.
#include "PackageLoadingScene.h"

#include <gtest/gtest.h>

#include "../GameSceneTest.h"
#include "AdLoadingLayerBase.h"
#include "ChoosePackageScene.h"
#include "KeypadDispatchCenter.h"
#include "SceneManager.h"
#include "engine/director/TransitionFade.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

using namespace engine;

namespace {

class Before : public Layer {
public:
    static Before* create() { return createAutoreleased<Before>(); }
    static Scene* scene() { return SceneManager::wrapInScene(create(), "Before"); }
};

class PackageLoadingSceneTest : public GameSceneTest {};

TEST_F(PackageLoadingSceneTest, LoadsTheWholeGrillSetForAMealFromHomeAndThreePicturesOtherwise)
{
    const std::vector<std::string> fromHome = {
        "content/package/bg0.jpg",    "content/package/grill.png",      "content/package/bg1.jpg",
        "content/package/grill0.png", "content/package/grill1.png",     "content/package/grill2.png",
        "content/package/grill3.png", "content/package/grill_net1.png", "content/package/grill_net2.png"};
    for (bool entered : {true, false}) {
        SCOPED_TRACE(entered);
        TextureCache* cache = TextureCache::getInstance();
        cache->removeAllTextures();
        GameDataManager::getInstance()->enteredFromHome = entered;
        ASSERT_NE(PackageLoadingScene::create(), nullptr);
        for (const std::string& picture : fromHome) {
            bool expected = entered || picture == "content/package/bg1.jpg" ||
                            picture == "content/package/grill3.png" || picture == "content/package/grill_net2.png";
            Texture2D* texture = cache->getTextureForKey(picture);
            EXPECT_EQ(texture != nullptr, expected) << picture;
            if (texture) {
                EXPECT_FALSE(cache->isPlaceholder(texture)) << picture;
            }
        }
        EXPECT_EQ(GameDataManager::getInstance()->enteredFromHome, entered) << "the flag is the package choice's";
    }
}

TEST_F(PackageLoadingSceneTest, ThePackageChoiceItPreparesForAMealFromHomeLoadsNoPictureWhenBuilt)
{
    // What the preloading is for: the choice opens without a stall of its own.
    TextureCache* cache = TextureCache::getInstance();
    cache->removeAllTextures();
    GameDataManager::getInstance()->enteredFromHome = true;
    ASSERT_NE(PackageLoadingScene::create(), nullptr);
    const std::vector<std::string> preloaded = cache->getKeys();
    ASSERT_NE(ChoosePackageScene::create(), nullptr);
    EXPECT_EQ(cache->getKeys(), preloaded);
}

TEST_F(PackageLoadingSceneTest, PausesTheMusicAndHidesTheBannerWhileItShowsAndTakesNoBackKey)
{
    AudioHelp::getInstance()->playBackGroundMusic("bg_music.mp3");
    AdsManager::getInstance()->showAds(ADS_BANNER);
    runGameScene<PackageLoadingScene>();
    EXPECT_EQ(audio->count("pauseMusic"), 1u);
    EXPECT_EQ(ads[ADS_BANNER]->lastArgs("setVisible"), ValueVector{Value(false)});
    EXPECT_EQ(KeypadDispatchCenter::getInstance()->getDelegateCount(), 0u);

    director()->replaceScene(Scene::create());
    driver.step();
    EXPECT_EQ(audio->count("resumeMusic"), 1u);
    EXPECT_EQ(ads[ADS_BANNER]->lastArgs("setVisible"), ValueVector{Value(true)});
}

TEST_F(PackageLoadingSceneTest, ThePackageChoiceFollows0_3SecondsAfterTheEnteringFadeHasFinished)
{
    runScene(Before::scene());
    SceneManager::replaceTheScene<PackageLoadingScene>(true, -1);
    ASSERT_TRUE(stepUntilScene("PackageLoadingScene", 1.5f));
    const double settled = driver.getElapsedSeconds();

    ASSERT_TRUE(stepUntil([&] { return runningSceneName() != "PackageLoadingScene"; }, 1.0f));
    EXPECT_NEAR(driver.getElapsedSeconds() - settled, PackageLoadingScene::kHandOverSeconds, 1.5 / 60.0);
    EXPECT_EQ(runningSceneName(), "ChoosePackageScene");
    auto* fade = dynamic_cast<TransitionFade*>(director()->getRunningTransition());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getColorLayer()->getColor(), Color3B::WHITE);
}

TEST_F(PackageLoadingSceneTest, AScreenReplacedBeforeItsHandOverHandsOverNothing)
{
    runScene(PackageLoadingScene::scene());
    driver.advance(0.1f);
    SceneManager::replaceTheScene<Before>(true, -1);
    ASSERT_TRUE(stepUntilScene("Before", 1.5f));
    driver.advance(1.0f);
    EXPECT_EQ(runningSceneName(), "Before");
    EXPECT_FALSE(director()->isInTransition());
}

TEST_F(PackageLoadingSceneTest, LeavingUnderTheAdScreenOfTheFirstPackageChoiceLeavesMusicAndBannerToIt)
{
    AudioHelp::getInstance()->playBackGroundMusic("bg_music.mp3");
    GameDataManager::getInstance()->enteredFromHome = true;
    runScene(PackageLoadingScene::scene());
    ASSERT_TRUE(stepUntil([&] { return runningSceneName() == "ChoosePackageScene"; }, 1.0f));
    ASSERT_TRUE(stepUntil([&] { return !director()->isInTransition(); }, 1.5f));
    ASSERT_NE(AdLoadingLayerBase::s_currentInstance, nullptr);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_FALSE(ads[ADS_BANNER]->lastArgs("setVisible").front().asBool());

    ASSERT_TRUE(stepUntil([&] { return AdLoadingLayerBase::s_currentInstance == nullptr; }, 6.0f));
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_TRUE(ads[ADS_BANNER]->lastArgs("setVisible").front().asBool());

    // Another food: no ad screen, and leaving gives both back at once.
    runningScene()->removeAllChildren();
    SceneManager::replaceTheScene<PackageLoadingScene>(true, -1);
    ASSERT_TRUE(stepUntilScene("PackageLoadingScene", 1.5f));
    ASSERT_TRUE(stepUntil([&] { return runningSceneName() == "ChoosePackageScene"; }, 1.0f));
    EXPECT_FALSE(audio->isMusicPlaying());
    ASSERT_TRUE(stepUntil([&] { return !director()->isInTransition(); }, 1.5f));
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_TRUE(ads[ADS_BANNER]->lastArgs("setVisible").front().asBool());
}

}  // namespace
