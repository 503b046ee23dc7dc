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

    // The numbers a category can sensibly have (the game ships a few items numbered from 0 or 1),
    // so that item numbers and list sizes never overflow and a list never builds millions of cells.
    static constexpr int kMaxBeginIndex = 100000;
    static constexpr int kMaxTotalCount = 1000;
    // Brings beginIndex into 0 ... kMaxBeginIndex and totalCount into 0 ... kMaxTotalCount; answers
    // what was changed ("beginIndex -5 -> 0"), empty when both were in range.
    std::string keepNumbersInRange();
};
