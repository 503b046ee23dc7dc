// File helpers of the app framework; the game needs only the external-storage folder.
#pragma once

#include <string>

class FileUtility {
public:
    // The platform's external-storage folder (callers append "/" and a name), or "" when the
    // platform does not tell.
    static std::string getStoragePath();
};
