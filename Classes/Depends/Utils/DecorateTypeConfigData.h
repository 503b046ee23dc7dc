// One category of the decoration bar, as "config/config.plist" lists it under "dectype": its name
// (also its key under "decoration"), its resource path and the base name of its icon.
#pragma once

#include <string>

class DecorateTypeConfigData {
public:
    std::string decTypeName;
    std::string decPath;
    std::string decIconName;

    void init();
    // Diagnostic print to standard output, one "field:value" line each.
    void display() const;
};
