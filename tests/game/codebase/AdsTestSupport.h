// Helpers for tests of the ads: recording platform objects for every kind, and putting the
// process-wide ad state (the manager and the loading screen's class members) back as it started.
#pragma once

#include <map>

#include "AdLoadingLayerBase.h"
#include "AdsBridge.h"
#include "AdsManager.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/testing/RecordingPlatformObject.h"

inline constexpr ADS_TYPE kAllAdsTypes[] = {ADS_BANNER,     ADS_RECT,     ADS_INTERSTITIAL,
                                            ADS_CROSSPROMO, ADS_REWARDED, ADS_NATIVE};

// Registers a recording object under each kind's name.
inline std::map<ADS_TYPE, engine::RecordingPlatformObject*> recordAllAds()
{
    std::map<ADS_TYPE, engine::RecordingPlatformObject*> objects;
    for (ADS_TYPE type : kAllAdsTypes) {
        objects[type] = engine::RecordingPlatformObject::createRegistered(AdsBridge::forType(type)->getObjectName());
    }
    return objects;
}

// Closes what the tests left open, drops the callbacks and the banner state.
inline void restoreAds()
{
    AdsManager* ads = AdsManager::getInstance();
    ads->loadedCallback = nullptr;
    ads->failedCallback = nullptr;
    ads->clickedCallback = nullptr;
    ads->expandedCallback = nullptr;
    ads->collapsedCallback = nullptr;
    ads->rewardedCallback = nullptr;
    // Any full-screen kind's collapse brings the count down.
    while (ads->isFullScreenShowing()) AdsBridge::forType(ADS_REWARDED)->collapsedCallback();
    ads->removeAds(ADS_BANNER);
    ads->removeAds(ADS_RECT);
    AdLoadingLayerBase::loadingDoneCallback = nullptr;
    AdLoadingLayerBase::s_adShowAction = nullptr;
    engine::MainThreadQueue::getInstance()->clear();
}
