// AdsManager over recording platform objects: what reaches each kind's object, the answers of
// show, the banner's shown state guarding its visibility, and the platform's events arriving
// through the native entry points on the main thread, with the count of open full-screen ads.
#include "AdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameSceneTest.h"
#include "AdsBridge.h"
#include "AdsTestSupport.h"

using namespace engine;

namespace {

// The fixture's recording object of each kind is `ads`; the ad state is put back after each test.
class AdsManagerTest : public GameSceneTest {
protected:
    AdsManager* manager = AdsManager::getInstance();
};

TEST_F(AdsManagerTest, PreloadingAllAdsAsksEveryKindInOrder)
{
    // One list is shared by the objects of all kinds, so it shows the order between kinds as well
    // as the order within one.
    std::vector<std::string> calls;
    for (auto [type, object] : ads) {
        for (const char* method : {"preload", "setAutoShow"}) {
            // The name is built for each pair and captured by value below, since this variable is
            // gone by the time the method is called. The list is captured by reference.
            std::string name = object->getName() + "." + method;
            object->addMethod(method, [&calls, name](const ValueVector& args) {
                // Only the first argument is written down, so a call with false reads
                // "BannerAds.setAutoShow(false)" and a call without arguments is just the name.
                calls.push_back(args.empty() ? name : name + "(" + args[0].asString() + ")");
                return Value();
            });
        }
    }
    manager->preloadAllAds();
    // Only the banner and the rect are told not to show themselves; the other kinds get a bare
    // preload. The order is that of the manager's calls, whatever order the loop above used to add
    // the methods.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"BannerAds.preload", "BannerAds.setAutoShow(false)", "RectAds.preload",
                                        "RectAds.setAutoShow(false)", "InterstitialAds.preload",
                                        "CrosspromoAds.preload", "RewardedAds.preload", "ParvNativeAds.preload"}));
}

TEST_F(AdsManagerTest, ShowAnswersThePlatformForFullScreenKindsOnly)
{
    // One row: what the platform's "show" returns, whether the object is still registered when the
    // manager looks for it, and the answer expected from showAds.
    struct Case {
        ADS_TYPE type;
        Value platformAnswer;
        bool registered;
        bool shown;
    };
    // Banner, rect and native count as shown even though the platform returns an empty value. The
    // full-screen kinds pass on the platform's own true or false. The last row's platform would
    // say true, but its object is unregistered, so the answer is false.
    const Case cases[] = {
        {ADS_BANNER, Value(), true, true},
        {ADS_RECT, Value(), true, true},
        {ADS_NATIVE, Value(), true, true},
        {ADS_INTERSTITIAL, Value(true), true, true},
        {ADS_INTERSTITIAL, Value(false), true, false},
        {ADS_CROSSPROMO, Value(true), true, true},
        {ADS_REWARDED, Value(false), true, false},
        {ADS_CROSSPROMO, Value(true), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AdsBridge::forType(c.type)->getObjectName());
        // Each row gets new recording objects, so the count of "show" starts at zero and an object
        // unregistered by one row cannot affect the next.
        ads = recordAllAds();
        ads[c.type]->setResult("show", c.platformAnswer);
        if (!c.registered) PlatformObjects::getInstance()->unregisterObject(ads[c.type]->getName());
        EXPECT_EQ(manager->showAds(c.type), c.shown);
        // The test still holds the pointer after unregistering, so a count of zero shows that the
        // request never reached the object.
        EXPECT_EQ(ads[c.type]->countCalls("show"), c.registered ? 1u : 0u);
    }
}

TEST_F(AdsManagerTest, BannerVisibilityIsForwardedOnlyWhileTheBannerIsShown)
{
    RecordingPlatformObject* banner = ads[ADS_BANNER];
    manager->setVisiable(ADS_BANNER, true);
    EXPECT_EQ(banner->countCalls("setVisible"), 0u) << "never shown";

    manager->showAds(ADS_BANNER);
    manager->setVisiable(ADS_BANNER, false);
    manager->setVisiable(ADS_BANNER, true);
    // Hiding and showing again are both forwarded once the banner has been shown. The call made
    // before showAds was dropped and not kept for later, or the count would be 3.
    EXPECT_EQ(banner->countCalls("setVisible"), 2u);
    EXPECT_EQ(banner->lastArgs("setVisible"), (ValueVector{Value(true)}));

    // Removed (the home screen): a loading screen's "show it again" must not bring it back.
    manager->removeAds(ADS_BANNER);
    EXPECT_EQ(banner->countCalls("remove"), 1u);
    manager->setVisiable(ADS_BANNER, true);
    EXPECT_EQ(banner->countCalls("setVisible"), 2u);

    // Native ads have no shown state; full-screen kinds cannot be hidden or removed.
    manager->setVisiable(ADS_NATIVE, false);
    EXPECT_EQ(ads[ADS_NATIVE]->countCalls("setVisible"), 1u);
    manager->setVisiable(ADS_INTERSTITIAL, false);
    manager->removeAds(ADS_INTERSTITIAL);
    EXPECT_TRUE(ads[ADS_INTERSTITIAL]->getCalls().empty());
}

TEST_F(AdsManagerTest, PausesNestAndTheLastResumeRestoresTheShownState)
{
    RecordingPlatformObject* rect = ads[ADS_RECT];
    manager->showAds(ADS_RECT);
    // Two pauses and one resume leave the count of "setVisible" at 2. Only the second resume,
    // which matches the first pause, adds a third call, and that one carries true.
    manager->pauseAds(ADS_RECT);
    manager->pauseAds(ADS_RECT);
    manager->resumeAds(ADS_RECT);
    EXPECT_EQ(rect->countCalls("setVisible"), 2u) << "still paused once";
    manager->resumeAds(ADS_RECT);
    EXPECT_EQ(rect->countCalls("setVisible"), 3u);
    EXPECT_EQ(rect->lastArgs("setVisible"), (ValueVector{Value(true)}));
}

TEST_F(AdsManagerTest, PlatformEventsReachTheCallbacksOnTheMainThreadWithTheirKind)
{
    std::vector<std::string> seen;
    // Builds a callback that notes its label and the kind's number. The label is captured as a
    // pointer, which is fine for the string literals passed here; the list is captured by
    // reference, so the callbacks must be dropped before this test's locals are used again.
    auto note = [&](const char* what) {
        return [&seen, what](ADS_TYPE type) { seen.push_back(std::string(what) + " " + std::to_string(type)); };
    };
    manager->loadedCallback = note("loaded");
    manager->clickedCallback = note("clicked");
    manager->expandedCallback = note("expanded");
    manager->collapsedCallback = note("collapsed");
    std::string failure;
    manager->failedCallback = [&](const std::string& message, ADS_TYPE type) {
        failure = message;
        seen.push_back("failed " + std::to_string(type));
    };
    std::string reward;
    // The reward carries no kind, so it goes to its own string and does not appear in the list of
    // seen events.
    manager->rewardedCallback = [&](const std::string& item, int amount, bool done) {
        reward = item + " " + std::to_string(amount) + (done ? " done" : "");
    };

    // The entry points only queue their work, so the callbacks set above must still be in place
    // when the queue is drained.
    AdsBridge::nativeOnLoaded(ADS_BANNER);
    AdsBridge::nativeOnClicked(ADS_RECT);
    AdsBridge::nativeOnExpanded(ADS_INTERSTITIAL);
    // A failure text is data: format directives in it are neither run nor changed.
    AdsBridge::nativeOnLoadFailed(ADS_CROSSPROMO, "no fill %s%n%d");
    AdsBridge::nativeOnRewarded("coins", 5, true);
    EXPECT_TRUE(seen.empty()) << "nothing runs before the main thread drains its queue";

    driver.step();
    // The events arrive in the order they were queued, each with the number of its kind: 2720 is
    // ADS_BANNER, 2721 ADS_RECT, 2722 ADS_INTERSTITIAL and 2723 ADS_CROSSPROMO.
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded 2720", "clicked 2721", "expanded 2722", "failed 2723"}));
    EXPECT_EQ(failure, "no fill %s%n%d");
    EXPECT_TRUE(driver.log().contains("ads: CrosspromoAds failed: no fill %s%n%d"));
    EXPECT_EQ(reward, "coins 5 done");
}

TEST_F(AdsManagerTest, OnlyFullScreenKindsCountAsOpen)
{
    // Banners and native ads may report that they expanded, but they must not make the game
    // believe that a full-screen ad covers it.
    AdsBridge::nativeOnExpanded(ADS_BANNER);
    AdsBridge::nativeOnExpanded(ADS_NATIVE);
    driver.step();
    EXPECT_FALSE(manager->isFullScreenShowing());

    AdsBridge::nativeOnExpanded(ADS_INTERSTITIAL);
    AdsBridge::nativeOnExpanded(ADS_REWARDED);
    driver.step();
    // The full-screen kinds share one count, so an interstitial and a rewarded ad open together
    // give 2.
    EXPECT_EQ(manager->getFullScreenCount(), 2);

    // A close reported twice does not hide the next ad from the count.
    AdsBridge::nativeOnCollapsed(ADS_INTERSTITIAL);
    AdsBridge::nativeOnCollapsed(ADS_REWARDED);
    AdsBridge::nativeOnCollapsed(ADS_REWARDED);
    // The count goes 2, 1, 0, stays at 0 for the repeated close, and then becomes 1. If it could
    // fall to -1, this ad would bring it to 0 and would look closed while it is open.
    AdsBridge::nativeOnExpanded(ADS_CROSSPROMO);
    driver.step();
    EXPECT_EQ(manager->getFullScreenCount(), 1);
}

TEST_F(AdsManagerTest, TheHandedOverObjectMustCarryItsKindsName)
{
    // The fixture's recording objects are removed first, so whatever the manager finds afterwards
    // can only come from the handovers below.
    PlatformObjects::getInstance()->clear();
    PlatformObject* right = PlatformObject::create("InterstitialAds");
    right->addMethod("show", [](const ValueVector&) { return Value(true); });
    AdsBridge::nativeInit(ADS_INTERSTITIAL, right);
    // "Crosspromo" differs from the expected "CrosspromoAds", so this object is refused, while the
    // interstitial handed over just before is accepted.
    AdsBridge::nativeInit(ADS_CROSSPROMO, PlatformObject::create("Crosspromo"));
    driver.step();
    EXPECT_TRUE(manager->showAds(ADS_INTERSTITIAL));
    EXPECT_EQ(PlatformObjects::getInstance()->getObject("CrosspromoAds"), nullptr);
    EXPECT_TRUE(
        driver.log().contains("platform: the object handed over as CrosspromoAds is named Crosspromo; ignored"));

    // Taking the object away also goes through the main thread's queue, so it is the step below
    // that makes showAds answer false.
    AdsBridge::nativeDestroy(ADS_INTERSTITIAL);
    driver.step();
    EXPECT_FALSE(manager->showAds(ADS_INTERSTITIAL));
}

}  // namespace
