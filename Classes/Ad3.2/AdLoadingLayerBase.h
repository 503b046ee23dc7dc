// The ad-loading screen: a full-screen layer that blocks touches, asks for one interstitial or
// cross-promotion ad, waits for it within a time limit and then runs the completion callback once
// and removes itself. AdsLoadingScene gives it its look.
//
// It finishes at the first time check after the ad failed or was closed, or when no event comes,
// once the whole-second count of the monotonic clock has advanced by the limit (5: between 4 and
// 5 s). A time-out while the ad is open waits for the ad to close. While a full-screen ad is open
// the frame loop is stopped and the director paused; the main-thread queue still runs, which is how
// the closing event arrives.
//
// `loadingDoneCallback` is assigned by the caller right after `showLoading`; the one assigned last
// runs, one frame after the screen decided to finish and before the layer goes. A layer taken off
// the stage before it finished drops the callback, and so does a pending request whose scene goes
// away before the screen is made. A request made while a full-screen ad is open, or with nothing to
// show the screen over, creates no screen; its callback still runs, at the next drain of the
// main-thread queue, unless a loading screen exists by then (that one runs it).
#pragma once

#include <functional>

#include "AdsManagerDelegate.h"
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"

class AdLoadingLayerBase : public engine::Layer, public AdsManagerDelegate {
public:
    // Shows a loading layer of class T over `parent` (the running scene when null) from the next
    // frame, unless one exists by then. Nothing is shown while a full-screen ad is open.
    template <class T>
    static void showLoading(bool crossPromo, engine::Node* parent = nullptr, int zOrder = 0)
    {
        requestLoading([]() -> AdLoadingLayerBase* { return T::create(); }, crossPromo, parent, zOrder);
    }

    static std::function<void()> loadingDoneCallback;
    // The live loading layer, or null.
    static AdLoadingLayerBase* s_currentInstance;
    // The pending deferred creation, or null.
    static engine::RefPtr<engine::Action> s_adShowAction;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void loadAd(bool crossPromo);
    void loadAd(ADS_TYPE type);

    void onAdsLoaded(ADS_TYPE type) override;
    void onAdsLoadFailed(const std::string& message, ADS_TYPE type) override;
    void onAdsExpanded(ADS_TYPE type) override;
    void onAdsCollapsed(ADS_TYPE type) override;

    void setSwallowTouch(bool swallow);
    virtual float getLoadingMaxTime() const { return loadingMaxTime; }
    virtual void setLoadingMaxTime(float seconds) { loadingMaxTime = seconds; }
    virtual float getLoadingMinTime() const { return loadingMinTime; }
    virtual void setLoadingMinTime(float seconds) { loadingMinTime = seconds; }

protected:
    AdLoadingLayerBase() = default;
    ~AdLoadingLayerBase() override;

    virtual void _timeCheckSchedule(float deltaSeconds);
    virtual void _adLoadInTime();
    virtual void _adLoadTimeOut();
    virtual void _taskDone();

private:
    static void requestLoading(std::function<AdLoadingLayerBase*()> make, bool crossPromo, engine::Node* parent,
                               int zOrder);
    // Completes a request that produced no screen (a full-screen ad was open, or nothing to show it over).
    static void finishDroppedRequest();
    void startTimeCheck();
    void finishWhenAdClosed();

    // The layer whose handlers the manager's callbacks are bound to.
    static AdLoadingLayerBase* s_boundInstance;

    float loadingMaxTime = 5.0f;
    float loadingMinTime = 0.0f;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    double loadStartTime = 0.0;                  // monotonic seconds
    ADS_TYPE adType = static_cast<ADS_TYPE>(0);  // no kind until loadAd
    bool adExpanded = false;
    bool showWhenLoaded = false;
    bool finishAfterCollapse = false;
    bool adResolved = false;
    // The finish has begun: the time check is over and the callback is due.
    bool finishing = false;
    // The callback was taken to run: what is assigned from then on belongs to the next request.
    bool callbackRun = false;
};
