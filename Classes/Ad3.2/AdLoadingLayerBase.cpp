// AdLoadingLayerBase: the deferred creation, the wait for the ad within the time limit, the
// frame loop held while a full-screen ad is open, and the one completion.
#include "AdLoadingLayerBase.h"

#include <cmath>
#include <utility>

#include "AdsManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/Clock.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Scene.h"

using namespace engine;

std::function<void()> AdLoadingLayerBase::loadingDoneCallback;
AdLoadingLayerBase* AdLoadingLayerBase::s_currentInstance = nullptr;
RefPtr<Action> AdLoadingLayerBase::s_adShowAction;
AdLoadingLayerBase* AdLoadingLayerBase::s_boundInstance = nullptr;

namespace {

const char* const kTimeCheckKey = "AdLoadingLayerBase::_timeCheckSchedule";

bool isPending(const RefPtr<Action>& action)
{
    return action && action->getTarget();
}

}  // namespace

void AdLoadingLayerBase::requestLoading(std::function<AdLoadingLayerBase*()> make, bool crossPromo, Node* parent,
                                        int zOrder)
{
    // With no screen shown or on its way, a callback still armed belongs to an earlier request that
    // never produced a screen (its scene went away first); it must not run for this one.
    if (!s_currentInstance && !isPending(s_adShowAction)) loadingDoneCallback = nullptr;
    if (AdsManager::getInstance()->isFullScreenShowing()) {
        log("ads: no loading screen while a full-screen ad is open");
        // The caller assigns its callback after this returns; complete it once that is done.
        MainThreadQueue::getInstance()->post(&AdLoadingLayerBase::finishDroppedRequest);
        return;
    }
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running) {
        log("ads: no running scene to show the loading screen over");
        MainThreadQueue::getInstance()->post(&AdLoadingLayerBase::finishDroppedRequest);
        return;
    }
    RefPtr<Node> heldParent(parent);
    auto* create = CallFunc::create([make = std::move(make), crossPromo, heldParent, zOrder] {
        s_adShowAction = nullptr;
        if (s_currentInstance) return;
        Node* target = heldParent ? heldParent.get() : Director::getInstance()->getRunningScene();
        AdLoadingLayerBase* layer = target ? make() : nullptr;
        if (!layer) {
            finishDroppedRequest();
            return;
        }
        target->addChild(layer, zOrder);
        layer->loadAd(crossPromo);
    });
    s_adShowAction = create;
    running->runAction(create);
}

void AdLoadingLayerBase::finishDroppedRequest()
{
    // A screen that exists, or is about to, runs the callback when it finishes.
    if (s_currentInstance || isPending(s_adShowAction)) return;
    std::function<void()> callback = std::exchange(loadingDoneCallback, nullptr);
    if (callback) callback();
}

bool AdLoadingLayerBase::init()
{
    if (!Layer::init()) return false;
    loadingMinTime = 0.0f;
    loadingMaxTime = 5.0f;
    s_currentInstance = this;
    touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
    return true;
}

AdLoadingLayerBase::~AdLoadingLayerBase()
{
    if (s_boundInstance == this) {
        AdsManager* ads = AdsManager::getInstance();
        ads->failedCallback = nullptr;
        ads->expandedCallback = nullptr;
        ads->loadedCallback = nullptr;
        ads->collapsedCallback = nullptr;
        s_boundInstance = nullptr;
    }
    if (s_currentInstance == this) {
        s_currentInstance = nullptr;
        if (!callbackRun) loadingDoneCallback = nullptr;
    }
}

void AdLoadingLayerBase::onEnter()
{
    Layer::onEnter();
    if (!finishing) startTimeCheck();
    s_currentInstance = this;
}

void AdLoadingLayerBase::onExit()
{
    unschedule(kTimeCheckKey);
    // After the callback has run, what it set up (a new request, a new callback) is left alone.
    if (!callbackRun) {
        loadingDoneCallback = nullptr;
        if (isPending(s_adShowAction)) s_adShowAction->getTarget()->stopAction(s_adShowAction.get());
        s_adShowAction = nullptr;
    }
    if (s_currentInstance == this) s_currentInstance = nullptr;
    Layer::onExit();
}

void AdLoadingLayerBase::startTimeCheck()
{
    schedule([this](float dt) { _timeCheckSchedule(dt); }, kTimeCheckKey);
}

void AdLoadingLayerBase::loadAd(bool crossPromo)
{
    loadAd(crossPromo ? ADS_CROSSPROMO : ADS_INTERSTITIAL);
}

void AdLoadingLayerBase::loadAd(ADS_TYPE type)
{
    log("loadAd %d", static_cast<int>(type));
    adType = type;
    adExpanded = false;
    showWhenLoaded = false;
    finishAfterCollapse = false;
    adResolved = false;
    loadStartTime = Clock::current().monotonicSeconds();

    AdsManager* ads = AdsManager::getInstance();
    ads->failedCallback = [this](const std::string& message, ADS_TYPE kind) { onAdsLoadFailed(message, kind); };
    ads->expandedCallback = [this](ADS_TYPE kind) { onAdsExpanded(kind); };
    ads->loadedCallback = [this](ADS_TYPE kind) { onAdsLoaded(kind); };
    ads->collapsedCallback = [this](ADS_TYPE kind) { onAdsCollapsed(kind); };
    s_boundInstance = this;

    if (isRunning()) {
        startTimeCheck();
        if (!ads->showAds(type)) showWhenLoaded = true;
    }
}

void AdLoadingLayerBase::onAdsLoaded(ADS_TYPE type)
{
    if (showWhenLoaded && type == adType && (type == ADS_INTERSTITIAL || type == ADS_CROSSPROMO)) {
        AdsManager::getInstance()->showAds(type);
    }
}

void AdLoadingLayerBase::onAdsLoadFailed(const std::string&, ADS_TYPE type)
{
    if (type == adType) adResolved = true;
}

void AdLoadingLayerBase::onAdsExpanded(ADS_TYPE type)
{
    if (type != adType) return;
    Director* director = Director::getInstance();
    director->stopAnimation();
    director->pause();
    adResolved = true;
    adExpanded = true;
}

void AdLoadingLayerBase::onAdsCollapsed(ADS_TYPE type)
{
    // Only a close of the ad this screen held stopped the loop may restart it.
    if (type != adType || !adExpanded) return;
    Director* director = Director::getInstance();
    director->startAnimation();
    director->resume();
    if (finishAfterCollapse) {
        _taskDone();
    } else {
        adExpanded = false;
    }
}

void AdLoadingLayerBase::setSwallowTouch(bool swallow)
{
    touchListener->setSwallowTouches(swallow);
}

void AdLoadingLayerBase::_timeCheckSchedule(float)
{
    // Whole seconds of the monotonic clock, so a limit of 5 ends the wait 4 to 5 s after loadAd.
    double elapsed = std::floor(Clock::current().monotonicSeconds()) - std::floor(loadStartTime);
    if (elapsed >= loadingMinTime && adResolved) {
        _adLoadInTime();
    } else if (elapsed >= loadingMaxTime) {
        _adLoadTimeOut();
    }
}

void AdLoadingLayerBase::_adLoadInTime()
{
    finishWhenAdClosed();
}

void AdLoadingLayerBase::_adLoadTimeOut()
{
    finishWhenAdClosed();
}

void AdLoadingLayerBase::finishWhenAdClosed()
{
    if (adExpanded) {
        finishAfterCollapse = true;
    } else {
        _taskDone();
    }
}

void AdLoadingLayerBase::_taskDone()
{
    if (finishing) return;
    finishing = true;
    unschedule(kTimeCheckKey);
    runAction(CallFunc::create([this] {
        callbackRun = true;
        std::function<void()> callback = std::exchange(loadingDoneCallback, nullptr);
        if (callback) callback();
        removeFromParent();
    }));
}
