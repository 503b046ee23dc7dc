// DecorateTypeConfigData: a plain value record of one decoration category.
#include "DecorateTypeConfigData.h"

#include <iostream>

void DecorateTypeConfigData::init()
{
    decTypeName.clear();
    decPath.clear();
    decIconName.clear();
}

void DecorateTypeConfigData::display() const
{
    std::cout << "decTypeName:" << decTypeName << "\n"
              << "decPath:" << decPath << "\n"
              << "decIconName:" << decIconName << "\n";
}
