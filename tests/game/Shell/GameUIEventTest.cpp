// The button dispatcher: Next's sounds and texture purge, the scene each step code leads to,
// codes that lead nowhere, Back, and tags that are the scenes' own.
#include "GameUIEvent.h"

#include <gtest/gtest.h>

#include "../GameSceneTest.h"
#include "AdLoadingLayerBase.h"
#include "GameUILayoutLayer.h"
#include "SceneManager.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// An empty layer whose scene carries the name "Start", so runningSceneName() tells a press that
// changed the scene from one that did not.
class Start : public Layer {
public:
    static Start* create() { return createAutoreleased<Start>(); }
    static Scene* scene() { return SceneManager::wrapInScene(create(), "Start"); }
};

class GameUIEventTest : public GameSceneTest {
protected:
    void SetUp() override { runScene(Start::scene()); }
    // The callback takes only the tag. The step code travels through the singleton and stays there
    // after the press, so each press sets it first.
    void press(int tag, int code)
    {
        GameUIEvent::getInstance()->stepCode = code;
        GameUIEvent::getInstance()->onButtonCallback(tag);
    }
};

TEST_F(GameUIEventTest, NextStopsTheLoopsPlaysTheNextSoundAndDropsUnusedTextures)
{
    AudioHelp* sounds = AudioHelp::getInstance();
    // Two sounds are started, so that one active effect after Next proves both were stopped.
    sounds->playLoopEffect("BBQGrill.mp3");
    sounds->playFryEffect();
    TextureCache::getInstance()->addImage("content/home/1.png");
    // 1.png is held by the cache alone, while 2.png is also used by a sprite on stage. The purge
    // must tell them apart, taking the count from 2 to 1.
    Sprite* kept = Sprite::create("content/home/2.png");
    runningScene()->addChild(kept);
    driver.step();
    ASSERT_EQ(TextureCache::getInstance()->getTextureCount(), 2u);

    // With -1 no scene follows, so the sounds and the purge are seen apart from any scene change.
    press(TAG_NEXT, -1);
    EXPECT_TRUE(audio->activeEffects().size() == 1u) << "only the next-step sound plays";
    EXPECT_EQ(audio->callsTo("playEffect").back().name, "sound/basic/next.mp3");
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("content/home/2.png"), nullptr);
}

TEST_F(GameUIEventTest, EachStepCodeLeadsToItsSceneBehindTheWhiteFade)
{
    struct Row {
        int code;
        const char* scene;
    };
    const Row rows[] = {
        {NEXT_PACKAGE_LOADING, "PackageLoadingScene"},
        {NEXT_SKEWER, "StickFoodScene"},
        {NEXT_GRILL_SKEWER, "RoastStickScene"},
        {NEXT_MARINATE, "SaltMeatScene"},
        {NEXT_GRILL_MEAT, "RoastMeatScene"},
        {NEXT_DECORATE, "DecorateScene"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        press(TAG_NEXT, row.code);
        driver.step();
        EXPECT_EQ(runningSceneName(), row.scene);
        ASSERT_TRUE(director()->isInTransition());
        // One scene means that the step replaced Start. A push, as for the share screen, would
        // leave two.
        EXPECT_EQ(director()->getSceneCount(), 1u);
        // The fade is still running here. A fresh Start is put on stage so that the next row does
        // not begin from this row's scene.
        director()->replaceScene(Start::scene());
        driver.step();
    }
}

TEST_F(GameUIEventTest, NextToShareShowsTheAdScreenThenPushesTheShareScreenOverTheScene)
{
    press(TAG_NEXT, NEXT_SHARE);
    driver.step();
    EXPECT_NE(findInScene<AdLoadingLayerBase>(), nullptr);
    EXPECT_EQ(ads[ADS_CROSSPROMO]->countCalls("show"), 1u);
    // The crosspromo ad has been asked for by now, but the push has to wait for the screen's
    // completion callback.
    EXPECT_FALSE(director()->isInTransition()) << "nothing is pushed before the ad screen is done";
    // Without an ad event the screen ends by its time limit.
    ASSERT_TRUE(stepUntil([&] { return director()->isInTransition(); }, 6.0f));
    EXPECT_EQ(runningSceneName(), "ShareScene");
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_EQ(findInScene<AdLoadingLayerBase>(), nullptr);
}

TEST_F(GameUIEventTest, CodesOutsideTheTableAndTheScenesOwnTagsChangeNoScene)
{
    for (int code : {-1, 7, 100}) {
        press(TAG_NEXT, code);
        driver.step(2);
        EXPECT_EQ(runningSceneName(), "Start") << code;
    }
    for (int tag : {TAG_PLAY, TAG_MORE, TAG_RESET, TAG_DOWNLOAD, TAG_EMAIL, TAG_HOME, TAG_AGAIN}) {
        audio->clear();
        // The code is one that Next would follow to PackageLoadingScene, so staying on Start shows
        // that the tag decides and the code alone does nothing.
        press(tag, NEXT_PACKAGE_LOADING);
        driver.step(2);
        EXPECT_EQ(runningSceneName(), "Start") << tag;
        EXPECT_TRUE(audio->calls().empty()) << tag;
    }
}

TEST_F(GameUIEventTest, BackPlaysThePreviousSoundAndPops)
{
    // Back needs a scene underneath to return to, so a second Start is pushed and given time to
    // settle before the press.
    SceneManager::pushTheScene<Start>(0);
    driver.advance(1.1f);
    ASSERT_EQ(director()->getSceneCount(), 2u);
    press(TAG_BACK, 0);
    EXPECT_EQ(audio->callsTo("playEffect").back().name, "sound/basic/previous.mp3");
    driver.step();
    EXPECT_EQ(director()->getSceneCount(), 1u);
    // Going back shows the lower scene at once, without the fade that Next uses.
    EXPECT_FALSE(director()->isInTransition());
}

}  // namespace
