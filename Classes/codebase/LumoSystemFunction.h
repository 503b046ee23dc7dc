// The game's bridge to the platform's system functions: more games, the news page, e-mail with a
// picture, saving a picture to the photo album, the external-storage folder. Stateless: callers
// make one around each call. Everything but the album picture is forwarded to
// SystemFunctionManager; main thread only.
//
// The album picture is written natively: "<storage>/<album>/<stamp>.jpg", the stamp being
// seconds × 1000 + microseconds ÷ 1000 of the wall clock in 32-bit arithmetic that wraps (it can
// be negative). A name already taken moves the stamp on by one until a free one is found, so an
// earlier picture is never replaced. The album folder is made with mode 0755 (under the process's
// own file-creation mask). With no storage path nothing is written anywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/io/Clock.h"

namespace engine {
class Image;
}

// The mode value is not used: every mode asks for the same page.
enum NewsBlastMode { NEWS_BLAST_DEFAULT = 0 };

class LumoSystemFunction {
public:
    virtual ~LumoSystemFunction() = default;

    virtual void sendEmail(const std::string& subject, const std::string& body);
    virtual void sendEmailAndFilePic(const std::string& subject, const std::string& body, const std::string& filePath);
    virtual void popAlertDialog(const std::string& text);
    virtual bool checkNetworkAvailable();
    virtual bool isTablet();
    // Writes `image` into the album and reports success through `callback` before returning;
    // then asks the platform to scan the file (also after a failed write). A null image, or no
    // storage path, reports false at once.
    virtual void saveToAlbum(engine::Image* image, std::function<void(bool)> callback, const std::string& album);
    virtual int listAssetFiles(const std::string& path);
    virtual void showMoreGame();
    virtual void showPrivacy() {}
    virtual void showNewsBlast(NewsBlastMode mode);
    virtual void makeToast(const std::string&) {}
    virtual void refreshDCIM(const std::string& path);
    virtual void rateUs();
    virtual void rating();
    virtual void go2MarketDetail(const std::string& id);
    virtual void contactUs();
    virtual float densityScale();

    // The external-storage folder, or "" when the platform does not tell.
    std::string getSDCardPath();

    // The album file's stamp for a wall-clock time.
    static std::int32_t albumStamp(const engine::WallTime& time);
};
