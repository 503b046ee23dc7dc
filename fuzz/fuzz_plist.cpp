// Property lists: any text is read as a dict and as an array without a fault, and what was read is
// written and read back unchanged.
#include "FuzzSupport.h"
#include "engine/io/FileUtils.h"

using engine::FileUtils;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietOnce();
    FileUtils* files = FileUtils::getInstance();
    const std::string path = fuzz::writeInput("input.plist", data, size);
    const std::string copy = fuzz::scratchFolder() + "/copy.plist";

    const engine::ValueMap map = files->getValueMapFromFile(path);
    if (!map.empty()) {
        if (!files->writeValueMapToFile(map, copy)) fuzz::broken("a dict read could not be written");
        if (files->getValueMapFromFile(copy) != map) fuzz::broken("a dict changed on its way through a file");
    }
    const engine::ValueVector vector = files->getValueVectorFromFile(path);
    if (!vector.empty()) {
        if (!files->writeValueVectorToFile(vector, copy)) fuzz::broken("an array read could not be written");
        if (files->getValueVectorFromFile(copy) != vector) fuzz::broken("an array changed on its way through a file");
    }
    return 0;
}
