// The handlers of ad events, for objects that react to the ads of every kind (the ad-loading
// screen). Each does nothing unless overridden.
#pragma once

#include <string>

#include "AdsType.h"

class AdsManagerDelegate {
public:
    virtual ~AdsManagerDelegate() = default;

    virtual void onAdsLoaded(ADS_TYPE) {}
    virtual void onAdsLoadFailed(const std::string&, ADS_TYPE) {}
    virtual void onAdsClicked(ADS_TYPE) {}
    virtual void onAdsExpanded(ADS_TYPE) {}
    virtual void onAdsCollapsed(ADS_TYPE) {}
    virtual void onAdsRewarded(const std::string&, int, bool) {}
};
