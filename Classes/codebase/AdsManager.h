// The game's one door to ads: requests addressed by ADS_TYPE, and the events of every kind turned
// into one set of callbacks that carry the kind. It also keeps count of the full-screen ads open
// now, so nothing else is put over one.
//
// Banner visibility is forwarded only while the banner is shown: a screen that hides and then
// shows it again (the loading screens) cannot bring back a banner that a scene removed. Made on
// first use and never released; main thread only.
#pragma once

#include <functional>
#include <string>

#include "AdsType.h"

class AdsManager {
public:
    static AdsManager* getInstance();

    // Banner (auto-show off), rectangle (auto-show off), interstitial, cross-promotion, rewarded
    // and native, in that order.
    void preloadAllAds();
    void preloadAds(ADS_TYPE type);
    // Full-screen kinds: whether an ad was ready and is showing. The others show and answer true.
    bool showAds(ADS_TYPE type);
    // Banner, rectangle and native only.
    void removeAds(ADS_TYPE type);
    // Banner and rectangle: only while shown. Native: always. Others: nothing.
    void setVisiable(ADS_TYPE type, bool visible);
    // Banner and rectangle: nested hiding; the last resume restores the shown state.
    void pauseAds(ADS_TYPE type);
    void resumeAds(ADS_TYPE type);
    void setDebugMode(bool debug);
    void setLayoutBanner(int layout);
    bool isFullScreenShowing() const { return fullScreenCount > 0; }

    std::function<void(ADS_TYPE)> loadedCallback;
    std::function<void(const std::string&, ADS_TYPE)> failedCallback;
    std::function<void(ADS_TYPE)> clickedCallback;
    std::function<void(ADS_TYPE)> expandedCallback;
    std::function<void(ADS_TYPE)> collapsedCallback;
    std::function<void(const std::string&, int, bool)> rewardedCallback;

    int getFullScreenCount() const { return fullScreenCount; }
    bool isBannerShown() const { return bannerShown; }
    bool isRectShown() const { return rectShown; }

private:
    AdsManager();
    void listenTo(ADS_TYPE type);

    static AdsManager* m_pInstance;

    int fullScreenCount = 0;
    bool bannerShown = false;
    bool rectShown = false;
    int bannerPauseCount = 0;
    int rectPauseCount = 0;
};
