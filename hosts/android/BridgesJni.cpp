// The game's bridges in JNI form: the entry points through which the app side hands over its
// system-function, analytics and ad objects (Java classes bbq.platform.SystemFunction, Analytics,
// BannerAds, RectAds, InterstitialAds, CrosspromoAds, RewardedAds and ParvNativeAds) and reports
// the ad events, and the methods each object is looked up for, by name and JNI signature.
//
// Any Java thread may call these. A hand-over keeps a global reference to the object at once and
// makes its platform object on the main thread, at the next drain of the main-thread queue; the
// bridge registers it at the drain after that. Events are posted by the bridges themselves.
#include <jni.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AdsBridge.h"
#include "Analytics.h"
#include "JavaText.h"
#include "JavaVm.h"
#include "JniPlatformObject.h"
#include "SystemFunctionManager.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/MainThreadQueue.h"

using jni::JniMethod;

namespace {

constexpr const char* kNone = "()V";
constexpr const char* kFlag = "(Z)V";
constexpr const char* kAnswerFlag = "()Z";
constexpr const char* kOneString = "(Ljava/lang/String;)V";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kThreeStrings = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

const std::vector<JniMethod>& systemFunctionMethods()
{
    static const std::vector<JniMethod> methods = {
        {"showMoreGame", kNone},
        {"newsBlast", kNone},
        {"sendEmailAndFilePic", kThreeStrings},
        {"sendEmailAndAssetPic", kThreeStrings},
        {"sendMailByIntent", kTwoStrings},
        {"getSdCardPath", "()Ljava/lang/String;"},
        {"refreshDCIM", kOneString},
        {"rating", kNone},
        {"popAlertDialog", kOneString},
        {"go2MarketDetail", kOneString},
        {"contactUs", kNone},
        {"checkNetworkAvailable", kAnswerFlag},
        {"isTabletAvailable", kAnswerFlag},
        {"densityScale", "()F"},
        {"listAssetFiles", "(Ljava/lang/String;)I"},
    };
    return methods;
}

const std::vector<JniMethod>& analyticsMethods()
{
    static const std::vector<JniMethod> methods = {{"endSession", kNone}};
    return methods;
}

// Every kind preloads, shows and takes the debug switch; the full-screen kinds answer whether
// their show worked and whether an ad is ready, the others can be hidden and removed, and the
// banner and native kinds placed.
std::vector<JniMethod> adsMethods(ADS_TYPE type)
{
    std::vector<JniMethod> methods = {
        {"preload", kNone}, {"setAutoShow", kFlag}, {"isAutoShow", kAnswerFlag}, {"setDebugMode", kFlag}};
    if (isFullScreenAds(type)) {
        methods.push_back({"show", kAnswerFlag});
        methods.push_back({"isPreloaded", kAnswerFlag});
    } else {
        methods.push_back({"show", kNone});
        methods.push_back({"setVisible", kFlag});
        methods.push_back({"remove", kNone});
    }
    if (type == ADS_BANNER || type == ADS_NATIVE) methods.push_back({"setLayout", "(I)V"});
    return methods;
}

// Makes the platform object on the main thread and gives it to the bridge's own hand-over, which
// checks it (a null object is refused there, with its line).
template <class HandOver>
void handOver(JNIEnv* env, jobject object, std::string name, std::vector<JniMethod> methods, HandOver bridge)
{
    auto reference = std::make_shared<jni::GlobalRef>(env, object);
    engine::MainThreadQueue::getInstance()->post(
        [reference, name = std::move(name), methods = std::move(methods), bridge] {
            engine::RefPtr<jni::JniPlatformObject> made = jni::JniPlatformObject::create(name, reference, methods);
            bridge(made.get());
        });
}

void handOverAds(JNIEnv* env, jobject object, ADS_TYPE type)
{
    handOver(env, object, AdsBridge::forType(type)->getObjectName(), adsMethods(type),
             [type](engine::PlatformObject* made) { AdsBridge::nativeInit(type, made); });
}

void reportFailed(JNIEnv* env, ADS_TYPE type, jstring message)
{
    AdsBridge::nativeOnLoadFailed(type, jni::javaStringText(env, message));
}

}  // namespace

// The entry points of one ad kind: Java class bbq.platform.<CLASS>, events nativeOn<KIND>...
#define BBQ_ADS_ENTRY_POINTS(CLASS, KIND, TYPE)                                                                  \
    JNIEXPORT void JNICALL Java_bbq_platform_##CLASS##_nativeInit(JNIEnv* env, jclass, jobject ads)              \
    {                                                                                                            \
        handOverAds(env, ads, TYPE);                                                                             \
    }                                                                                                            \
    JNIEXPORT void JNICALL Java_bbq_platform_##CLASS##_nativeDestroy(JNIEnv*, jclass)                            \
    {                                                                                                            \
        AdsBridge::nativeDestroy(TYPE);                                                                          \
    }                                                                                                            \
    JNIEXPORT void JNICALL Java_bbq_platform_##CLASS##_nativeOn##KIND##Loaded(JNIEnv*, jclass)                   \
    {                                                                                                            \
        AdsBridge::nativeOnLoaded(TYPE);                                                                         \
    }                                                                                                            \
    JNIEXPORT void JNICALL Java_bbq_platform_##CLASS##_nativeOn##KIND##Failed(JNIEnv* env, jclass, jstring text) \
    {                                                                                                            \
        reportFailed(env, TYPE, text);                                                                           \
    }                                                                                                            \
    JNIEXPORT void JNICALL Java_bbq_platform_##CLASS##_nativeOn##KIND##Clicked(JNIEnv*, jclass)                  \
    {                                                                                                            \
        AdsBridge::nativeOnClicked(TYPE);                                                                        \
    }                                                                                                            \
    JNIEXPORT void JNICALL Java_bbq_platform_##CLASS##_nativeOn##KIND##Expanded(JNIEnv*, jclass)                 \
    {                                                                                                            \
        AdsBridge::nativeOnExpanded(TYPE);                                                                       \
    }                                                                                                            \
    JNIEXPORT void JNICALL Java_bbq_platform_##CLASS##_nativeOn##KIND##Collapsed(JNIEnv*, jclass)                \
    {                                                                                                            \
        AdsBridge::nativeOnCollapsed(TYPE);                                                                      \
    }

extern "C" {

JNIEXPORT void JNICALL Java_bbq_platform_SystemFunction_nativeInit(JNIEnv* env, jclass, jobject system)
{
    handOver(env, system, SystemFunctionManager::kObjectName, systemFunctionMethods(),
             SystemFunctionManager::nativeInit);
}

JNIEXPORT void JNICALL Java_bbq_platform_SystemFunction_nativeDestroy(JNIEnv*, jclass)
{
    SystemFunctionManager::nativeDestroy();
}

JNIEXPORT void JNICALL Java_bbq_platform_Analytics_nativeInit(JNIEnv* env, jclass, jobject analytics)
{
    handOver(env, analytics, Analytics::kObjectName, analyticsMethods(), Analytics::nativeInit);
}

JNIEXPORT void JNICALL Java_bbq_platform_Analytics_nativeDestroy(JNIEnv*, jclass)
{
    Analytics::nativeDestroy();
}

BBQ_ADS_ENTRY_POINTS(BannerAds, Banner, ADS_BANNER)
BBQ_ADS_ENTRY_POINTS(RectAds, Rect, ADS_RECT)
BBQ_ADS_ENTRY_POINTS(InterstitialAds, Interstitial, ADS_INTERSTITIAL)
BBQ_ADS_ENTRY_POINTS(CrosspromoAds, Crosspromo, ADS_CROSSPROMO)
BBQ_ADS_ENTRY_POINTS(RewardedAds, Rewarded, ADS_REWARDED)
BBQ_ADS_ENTRY_POINTS(ParvNativeAds, NativeAds, ADS_NATIVE)

JNIEXPORT void JNICALL Java_bbq_platform_RewardedAds_nativeOnRewarded(JNIEnv* env, jclass, jstring item, jint amount,
                                                                      jboolean completed)
{
    AdsBridge::nativeOnRewarded(jni::javaStringText(env, item), amount, completed != JNI_FALSE);
}

}  // extern "C"
