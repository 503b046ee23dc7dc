// The start-up: the launch (its view, the fitted layout, the first scene at once), the loading
// screen's two completion events and the change to Home, going to the background and back, and the
// real start-up from launch to Home without a missing asset.
#include <gtest/gtest.h>

#include <string>

#include "../GameSceneTest.h"
#include "AdLoadingLayerBase.h"
#include "AppDelegate.h"
#include "DrawingRehearsal.h"
#include "HomeScene.h"
#include "LoadingScene.h"
#include "engine/director/GLView.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ArmatureDataManager.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

// Follows the start-up from AppDelegate::launch() to Home, and the loading screen on its own. The
// launch fixtures swap the view factory to see whether launch() makes a view or takes the present
// one, and since launch() only requests the first scene, a frame has to be stepped before anything
// is on stage. LoadingSceneTest puts the loading scene on stage without the launch, so its two
// events, loading done and animation complete, can be watched apart. RealStartUpTest runs the
// whole path with the game's own files.
class LaunchTest : public GameSceneTest {
protected:
    explicit LaunchTest(const Size& frame = Size(960, 640)) : GameSceneTest(frame) {}
    // The factory is static while the lambdas given to it capture a test's locals by reference, so
    // it must be cleared before another test could call it.
    void TearDown() override { GLView::setFactory(nullptr); }
    AppDelegate app;
};

class FullHDLaunchTest : public LaunchTest {
protected:
    FullHDLaunchTest() : LaunchTest(Size(1920, 1080)) {}
};

TEST_F(FullHDLaunchTest, UsesTheViewThereIsAndFitsTheDesignSpaceToIt)
{
    GLView* existing = director()->getOpenGLView();
    int created = 0;
    // Returns null on purpose: calling it would show both in the count and in the view the
    // director holds afterwards.
    GLView::setFactory([&](const std::string&) -> GLView* {
        ++created;
        return nullptr;
    });
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(created, 0);
    EXPECT_EQ(director()->getOpenGLView(), existing);
    // The height is fitted to 640, so the scale is 1080 / 640 = 1.6875 and the visible width 1920
    // / 1.6875 = 1137.78.
    EXPECT_NEAR(visibleSize.width, 1137.78f, 0.01f);
    EXPECT_FLOAT_EQ(visibleSize.height, 640.0f);
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_FALSE(director()->isDisplayStats());
}

TEST_F(LaunchTest, WithoutAViewItMakesOneTitledForTheGame)
{
    director()->setOpenGLView(nullptr);
    std::string title;
    GLView::setFactory([&](const std::string& name) {
        title = name;
        // This frame is already 640 high, so the scale is 1 and the visible width stays 1136.
        return GLView::createWithFrameSize(name, Size(1136, 640));
    });
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(title, "My Game");
    EXPECT_NEAR(visibleSize.width, 1136.0f, 0.01f);
}

TEST_F(LaunchTest, AViewThatCannotBeMadeFailsTheLaunch)
{
    director()->setOpenGLView(nullptr);
    GLView::setFactory([](const std::string&) -> GLView* { return nullptr; });
    EXPECT_FALSE(app.launch());
}

TEST_F(LaunchTest, TheLoadingScreenIsOnStageAfterTheFirstFrameWithoutAFade)
{
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(runningScene(), nullptr);
    driver.step();
    EXPECT_EQ(runningSceneName(), "LoadingScene");
    EXPECT_FALSE(director()->isInTransition());
}

TEST_F(LaunchTest, BackgroundStopsTheFramesAndForegroundShowsTheInterstitialScreen)
{
    ASSERT_TRUE(app.launch());
    driver.step();
    auto* loading = findInScene<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    auto* armature = findFirst<Armature>(loading);
    ASSERT_NE(armature, nullptr);
    // Gets the animation off its start, so that the frame noted next is one in mid-play.
    driver.step(10);
    const float frame = armature->getAnimation()->getCurrentFrame();

    app.enterBackground();
    EXPECT_FALSE(director()->isAnimating());
    driver.step(30);
    // An exact comparison: the driver ran 30 more steps, and none of them may have moved the
    // animation.
    EXPECT_EQ(armature->getAnimation()->getCurrentFrame(), frame);
    EXPECT_EQ(audio->count("pauseAllEffects"), 0u) << "the game leaves sound to the platform";

    app.enterForeground();
    EXPECT_TRUE(director()->isAnimating());
    driver.step(2);
    // The animation goes on from where it stood.
    EXPECT_GT(armature->getAnimation()->getCurrentFrame(), frame);
    EXPECT_NE(findInScene<AdLoadingLayerBase>(), nullptr);
    EXPECT_EQ(ads[ADS_INTERSTITIAL]->countCalls("show"), 1u);
    EXPECT_EQ(ads[ADS_CROSSPROMO]->countCalls("show"), 0u);
}

class LoadingSceneTest : public GameSceneTest {
protected:
    // The frame in which the change to Home was requested (0: not yet).
    std::uint64_t stepUntilHomeIsRequested(float seconds)
    {
        stepUntil([&] { return director()->isInTransition(); }, seconds);
        return director()->isInTransition() ? driver.getFrameCount() : 0;
    }
};

TEST_F(LoadingSceneTest, HomeIsRequestedOnceWhenTheAnimationCompletesAfterLoadingAndTheNewsPage)
{
    *ConfigManager::getInstance() = ConfigManager();
    LoadingScene* loading = runGameScene<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    // Arriving alone loads nothing; the work waits for the first frame.
    EXPECT_EQ(loading->getLoadCount(), 0);
    // The first frame on stage loads the configuration and preloads the ads.
    driver.step();
    EXPECT_EQ(loading->getLoadCount(), 1);
    // The manager was set back to a newly constructed state above, so what is found here was
    // loaded by this screen and not left by an earlier test.
    EXPECT_FALSE(ConfigManager::getInstance()->getDecorateType("common").empty());
    EXPECT_EQ(ads[ADS_INTERSTITIAL]->countCalls("preload"), 1u);
    EXPECT_EQ(audio->callsTo("playEffect").front().name, "sound/loading.mp3");

    auto* armature = findFirst<Armature>(loading);
    ASSERT_NE(armature, nullptr);
    // The driver's drawing states are rehearsed in the first frames, long before Home.
    EXPECT_NE(findFirst<DrawingRehearsal>(loading), nullptr);
    // The rehearsal created here never goes on stage; it is only asked for its number of acts. One
    // frame more than that is run, after which the one in the scene must be gone.
    driver.step(static_cast<int>(DrawingRehearsal::create()->getActCount()) + 1);
    EXPECT_EQ(findFirst<DrawingRehearsal>(loading), nullptr);
    bool homeBeforeCompletion = false;
    stepUntil(
        [&] {
            // Gathered inside the predicate because it concerns the moment of the request: if Home
            // is requested while the animation still plays, the flag stays true even though the
            // animation completes later.
            homeBeforeCompletion |= director()->isInTransition() && !armature->getAnimation()->isComplete();
            return director()->isInTransition();
        },
        5.0f);
    EXPECT_FALSE(homeBeforeCompletion);
    EXPECT_TRUE(armature->getAnimation()->isComplete());
    EXPECT_EQ(runningSceneName(), "HomeScene");
    EXPECT_EQ(systemFunctions->countCalls("newsBlast"), 1u);
    // The armature lasts 2.5 s.
    EXPECT_NEAR(driver.getElapsedSeconds(), 2.5, 0.1);

    ASSERT_TRUE(stepUntilScene("HomeScene"));
    // Half a second more on Home, in which a completion event handled twice would show as a second
    // news call or another scene.
    driver.step(30);
    EXPECT_EQ(systemFunctions->countCalls("newsBlast"), 1u);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(LoadingSceneTest, ABrokenAnimationStillReachesHomeRightAfterLoading)
{
    ArmatureDataManager* armatures = ArmatureDataManager::getInstance();
    // Armature data is kept by file name in a singleton, so an entry left from an earlier load
    // would hide the broken file.
    armatures->removeArmatureFileInfo("loading/NewAnimation.ExportJson");
    TempFolder broken;
    // Readable JSON of the wrong shape: "bones" is a number here, not a list of bones.
    broken.write("loading/NewAnimation.ExportJson", "{\"name\": \"NewAnimation\", \"bones\": 3}");
    FileUtils::getInstance()->addSearchPath(broken.path(), true);

    runGameScene<LoadingScene>();
    EXPECT_TRUE(driver.log().contains("loading: no animation to wait for"));
    // With no animation to wait for, loading is the only event left, so the one frame that loads
    // also requests Home.
    driver.step();
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_EQ(runningSceneName(), "HomeScene");
    EXPECT_EQ(systemFunctions->countCalls("newsBlast"), 1u);

    // Both the armature entry and the search path outlive this test, so they are undone here;
    // otherwise later tests would get the broken file's data.
    armatures->removeArmatureFileInfo("loading/NewAnimation.ExportJson");
    FileUtils::getInstance()->resetSearchPaths();
}

class RealStartUpTest : public GameSceneTest {
protected:
    AppDelegate app;
};

TEST_F(RealStartUpTest, LaunchReachesHomeWithEveryAssetInPlace)
{
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(stepUntilScene("HomeScene", 6.0f));
    driver.advance(3.0f);
    // Compared with an empty list instead of asking empty(), so that a failure prints the names
    // that were missing.
    EXPECT_EQ(missingAssetLines(), std::vector<std::string>{});
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

}  // namespace
