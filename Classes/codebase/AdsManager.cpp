// AdsManager: requests per kind, the shown and pause state of the banner and rectangle, and the
// fan-out of every kind's events into the manager's callbacks.
#include "AdsManager.h"

#include "AdsBridge.h"
#include "CallCopy.h"

// Turns requests addressed by kind into calls on the AdsBridge singletons, and sends their events
// back out through one set of callbacks. The constructor binds itself to every kind, so events
// flow from the platform through the main-thread queue and the kind's callback to the manager's
// own. Banner and rectangle each have a shown flag and a pause count, which decide what later
// visibility requests do. Full-screen ads are tracked only through their expanded and collapsed
// events.
AdsManager* AdsManager::m_pInstance = nullptr;

AdsManager* AdsManager::getInstance()
{
    if (!m_pInstance) m_pInstance = new AdsManager();
    return m_pInstance;
}

AdsManager::AdsManager()
{
    for (ADS_TYPE type : {ADS_BANNER, ADS_RECT, ADS_INTERSTITIAL, ADS_CROSSPROMO, ADS_REWARDED, ADS_NATIVE}) {
        listenTo(type);
    }
    RewardedAds::getInstance()->rewardedCallback = [this](const std::string& item, int amount, bool completed) {
        callCopy(rewardedCallback, item, amount, completed);
    };
}

// The lambdas keep `this`, which stays valid because the manager is never released. Each reads the
// manager's callback when the event arrives, so a handler set or replaced later still takes
// effect.
void AdsManager::listenTo(ADS_TYPE type)
{
    AdsBridge* kind = AdsBridge::forType(type);
    kind->loadedCallback = [this, type] { callCopy(loadedCallback, type); };
    kind->failedCallback = [this, type](const std::string& message) { callCopy(failedCallback, message, type); };
    kind->clickedCallback = [this, type] { callCopy(clickedCallback, type); };
    kind->expandedCallback = [this, type] {
        // Counted before the handler runs, so isFullScreenShowing() is already true inside it.
        if (isFullScreenAds(type)) ++fullScreenCount;
        callCopy(expandedCallback, type);
    };
    kind->collapsedCallback = [this, type] {
        // A collapse the platform reports twice must not hide the next open ad from the count.
        if (isFullScreenAds(type) && fullScreenCount > 0) --fullScreenCount;
        callCopy(collapsedCallback, type);
    };
}

void AdsManager::preloadAllAds()
{
    BannerAds::getInstance()->preload();
    // Auto-show is turned off for banner and rectangle only; the other kinds keep whatever setting
    // the platform side has.
    BannerAds::getInstance()->setAutoShow(false);
    RectAds::getInstance()->preload();
    RectAds::getInstance()->setAutoShow(false);
    InterstitialAds::getInstance()->preload();
    CrosspromoAds::getInstance()->preload();
    RewardedAds::getInstance()->preload();
    ParvNativeAds::getInstance()->preload();
}

void AdsManager::preloadAds(ADS_TYPE type)
{
    if (AdsBridge* kind = AdsBridge::forType(type)) kind->preload();
}

bool AdsManager::showAds(ADS_TYPE type)
{
    AdsBridge* kind = AdsBridge::forType(type);
    if (!kind) return false;
    // A full-screen kind changes no state here: the count rises only once its expanded event has
    // come through the queue.
    bool shown = kind->show();
    if (type == ADS_BANNER) {
        bannerShown = true;
        bannerPauseCount = 0;
        return true;
    }
    if (type == ADS_RECT) {
        rectShown = true;
        rectPauseCount = 0;
        return true;
    }
    return shown;
}

void AdsManager::removeAds(ADS_TYPE type)
{
    // Besides dropping full-screen kinds, this test guarantees that forType() below does not
    // return null.
    if (type != ADS_BANNER && type != ADS_RECT && type != ADS_NATIVE) return;
    AdsBridge::forType(type)->remove();
    if (type == ADS_BANNER) bannerShown = false;
    if (type == ADS_RECT) rectShown = false;
}

void AdsManager::setVisiable(ADS_TYPE type, bool visible)
{
    if (type == ADS_BANNER && !bannerShown) return;
    if (type == ADS_RECT && !rectShown) return;
    if (type != ADS_BANNER && type != ADS_RECT && type != ADS_NATIVE) return;
    AdsBridge::forType(type)->setVisible(visible);
}

// Pauses are counted even while the ad is not shown, so that each has a resume to match.
void AdsManager::pauseAds(ADS_TYPE type)
{
    if (type == ADS_BANNER) {
        ++bannerPauseCount;
        BannerAds::getInstance()->setVisible(false);
    } else if (type == ADS_RECT) {
        ++rectPauseCount;
        RectAds::getInstance()->setVisible(false);
    }
}

void AdsManager::resumeAds(ADS_TYPE type)
{
    if (type == ADS_BANNER) {
        // After two pauses the count is 2: the first resume makes it 1 and sends nothing, the
        // second makes it 0 and restores the flag. An ad removed in between has a false flag and
        // stays hidden.
        if (--bannerPauseCount < 1) BannerAds::getInstance()->setVisible(bannerShown);
    } else if (type == ADS_RECT) {
        if (--rectPauseCount < 1) RectAds::getInstance()->setVisible(rectShown);
    }
}

void AdsManager::setDebugMode(bool debug)
{
    for (ADS_TYPE type : {ADS_BANNER, ADS_RECT, ADS_INTERSTITIAL, ADS_CROSSPROMO, ADS_REWARDED, ADS_NATIVE}) {
        AdsBridge::forType(type)->setDebugMode(debug);
    }
}

void AdsManager::setLayoutBanner(int layout)
{
    BannerAds::getInstance()->setLayout(layout);
}
