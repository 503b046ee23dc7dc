// The home screen: where its pieces sit on a 3:2 and a wide screen, the music and the banner, the
// plate emptied on arrival, Start (the play record, the particle systems removed, the change, a
// second press ignored), More, and the quit question on the Back key.
#include "HomeScene.h"

#include <gtest/gtest.h>

#include <set>

#include "../GameSceneTest.h"
#include "Dialog.h"
#include "GameUILayoutLayer.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Runs the home screen on the driver's clock and checks it through its node tree and the calls
// recorded for audio, ads, analytics and system functions. start() puts the scene on stage, the
// tests advance the clock until the animations they depend on have run, and pressButton then taps
// the middle of a button in world space. expectLayout holds one table of design positions, which
// the 3:2 fixture and the wide one both use with their own offset. State kept in the game's
// singletons, such as the plate and the banner, has to be set before start() if a test wants to
// see what arriving does to it.
class HomeSceneTest : public GameSceneTest {
protected:
    explicit HomeSceneTest(const Size& frame = Size(960, 640)) : GameSceneTest(frame) {}

    HomeScene* start()
    {
        // A gtest ASSERT cannot be used in a function that returns a value, so a missing scene is
        // recorded with EXPECT instead.
        HomeScene* home = runGameScene<HomeScene>();
        EXPECT_NE(home, nullptr);
        return home;
    }
    Vec2 centreOf(Node* node) const
    {
        // The middle is taken in the node's own space and converted through its parents, so
        // neither its anchor point nor the position of its layers matters: a 100 × 40 button gives
        // the local point (50, 20).
        return node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    // Start and More take presses once faded in, 2.5 s after the home screen came up.
    void pressButton(HomeScene* home, int tag) { driver.tap(centreOf(home->getUILayout()->getButton(tag))); }
    // The offset goes only to the x of the food and the logo; grills, smoke and fire are compared
    // without it. A failing ASSERT in here leaves this helper, not the test that called it.
    void expectLayout(HomeScene* home, float offset)
    {
        // The order matters: entry i - 1 is the place of picture i.png, so {570, 315} is 1.png and
        // {900, 65} is 12.png. With an offset of 88, 1.png is expected at x 658.
        const Vec2 foods[] = {{570, 315}, {550, 275}, {530, 235}, {800, 256}, {930, 212}, {700, 185},
                              {365, 135}, {445, 123}, {520, 110}, {710, 75},  {910, 135}, {900, 65}};
        for (int i = 1; i <= 12; ++i) {
            SCOPED_TRACE(i);
            Sprite* food = findSprite(home->getContentLayer(), "content/home/" + std::to_string(i) + ".png");
            ASSERT_NE(food, nullptr);
            // The shake returns to the place after each 0.11 s cycle: within a point of it.
            EXPECT_NEAR(food->getPosition().x, foods[i - 1].x + offset, 1.01f);
            EXPECT_NEAR(food->getPosition().y, foods[i - 1].y, 1.01f);
        }
        for (const char* grill : {"content/home/grill0.png", "content/home/grill1.png", "content/home/grill2.png"}) {
            Sprite* sprite = findSprite(home->getContentLayer(), grill);
            ASSERT_NE(sprite, nullptr) << grill;
            // The three grill pictures lie on one and the same point, on both screen shapes.
            EXPECT_EQ(sprite->getPosition(), Vec2(640, 90)) << grill;
        }
        EXPECT_EQ(home->getContentLayer()->getChildByName("smoke1")->getPosition(), Vec2(600, 150));
        EXPECT_EQ(home->getContentLayer()->getChildByName("fire3")->getPosition(), Vec2(650, 240));
        Sprite* logo = findSprite(home->getUILayer(), "content/home/logo0.png");
        ASSERT_NE(logo, nullptr);
        EXPECT_NEAR(logo->getPosition().x, 320 + offset, 0.01f);
        EXPECT_FLOAT_EQ(logo->getPosition().y, 480);
    }
};

class WideHomeSceneTest : public HomeSceneTest {
protected:
    WideHomeSceneTest() : HomeSceneTest(Size(1136, 640)) {}
};

TEST_F(HomeSceneTest, OnAThreeByTwoScreenEveryPieceSitsAtItsDesignPoint)
{
    HomeScene* home = start();
    driver.advance(1.0f);
    // The logo slides in from one screen width to the left.
    driver.advance(0.9f);
    expectLayout(home, 0);
}

TEST_F(WideHomeSceneTest, OnAWideScreenTheFoodAndLogoFollowTheDesignAreaAndTheGrillStays)
{
    HomeScene* home = start();
    driver.advance(1.9f);
    // 88 is half the width the wide screen has over the 3:2 one: (1136 - 960) / 2. The logo is
    // therefore expected at x 320 + 88 = 408.
    expectLayout(home, 88);
}

// Its pictures are decoded as one batch: none of its folder is left to be loaded one by one.
TEST_F(HomeSceneTest, EveryPictureOfItsFolderComesInTheBatch)
{
    start();
    std::set<std::string> batch;
    for (const std::string& name : HomeScene::picturesToLoad()) {
        // The cache keys are compared as full paths, so the batch's names are resolved first. The
        // set also folds a name listed twice into one entry.
        batch.insert(FileUtils::getInstance()->fullPathForFilename(name));
    }
    int fromTheFolder = 0;
    for (const std::string& key : TextureCache::getInstance()->getKeys()) {
        if (key.find("/content/home/") == std::string::npos) continue;
        ++fromTheFolder;
        EXPECT_TRUE(batch.count(key)) << key;
    }
    // With each folder key found in the batch, equal counts mean the two sets are the same; a
    // batch picture that never reached the cache would make the count differ.
    EXPECT_EQ(fromTheFolder, static_cast<int>(batch.size())) << "and the batch holds nothing it does not show";
    EXPECT_TRUE(missingAssetLines().empty());
}

TEST_F(HomeSceneTest, ArrivingPlaysTheMusicEmptiesThePlateAndNeverShowsTheBanner)
{
    DecorateManager::getInstance()->initWithParent(Layer::create(), 2);
    // Without a filled plate beforehand, the null check after arriving would pass even if the home
    // screen had emptied nothing.
    ASSERT_NE(DecorateManager::getInstance()->getLayer(0), nullptr);
    AdsManager::getInstance()->showAds(ADS_BANNER);
    start();
    EXPECT_EQ(DecorateManager::getInstance()->getLayer(0), nullptr);
    EXPECT_EQ(audio->currentMusic(), "sound/bg_music.mp3");
    EXPECT_FALSE(AdsManager::getInstance()->isBannerShown());
    EXPECT_EQ(ads[ADS_BANNER]->countCalls("remove"), 1u);
    EXPECT_EQ(ads[ADS_BANNER]->countCalls("show"), 1u) << "only the test's own request";
}

TEST_F(HomeSceneTest, StartRecordsTheEntryRemovesTheNamedParticlesAndLeadsToPackageLoading)
{
    HomeScene* home = start();
    // Just past the 2.5 s after which the buttons take presses.
    driver.advance(2.6f);
    pressButton(home, TAG_PLAY);
    EXPECT_TRUE(GameDataManager::getInstance()->enteredFromHome);
    EXPECT_EQ(audio->callsTo("playEffect").back().name, "sound/basic/start.mp3");
    EXPECT_EQ(home->getContentLayer()->getChildByName("smoke1"), nullptr);
    EXPECT_EQ(home->getContentLayer()->getChildByName("fire3"), nullptr);
    ASSERT_TRUE(director()->isInTransition());
    // The change is still running here, and the name is already that of the incoming scene.
    EXPECT_EQ(runningSceneName(), "PackageLoadingScene");
}

TEST_F(HomeSceneTest, APressWithinThePauseIsIgnored)
{
    HomeScene* home = start();
    driver.advance(2.6f);
    auto* more = dynamic_cast<ui::Button*>(home->getUILayout()->getButton(TAG_MORE));
    pressButton(home, TAG_MORE);
    EXPECT_EQ(systemFunctions->countCalls("showMoreGame"), 1u);
    EXPECT_FALSE(more->isEnabled());
    pressButton(home, TAG_MORE);
    EXPECT_EQ(systemFunctions->countCalls("showMoreGame"), 1u);
    // Only the end of the pause is checked, not its exact length: after 0.3 s the button has to be
    // enabled again.
    driver.advance(0.3f);
    EXPECT_TRUE(more->isEnabled());
    pressButton(home, TAG_MORE);
    EXPECT_EQ(systemFunctions->countCalls("showMoreGame"), 2u);
}

TEST_F(HomeSceneTest, BackAsksWhetherToQuitAndYesEndsTheSessionAndTheGame)
{
    start();
    driver.pressBack();
    auto* dialog = runningScene()->getChildByTag<Dialog>(DIALOG_TAG);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Are you sure you want to quit the game?");
    EXPECT_EQ(dialog->getDialogSize(), Size(600, 330));

    // Back closes it unanswered, no closes it too, and the game goes on.
    driver.pressBack();
    // The dialog is looked for only after a further frame.
    driver.step();
    EXPECT_EQ(runningScene()->getChildByTag(DIALOG_TAG), nullptr);
    driver.pressBack();
    runningScene()->getChildByTag<Dialog>(DIALOG_TAG)->dismiss();
    driver.advance(0.5f);
    EXPECT_FALSE(director()->hasEnded());
    EXPECT_EQ(analytics->countCalls("endSession"), 0u);

    driver.pressBack();
    // This calls the dialog's own method, not the Back key: it is the answer that ends the session
    // and the game, whereas a Back press on the open dialog merely closed it above.
    runningScene()->getChildByTag<Dialog>(DIALOG_TAG)->onBack();
    driver.advance(0.5f);
    EXPECT_EQ(analytics->countCalls("endSession"), 1u);
    EXPECT_TRUE(director()->hasEnded());
}

}  // namespace
