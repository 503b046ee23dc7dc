// One kind of ad on the platform side: the platform object of the kind (reached by name through
// the engine's platform objects), its operations, and the events it reports back. BannerAds,
// RectAds, InterstitialAds, CrosspromoAds, RewardedAds and ParvNativeAds are the six kinds, each a
// singleton made on first use and never released.
//
// Operations that a kind does not have (a flag answer from a banner's show, hiding an
// interstitial, ...) do nothing and answer false. A kind whose object or method is missing drops
// the call with the registry's log line, so a full-screen show then reports failure.
//
// The native entry points are the platform side's way in: any thread may call them, and each
// posts its work onto the main-thread queue, where the kind runs the callback of that event
// (skipped when unset). Failure messages are data: they are logged as text, never as a format.
#pragma once

#include <functional>
#include <string>

#include "AdsType.h"
#include "engine/base/Value.h"

namespace engine {
class PlatformObject;
}

class AdsBridge {
public:
    virtual ~AdsBridge() = default;
    AdsBridge(const AdsBridge&) = delete;
    AdsBridge& operator=(const AdsBridge&) = delete;

    // The kind's object, or null for a value that names no kind.
    static AdsBridge* forType(ADS_TYPE type);

    ADS_TYPE getType() const { return type_; }
    // The name the kind's platform object is registered under ("InterstitialAds", ...).
    const char* getObjectName() const { return objectName_; }

    void preload();
    void setAutoShow(bool autoShow);
    // Full-screen kinds: the platform's answer (true when an ad was ready and is showing). The
    // others show without an answer, and this reports true.
    bool show();
    bool isAutoShow();
    bool isPreloaded();
    void setVisible(bool visible);
    void remove();
    void setDebugMode(bool debug);
    void setLayout(int layout);

    std::function<void()> loadedCallback;
    std::function<void(const std::string& message)> failedCallback;
    std::function<void()> clickedCallback;
    std::function<void()> expandedCallback;
    std::function<void()> collapsedCallback;

    // Hands over the platform object of a kind; it must carry the kind's object name.
    static void nativeInit(ADS_TYPE type, engine::PlatformObject* object);
    static void nativeDestroy(ADS_TYPE type);
    static void nativeOnLoaded(ADS_TYPE type);
    static void nativeOnLoadFailed(ADS_TYPE type, const std::string& message);
    static void nativeOnClicked(ADS_TYPE type);
    static void nativeOnExpanded(ADS_TYPE type);
    static void nativeOnCollapsed(ADS_TYPE type);
    static void nativeOnRewarded(const std::string& item, int amount, bool completed);

protected:
    AdsBridge(ADS_TYPE type, const char* objectName) : type_(type), objectName_(objectName) {}

private:
    bool isRemovable() const { return type_ == ADS_BANNER || type_ == ADS_RECT || type_ == ADS_NATIVE; }
    engine::Value call(const char* method, const engine::ValueVector& args = {});
    static void post(ADS_TYPE type, std::function<void(AdsBridge&)> event);

    ADS_TYPE type_;
    const char* objectName_;
};

class BannerAds : public AdsBridge {
public:
    static BannerAds* getInstance();

private:
    BannerAds() : AdsBridge(ADS_BANNER, "BannerAds") {}
};

class RectAds : public AdsBridge {
public:
    static RectAds* getInstance();

private:
    RectAds() : AdsBridge(ADS_RECT, "RectAds") {}
};

class InterstitialAds : public AdsBridge {
public:
    static InterstitialAds* getInstance();

private:
    InterstitialAds() : AdsBridge(ADS_INTERSTITIAL, "InterstitialAds") {}
};

class CrosspromoAds : public AdsBridge {
public:
    static CrosspromoAds* getInstance();

private:
    CrosspromoAds() : AdsBridge(ADS_CROSSPROMO, "CrosspromoAds") {}
};

class RewardedAds : public AdsBridge {
public:
    static RewardedAds* getInstance();

    std::function<void(const std::string& item, int amount, bool completed)> rewardedCallback;

private:
    RewardedAds() : AdsBridge(ADS_REWARDED, "RewardedAds") {}
};

class ParvNativeAds : public AdsBridge {
public:
    static ParvNativeAds* getInstance();

private:
    ParvNativeAds() : AdsBridge(ADS_NATIVE, "ParvNativeAds") {}
};
