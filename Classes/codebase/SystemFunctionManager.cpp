// SystemFunctionManager: each operation is one call by name on the platform's system-function
// object, with the failure line the platform side's developers look for when it is missing.
#include "SystemFunctionManager.h"

#include "PlatformHandOver.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/PlatformObject.h"

using namespace engine;

SystemFunctionManager* SystemFunctionManager::getInstance()
{
    // Built by the first call and kept through a pointer that is never deleted, so no destructor
    // runs at exit and the instance stays usable until the process ends.
    static SystemFunctionManager* instance = new SystemFunctionManager();
    return instance;
}

void SystemFunctionManager::nativeInit(PlatformObject* object)
{
    handOverPlatformObject(object, kObjectName);
}

void SystemFunctionManager::nativeDestroy()
{
    takeBackPlatformObject(kObjectName);
}

// `operation` serves only the failure line, while `method` is the name looked up on the platform
// object; they differ for doNewsBlast, so keep them apart. A failure gives back an empty Value,
// which the typed operations below convert into their empty answers.
Value SystemFunctionManager::call(const char* operation, const char* method, const ValueVector& args)
{
    // Looked up for each call instead of being kept, so a later hand-over or removal takes effect
    // at the next operation. The RefPtr holds the object until the call returns, even if the call
    // leads to its removal.
    RefPtr<PlatformObject> object = PlatformObjects::getInstance()->getObject(kObjectName);
    // An object without the method fails as a missing object does: one line, no call.
    if (!object || !object->hasMethod(method)) {
        log("from jni: SystemFunctionManager::%s() failed!", operation);
        return Value();
    }
    return object->call(method, args);
}

void SystemFunctionManager::showMoreGame()
{
    call("showMoreGame", "showMoreGame");
}

void SystemFunctionManager::doNewsBlast()
{
    // The platform method is newsBlast, while a failure is logged under doNewsBlast.
    call("doNewsBlast", "newsBlast");
}

void SystemFunctionManager::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                                const std::string& filePath)
{
    // Arguments travel by position, so their order here must match the platform method's: subject,
    // body, then path.
    call("sendEmailAndFilePic", "sendEmailAndFilePic", {Value(subject), Value(body), Value(filePath)});
}

void SystemFunctionManager::sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                                 const std::string& assetPath)
{
    call("sendEmailAndAssetPic", "sendEmailAndAssetPic", {Value(subject), Value(body), Value(assetPath)});
}

void SystemFunctionManager::sendMailByIntent(const std::string& subject, const std::string& body)
{
    call("sendMailByIntent", "sendMailByIntent", {Value(subject), Value(body)});
}

std::string SystemFunctionManager::getSdCardPath()
{
    // The empty text of a failed call is what LumoSystemFunction::saveToAlbum tests before it
    // builds any path.
    return call("getSdCardPath", "getSdCardPath").asString();
}

void SystemFunctionManager::refreshDCIM(const std::string& path)
{
    call("refreshDCIM", "refreshDCIM", {Value(path)});
}

void SystemFunctionManager::rating()
{
    call("rating", "rating");
}

void SystemFunctionManager::popAlertDialog(const std::string& text)
{
    call("popAlertDialog", "popAlertDialog", {Value(text)});
}

void SystemFunctionManager::go2MarketDetail(const std::string& id)
{
    call("go2MarketDetail", "go2MarketDetail", {Value(id)});
}

void SystemFunctionManager::contactUs()
{
    call("contactUs", "contactUs");
}

bool SystemFunctionManager::checkNetworkAvailable()
{
    return call("checkNetworkAvailable", "checkNetworkAvailable").asBool();
}

bool SystemFunctionManager::isTabletAvailable()
{
    return call("isTabletAvailable", "isTabletAvailable").asBool();
}

float SystemFunctionManager::densityScale()
{
    return call("densityScale", "densityScale").asFloat();
}

int SystemFunctionManager::listAssetFiles(const std::string& path)
{
    // A result of 0 may be the platform's own answer or a failed call; only the log line tells
    // them apart.
    return call("listAssetFiles", "listAssetFiles", {Value(path)}).asInt();
}
