// DecorateConfigData: a plain value record of one category's item settings.
#include "DecorateConfigData.h"

#include <iostream>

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
