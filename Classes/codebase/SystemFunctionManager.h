// The connection to the platform side's system-function object ("SystemFunction"): one operation
// per platform method. When the object was never handed over, or lacks the operation's method,
// each operation logs "from jni: SystemFunctionManager::<operation>() failed!" and answers nothing
// (an empty text, false, 0). Made on first use and never released; main thread only. The game reaches it through
// LumoSystemFunction.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {
class PlatformObject;
}

class SystemFunctionManager {
public:
    static constexpr const char* kObjectName = "SystemFunction";

    static SystemFunctionManager* getInstance();

    // Native entry points (any thread; they post onto the main-thread queue): the platform side
    // hands over its object, which must be named kObjectName, or takes it back.
    static void nativeInit(engine::PlatformObject* object);
    static void nativeDestroy();

    void showMoreGame();
    void doNewsBlast();
    void sendEmailAndFilePic(const std::string& subject, const std::string& body, const std::string& filePath);
    void sendEmailAndAssetPic(const std::string& subject, const std::string& body, const std::string& assetPath);
    void sendMailByIntent(const std::string& subject, const std::string& body);
    // The external-storage folder as the platform reports it; "" when unknown.
    std::string getSdCardPath();
    // Asks the platform to scan a new picture file so the gallery shows it.
    void refreshDCIM(const std::string& path);
    void rating();
    void popAlertDialog(const std::string& text);
    void go2MarketDetail(const std::string& id);
    void contactUs();
    bool checkNetworkAvailable();
    bool isTabletAvailable();
    float densityScale();
    int listAssetFiles(const std::string& path);

private:
    SystemFunctionManager() = default;
    // Calls `method`; without the platform object or its method, logs the failure of `operation`
    // instead.
    engine::Value call(const char* operation, const char* method, const engine::ValueVector& args = {});
};
