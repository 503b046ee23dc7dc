// LumoSystemFunction: forwards to SystemFunctionManager, and writes the album picture itself.
#include "LumoSystemFunction.h"

#include <string>

#include "SystemFunctionManager.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"

using namespace engine;

namespace {

// Far more than any album holds; it only keeps a full folder from looping for ever.
constexpr int kMaxNameTries = 100000;

}  // namespace

// The sum is taken modulo 2^32 and read as signed: 3,000,000 s and 250,000 µs give 3,000,000,250,
// which is above 2,147,483,647, so the stamp is -1,294,967,046. Stamps therefore repeat after 2^32
// milliseconds and do not sort by time, which is why saveToAlbum still tests each name.
std::int32_t LumoSystemFunction::albumStamp(const WallTime& time)
{
    // Unsigned arithmetic wraps by definition; the cast back gives the 32-bit signed stamp.
    std::uint32_t stamp =
        static_cast<std::uint32_t>(time.seconds) * 1000u + static_cast<std::uint32_t>(time.microseconds / 1000);
    return static_cast<std::int32_t>(stamp);
}

void LumoSystemFunction::saveToAlbum(Image* image, std::function<void(bool)> callback, const std::string& album)
{
    // An empty callback is allowed: calling an empty std::function would throw, so each result
    // goes through this test. Capturing by reference is enough because report runs only inside
    // this call.
    auto report = [&callback](bool saved) {
        if (callback) callback(saved);
    };
    if (!image || image->isEmpty()) {
        log("album: no picture to save");
        report(false);
        return;
    }
    std::string storage = getSDCardPath();
    if (storage.empty()) {
        log("album: no storage path; picture not saved");
        report(false);
        return;
    }
    std::string folder = storage + "/" + album;
    FileUtils* files = FileUtils::getInstance();
    // A failure here is only logged; the write below then decides what the callback hears.
    if (!files->createDirectory(folder, 0755)) log("album: cannot create folder %s", folder.c_str());

    std::int32_t stamp = albumStamp(Clock::current().wallTime());
    std::string path = folder + "/" + std::to_string(stamp) + ".jpg";
    int tries = 1;
    // With 5.jpg and 6.jpg taken, a stamp of 5 ends at 7.jpg with tries at 3. The loop stops at a
    // free name or at the limit, so the existence test has to be repeated after it before anything
    // is written.
    while (files->isFileExist(path) && tries < kMaxNameTries) {
        // Adding in unsigned form keeps the step defined at the top of the range: 2147483647 is
        // followed by -2147483648, where a signed addition would overflow.
        stamp = static_cast<std::int32_t>(static_cast<std::uint32_t>(stamp) + 1u);
        path = folder + "/" + std::to_string(stamp) + ".jpg";
        ++tries;
    }

    bool saved = false;
    if (files->isFileExist(path)) {
        log("album: no free file name in %s", folder.c_str());
    } else {
        saved = image->saveToFile(path, true);
    }
    // The callback hears the result before the scan request goes out, so it cannot count on the
    // gallery showing the picture yet.
    report(saved);
    refreshDCIM(path);
}

std::string LumoSystemFunction::getSDCardPath()
{
    return SystemFunctionManager::getInstance()->getSdCardPath();
}

void LumoSystemFunction::sendEmail(const std::string& subject, const std::string& body)
{
    SystemFunctionManager::getInstance()->sendMailByIntent(subject, body);
}

void LumoSystemFunction::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                             const std::string& filePath)
{
    SystemFunctionManager::getInstance()->sendEmailAndFilePic(subject, body, filePath);
}

void LumoSystemFunction::popAlertDialog(const std::string& text)
{
    SystemFunctionManager::getInstance()->popAlertDialog(text);
}

// False also stands for a missing platform object or method, so it does not prove that the network
// is down.
bool LumoSystemFunction::checkNetworkAvailable()
{
    return SystemFunctionManager::getInstance()->checkNetworkAvailable();
}

bool LumoSystemFunction::isTablet()
{
    return SystemFunctionManager::getInstance()->isTabletAvailable();
}

int LumoSystemFunction::listAssetFiles(const std::string& path)
{
    return SystemFunctionManager::getInstance()->listAssetFiles(path);
}

void LumoSystemFunction::showMoreGame()
{
    SystemFunctionManager::getInstance()->showMoreGame();
}

void LumoSystemFunction::showNewsBlast(NewsBlastMode)
{
    log("system: showNewsBlast asks the platform for its news page");
    SystemFunctionManager::getInstance()->doNewsBlast();
}

void LumoSystemFunction::refreshDCIM(const std::string& path)
{
    SystemFunctionManager::getInstance()->refreshDCIM(path);
}

void LumoSystemFunction::rateUs()
{
    SystemFunctionManager::getInstance()->rating();
}

void LumoSystemFunction::rating()
{
    SystemFunctionManager::getInstance()->rating();
}

void LumoSystemFunction::go2MarketDetail(const std::string& id)
{
    SystemFunctionManager::getInstance()->go2MarketDetail(id);
}

void LumoSystemFunction::contactUs()
{
    SystemFunctionManager::getInstance()->contactUs();
}

// Gives 0 when the platform object or its method is missing, so test the value before dividing by
// it.
float LumoSystemFunction::densityScale()
{
    return SystemFunctionManager::getInstance()->densityScale();
}
