// The saved store: any file is loaded as the store, a value is set and saved, and the saved file
// reads whole, keeps what the store had read, and gives the value back after a reload. A file that
// could not be read whole is kept aside unchanged.
#include <algorithm>

#include "FuzzSupport.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietOnce();
    fuzz::clearScratch();
    const std::string folder = fuzz::scratchFolder();
    const std::string path = fuzz::writeInput("UserDefault.plist", data, size);
    const std::string original(reinterpret_cast<const char*>(data), size);
    FileUtils* files = FileUtils::getInstance();
    UserDefault* store = UserDefault::getInstance();

    // A string of the input's own bytes up to its first NUL (a C string cannot hold more).
    const std::string text = original.substr(0, std::min(original.find('\0'), std::size_t(64)));
    store->setFolder(folder);
    store->getBoolForKey("isMusicOpen", true);
    store->setStringForKey("fuzz text", text);
    if (!store->flush()) fuzz::broken("the store could not be saved");
    const ValueMap saved = files->getValueMapFromFile(path);
    if (saved.empty()) fuzz::broken("the saved store does not read");
    if (files->isFileExist(path + ".unreadable") && files->getStringFromFile(path + ".unreadable") != original) {
        fuzz::broken("the file kept aside is not the file that was there");
    }

    store->setFolder(folder);
    if (store->getStringForKey("fuzz text") != text) fuzz::broken("a saved string came back changed");
    store->setIntegerForKey("fuzz number", 7);
    if (!store->flush()) fuzz::broken("the store could not be saved again");
    ValueMap again = files->getValueMapFromFile(path);
    again.erase("fuzz number");
    if (!saved.count("fuzz number") && again != saved) fuzz::broken("a reload and save changed what was saved");
    store->reset();
    return 0;
}
