// The ad-loading screen over recording ad objects: when it finishes (time limit on the monotonic
// whole-second clock, failure, close of the ad), the frame loop held while an ad is open, one
// screen and the last callback, requests dropped while a full-screen ad is open, and what the
// screen does to touches, the music and the banner.
#include "AdsLoadingScene.h"

#include <gtest/gtest.h>

#include "../GameSceneTest.h"
#include "engine/actions/ActionInstant.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FakeClock.h"

using namespace engine;

namespace {

// Over a plain scene, with the fixture's recording object of each ad kind (`ads`).
class AdsLoadingSceneTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        driver.runScene(scene);
    }

    // Asks for the screen the way the game does, and counts its completions.
    void show(bool crossPromo = false)
    {
        AdLoadingLayerBase::showLoading<AdsLoadingScene>(crossPromo);
        // The callback is set after the request, in a static slot shared by all requests. A
        // request therefore cannot complete inside showLoading, because the slot would still hold
        // nothing or the callback of an earlier request.
        AdLoadingLayerBase::loadingDoneCallback = [this] {
            ++done;
            // Looks for the screen at the very moment of the callback, so a test can tell whether
            // it was still in the scene then.
            screenAtCompletion = findScreen();
        };
    }
    AdsLoadingScene* findScreen() const
    {
        for (Node* child : scene->getChildren()) {
            if (auto* screen = dynamic_cast<AdsLoadingScene*>(child)) return screen;
        }
        return nullptr;
    }
    int screens() const
    {
        int count = 0;
        for (Node* child : scene->getChildren()) count += dynamic_cast<AdsLoadingScene*>(child) ? 1 : 0;
        return count;
    }
    // Steps until the callback has run; answers the seconds that took (or -1).
    double secondsUntilDone(double limit)
    {
        // Relies on done being 0 at the start, otherwise it returns at once. The limit keeps a
        // screen that does not finish from hanging the test, and the -1 then fails the range check
        // of the caller.
        double start = driver.getElapsedSeconds();
        while (done == 0 && driver.getElapsedSeconds() - start < limit) driver.step();
        return done ? driver.getElapsedSeconds() - start : -1.0;
    }

    Scene* scene = nullptr;
    int done = 0;
    AdsLoadingScene* screenAtCompletion = nullptr;
};

TEST_F(AdsLoadingSceneTest, WithNoAdEventItEndsByTheTimeLimit)
{
    // Where in its second the monotonic clock stands decides how much of the 5 s is left.
    const float leads[] = {0.0f, 0.5f, 0.99f};
    for (float lead : leads) {
        SCOPED_TRACE(lead);
        done = 0;
        driver.advance(lead);
        show();
        driver.step();
        AdsLoadingScene* screen = findScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(ads[ADS_INTERSTITIAL]->countCalls("show"), 1u);

        double seconds = secondsUntilDone(6.0);
        EXPECT_GE(seconds, 4.0);
        EXPECT_LE(seconds, 5.0 + 2.0 / 60.0);
        EXPECT_EQ(screenAtCompletion, screen) << "the callback runs before the screen goes";
        EXPECT_EQ(findScreen(), nullptr) << "and the screen is gone in that frame";
        driver.step();
        EXPECT_EQ(done, 1);
        EXPECT_EQ(AdLoadingLayerBase::s_currentInstance, nullptr);
        ads[ADS_INTERSTITIAL]->clearCalls();
    }
}

TEST_F(AdsLoadingSceneTest, TheTimeLimitIgnoresJumpsOfTheWallClock)
{
    FakeClock clock(WallTime{1'500'000'000, 0}, 50.0);
    // Each frame moves the fake clock on by 1/60 s first, so elapsed time and frames stay in step.
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.advance(1.0 / 60.0);
            driver.step();
        }
    };
    show();
    step(1);
    // A jump of 10,000 s, far more than the limit. A limit measured on the wall clock would end
    // the wait at the next check.
    clock.setWallTime(WallTime{1'500'010'000, 0});  // the user set the clock on
    step(60);
    EXPECT_EQ(done, 0);
    clock.setWallTime(WallTime{1'400'000'000, 0});  // and back
    // In all 1 + 60 + 245 = 306 frames have run, or 5.1 s, just past the limit. With the wall
    // clock now far behind the start, a limit measured on it would not be reached.
    step(4 * 60 + 5);
    EXPECT_EQ(done, 1);
}

TEST_F(AdsLoadingSceneTest, AFailureEndsTheWaitAtTheNextCheck)
{
    show(true);
    driver.step();
    EXPECT_EQ(ads[ADS_CROSSPROMO]->countCalls("show"), 1u);
    AdsBridge::nativeOnLoadFailed(ADS_INTERSTITIAL, "another kind");
    driver.step();
    driver.step();
    EXPECT_EQ(done, 0) << "a failure of another kind is not this screen's";

    AdsBridge::nativeOnLoadFailed(ADS_CROSSPROMO, "no fill");
    driver.step();  // the event, then the check decides
    EXPECT_EQ(done, 0);
    driver.step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(findScreen(), nullptr);
}

TEST_F(AdsLoadingSceneTest, AnOpenAdHoldsTheFrameLoopUntilItCloses)
{
    ads[ADS_INTERSTITIAL]->setResult("show", Value(true));
    show();
    driver.step();
    AdsBridge::nativeOnExpanded(ADS_INTERSTITIAL);
    driver.step();
    Director* director = driver.director();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(AdsManager::getInstance()->isFullScreenShowing());

    std::uint64_t frames = director->getTotalFrames();
    bool queueRan = false;
    MainThreadQueue::getInstance()->post([&] { queueRan = true; });
    driver.advance(20.0f);
    EXPECT_EQ(director->getTotalFrames(), frames) << "no frames while the ad is open";
    EXPECT_TRUE(queueRan) << "but the main-thread queue is served";
    EXPECT_EQ(done, 0);

    AdsBridge::nativeOnCollapsed(ADS_INTERSTITIAL);
    driver.step();  // the close, a frame, and its time check
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(done, 0);
    driver.step();
    EXPECT_EQ(done, 1);
}

TEST_F(AdsLoadingSceneTest, AnAdThatWasNotReadyIsShownWhenItLoads)
{
    ads[ADS_CROSSPROMO]->setResult("show", Value(false));
    show(true);
    driver.step();
    AdsBridge::nativeOnLoaded(ADS_INTERSTITIAL);
    driver.step();
    EXPECT_EQ(ads[ADS_CROSSPROMO]->countCalls("show"), 1u);
    AdsBridge::nativeOnLoaded(ADS_CROSSPROMO);
    driver.step();
    EXPECT_EQ(ads[ADS_CROSSPROMO]->countCalls("show"), 2u);
}

TEST_F(AdsLoadingSceneTest, ASecondRequestKeepsOneScreenAndTheLastCallback)
{
    AdLoadingLayerBase::showLoading<AdsLoadingScene>(false);
    int first = 0;
    AdLoadingLayerBase::loadingDoneCallback = [&] { ++first; };
    driver.step();
    show();
    driver.step();
    EXPECT_EQ(screens(), 1);
    AdsBridge::nativeOnLoadFailed(ADS_INTERSTITIAL, "no fill");
    driver.step(2);
    // The second request replaced the callback in the shared slot, so the first one is lost and is
    // not run as well.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(screens(), 0);
}

TEST_F(AdsLoadingSceneTest, ARequestDroppedDuringAnOpenAdStillCompletesAndLeavesNothingArmed)
{
    // A rewarded ad is open; no loading screen exists.
    AdsBridge::nativeOnExpanded(ADS_REWARDED);
    driver.step();
    show();
    // The dropped request completes in the next step and not inside the call, which leaves the
    // caller time to set its callback.
    EXPECT_EQ(done, 0);
    driver.step();
    EXPECT_EQ(screens(), 0);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(AdLoadingLayerBase::loadingDoneCallback);

    // A later, unrelated screen does not run the old callback.
    AdsBridge::nativeOnCollapsed(ADS_REWARDED);
    AdLoadingLayerBase::showLoading<AdsLoadingScene>(false);
    driver.step();
    AdsBridge::nativeOnLoadFailed(ADS_INTERSTITIAL, "no fill");
    // This screen was asked for without a callback. If the old one were still in the slot, done
    // would rise to 2 here.
    driver.step(3);
    EXPECT_EQ(screens(), 0);
    EXPECT_EQ(done, 1);
}

TEST_F(AdsLoadingSceneTest, ARequestDroppedWhileTheScreensOwnAdIsOpenIsCompletedByThatScreen)
{
    AdLoadingLayerBase::showLoading<AdsLoadingScene>(false);
    driver.step();
    AdsBridge::nativeOnExpanded(ADS_INTERSTITIAL);
    driver.step();
    // No second screen is made, but the callback has been set. Since a live screen exists, it is
    // left to that one and is not run at once as in the test before.
    show(true);
    driver.step(3);
    EXPECT_EQ(done, 0) << "the screen runs it when it finishes";
    AdsBridge::nativeOnCollapsed(ADS_INTERSTITIAL);
    driver.step(2);
    EXPECT_EQ(done, 1);
}

TEST_F(AdsLoadingSceneTest, AScreenTakenAwayByASceneChangeDropsItsCallback)
{
    show();
    driver.step();
    ASSERT_NE(findScreen(), nullptr);
    // The screen goes with its scene and not by finishing. Its exit has to clear both the instance
    // pointer and the callback, or a later request would find a dead screen.
    driver.director()->replaceScene(Scene::create());
    driver.step();
    EXPECT_EQ(AdLoadingLayerBase::s_currentInstance, nullptr);
    EXPECT_FALSE(AdLoadingLayerBase::loadingDoneCallback);
    // Longer than the time limit, so a check that outlived the screen would have run the callback
    // by now.
    driver.advance(6.0f);
    EXPECT_EQ(done, 0);
}

TEST_F(AdsLoadingSceneTest, ARequestThatDiesWithItsSceneLeavesNoDanglingHandle)
{
    // Asked for inside a frame together with a scene change: the change applies first and takes
    // the pending creation with the old scene.
    Scene* next = Scene::create();
    scene->runAction(CallFunc::create([next] {
        AdLoadingLayerBase::showLoading<AdsLoadingScene>(false);
        Director::getInstance()->replaceScene(next);
    }));
    driver.step(2);
    // The old scene has been replaced, and the screen count walks the children of this pointer, so
    // it must follow to the running scene.
    scene = next;
    EXPECT_EQ(screens(), 0);

    // What looks at the pending request afterwards finds nothing pending.
    AdsBridge::nativeOnExpanded(ADS_REWARDED);
    driver.step();
    // While a full-screen ad is open, a request looks at what is pending before it is dropped. It
    // must find no leftover of the dead request, and then completes by itself.
    show();
    driver.step();
    EXPECT_EQ(done, 1);
}

TEST_F(AdsLoadingSceneTest, ACallbackOfARequestThatDiedWithItsSceneNeverRunsForALaterScreen)
{
    Scene* next = Scene::create();
    scene->runAction(CallFunc::create([this, next] {
        show();
        Director::getInstance()->replaceScene(next);
    }));
    driver.step(2);
    scene = next;

    // Coming back from the background asks for a screen without a callback of its own.
    AdLoadingLayerBase::showLoading<AdsLoadingScene>(false);
    driver.step();
    // Makes sure that there is a later screen, since the final check of done would also pass if
    // none had been created.
    ASSERT_EQ(screens(), 1);
    AdsBridge::nativeOnLoadFailed(ADS_INTERSTITIAL, "no fill");
    driver.step(3);
    EXPECT_EQ(screens(), 0);
    EXPECT_EQ(done, 0);
}

class AdsLoadingWithoutAScene : public GameSceneTest {};

TEST_F(AdsLoadingWithoutAScene, ARequestWithNothingToShowOverStillCompletes)
{
    int done = 0;
    AdLoadingLayerBase::showLoading<AdsLoadingScene>(false);
    AdLoadingLayerBase::loadingDoneCallback = [&done] { ++done; };
    driver.step();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(AdLoadingLayerBase::loadingDoneCallback);
}

TEST_F(AdsLoadingSceneTest, TouchesOnTheScreenReachNothingBelow)
{
    auto* below = EventListenerTouchOneByOne::create();
    int touches = 0;
    // The expression counts the touch and is true each time, so this listener claims what reaches
    // it.
    below->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
    driver.director()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    show();
    driver.step();
    driver.tap({480, 320});
    EXPECT_EQ(touches, 0);
    AdsBridge::nativeOnLoadFailed(ADS_INTERSTITIAL, "no fill");
    driver.step(2);
    driver.tap({480, 320});
    EXPECT_EQ(touches, 1);
}

TEST_F(AdsLoadingSceneTest, TheMusicPausesAndTheBannerHidesWhileItShows)
{
    RecordingPlatformObject* banner = ads[ADS_BANNER];

    struct Case {
        const char* name;
        bool bannerShown;
        std::size_t visibilityCalls;
    };
    const Case cases[] = {{"banner shown", true, 2}, {"banner removed by the scene", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bannerShown) {
            AdsManager::getInstance()->showAds(ADS_BANNER);
        } else {
            AdsManager::getInstance()->removeAds(ADS_BANNER);
        }
        banner->clearCalls();
        audio->clear();
        done = 0;
        show();
        driver.step();
        EXPECT_EQ(audio->count("pauseMusic"), 1u);
        EXPECT_EQ(audio->count("resumeMusic"), 0u);
        AdsBridge::nativeOnLoadFailed(ADS_INTERSTITIAL, "no fill");
        driver.step(2);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(audio->count("resumeMusic"), 1u);
        EXPECT_EQ(banner->countCalls("setVisible"), c.visibilityCalls);
        if (c.visibilityCalls) {
            EXPECT_EQ(banner->lastArgs("setVisible"), (ValueVector{Value(true)}));
        }
    }
}

}  // namespace
