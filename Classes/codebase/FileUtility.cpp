// FileUtility: the storage folder through the system-function bridge.
#include "FileUtility.h"

#include "LumoSystemFunction.h"

std::string FileUtility::getStoragePath()
{
    return LumoSystemFunction().getSDCardPath();
}
