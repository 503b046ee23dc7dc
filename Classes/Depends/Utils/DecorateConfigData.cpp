// DecorateConfigData: a plain value record of one category's item settings.
#include "DecorateConfigData.h"

#include <algorithm>
#include <iostream>

namespace {

// Clamps `value` into [0, limit] and notes the change in `changes`.
void clampNumber(const char* name, int& value, int limit, std::string& changes)
{
    const int kept = std::clamp(value, 0, limit);
    if (kept == value) return;
    if (!changes.empty()) changes += ", ";
    changes += std::string(name) + " " + std::to_string(value) + " -> " + std::to_string(kept);
    value = kept;
}

}  // namespace

void DecorateConfigData::init()
{
    *this = DecorateConfigData();
}

void DecorateConfigData::display() const
{
    std::cout << "rotatable:" << rotatable << "\n"
              << "zoomable:" << zoomable << "\n"
              << "beginIndex:" << beginIndex << "\n"
              << "totalCount:" << totalCount << "\n";
}

std::string DecorateConfigData::keepNumbersInRange()
{
    std::string changes;
    clampNumber("beginIndex", beginIndex, kMaxBeginIndex, changes);
    clampNumber("totalCount", totalCount, kMaxTotalCount, changes);
    return changes;
}
