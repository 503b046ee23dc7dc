// The per-kind ad objects: calls by method name on the kind's platform object, and the native
// entry points that bring the platform's events onto the main thread.
#include "AdsBridge.h"

#include <utility>

#include "AdsManager.h"
#include "CallCopy.h"
#include "PlatformHandOver.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PlatformObject.h"

using namespace engine;

// Never released: the platform side may report events until the process ends.
BannerAds* BannerAds::getInstance()
{
    // A function-local static is built once even when threads race for it, which matters because
    // the native entry points may get here from any thread. The other kinds are made the same way.
    static BannerAds* instance = new BannerAds();
    return instance;
}

RectAds* RectAds::getInstance()
{
    static RectAds* instance = new RectAds();
    return instance;
}

InterstitialAds* InterstitialAds::getInstance()
{
    static InterstitialAds* instance = new InterstitialAds();
    return instance;
}

CrosspromoAds* CrosspromoAds::getInstance()
{
    static CrosspromoAds* instance = new CrosspromoAds();
    return instance;
}

RewardedAds* RewardedAds::getInstance()
{
    static RewardedAds* instance = new RewardedAds();
    return instance;
}

ParvNativeAds* ParvNativeAds::getInstance()
{
    static ParvNativeAds* instance = new ParvNativeAds();
    return instance;
}

AdsBridge* AdsBridge::forType(ADS_TYPE type)
{
    switch (type) {
        case ADS_BANNER:
            return BannerAds::getInstance();
        case ADS_RECT:
            return RectAds::getInstance();
        case ADS_INTERSTITIAL:
            return InterstitialAds::getInstance();
        case ADS_CROSSPROMO:
            return CrosspromoAds::getInstance();
        case ADS_REWARDED:
            return RewardedAds::getInstance();
        case ADS_NATIVE:
            return ParvNativeAds::getInstance();
    }
    // Reached by a value outside the six cases; post, nativeInit and nativeDestroy test for this
    // null.
    return nullptr;
}

Value AdsBridge::call(const char* method, const ValueVector& args)
{
    // The platform object is addressed by name on every call and no pointer to it is kept here, so
    // it can be handed over or taken back between calls.
    return PlatformObjects::getInstance()->call(objectName_, method, args);
}

void AdsBridge::preload()
{
    call("preload");
}

void AdsBridge::setAutoShow(bool autoShow)
{
    call("setAutoShow", {Value(autoShow)});
}

bool AdsBridge::show()
{
    Value answer = call("show");
    // The call has gone out for every kind by now; only a full-screen kind's answer is read. A
    // true for a banner therefore does not prove that the call arrived.
    return isFullScreenAds(type_) ? answer.asBool() : true;
}

bool AdsBridge::isAutoShow()
{
    return call("isAutoShow").asBool();
}

bool AdsBridge::isPreloaded()
{
    // The && stops other kinds before the platform is asked at all.
    return isFullScreenAds(type_) && call("isPreloaded").asBool();
}

void AdsBridge::setVisible(bool visible)
{
    if (isRemovable()) call("setVisible", {Value(visible)});
}

void AdsBridge::remove()
{
    if (isRemovable()) call("remove");
}

void AdsBridge::setDebugMode(bool debug)
{
    call("setDebugMode", {Value(debug)});
}

void AdsBridge::setLayout(int layout)
{
    // Narrower than isRemovable: the rectangle can be hidden and removed but takes no layout.
    if (type_ == ADS_BANNER || type_ == ADS_NATIVE) call("setLayout", {Value(layout)});
}

void AdsBridge::post(ADS_TYPE type, std::function<void(AdsBridge&)> event)
{
    // Only the type and the event travel through the queue; the kind is looked up when the work
    // runs on the main thread. The event is moved into the closure, so it outlives the caller's
    // stack.
    MainThreadQueue::getInstance()->post([type, event = std::move(event)] {
        // The manager binds every kind's callbacks when it is made: an event that comes first
        // must not miss it.
        AdsManager::getInstance();
        if (AdsBridge* kind = forType(type)) {
            event(*kind);
        } else {
            log("ads: event for unknown kind %d dropped", static_cast<int>(type));
        }
    });
}

void AdsBridge::nativeInit(ADS_TYPE type, PlatformObject* object)
{
    // With an unknown type the object is not passed on.
    if (AdsBridge* kind = forType(type)) handOverPlatformObject(object, kind->getObjectName());
}

void AdsBridge::nativeDestroy(ADS_TYPE type)
{
    // Uses the same object name as nativeInit, so the two calls work on the same registration.
    if (AdsBridge* kind = forType(type)) takeBackPlatformObject(kind->getObjectName());
}

void AdsBridge::nativeOnLoaded(ADS_TYPE type)
{
    // The callback is read when the queued work runs, not when the event is reported, so one set
    // in the meantime is the one called.
    post(type, [](AdsBridge& kind) { callCopy(kind.loadedCallback); });
}

void AdsBridge::nativeOnLoadFailed(ADS_TYPE type, const std::string& message)
{
    // The message is captured by value, since the caller's string may be gone before the queue
    // gets to it.
    post(type, [message](AdsBridge& kind) {
        log("ads: %s failed: %s", kind.getObjectName(), message.c_str());
        callCopy(kind.failedCallback, message);
    });
}

void AdsBridge::nativeOnClicked(ADS_TYPE type)
{
    post(type, [](AdsBridge& kind) { callCopy(kind.clickedCallback); });
}

void AdsBridge::nativeOnExpanded(ADS_TYPE type)
{
    post(type, [](AdsBridge& kind) { callCopy(kind.expandedCallback); });
}

void AdsBridge::nativeOnCollapsed(ADS_TYPE type)
{
    post(type, [](AdsBridge& kind) { callCopy(kind.collapsedCallback); });
}

void AdsBridge::nativeOnRewarded(const std::string& item, int amount, bool completed)
{
    post(ADS_REWARDED, [item, amount, completed](AdsBridge&) {
        // This callback is a member of RewardedAds, not of the base class, so the kind passed in
        // is ignored and the singleton is used. Both are the same object, because the type is
        // fixed above.
        callCopy(RewardedAds::getInstance()->rewardedCallback, item, amount, completed);
    });
}
