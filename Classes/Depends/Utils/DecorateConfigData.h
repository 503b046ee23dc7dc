// How the items of one decoration category behave, as "config/config.plist" gives them under
// "decoration" / category name. A fresh record already holds the defaults that init() sets.
#pragma once

#include <string>

class DecorateConfigData {
public:
    bool small = false;  // carried only; nothing acts on it
    bool rotatable = true;
    bool zoomable = true;
    bool eatable = true;
    bool single = true;
    int beginIndex = 0;
    int totalCount = 0;
    std::string decTypeName;

    // Back to the defaults, name cleared.
    void init();
    // Diagnostic print to standard output: rotatable, zoomable, beginIndex, totalCount (flags as 1/0).
    void display() const;
    static DecorateConfigData copy(const DecorateConfigData& other) { return other; }
};
