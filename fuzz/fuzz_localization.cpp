// String tables: any file is read as the table of the device language (as a property list and as
// XML) and as the file of supported languages, looked up, and reloaded on a change of language.
#include "FuzzSupport.h"
#include "LocalizationHelp.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Device.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietOnce();
    fuzz::clearScratch();
    for (const char* name : {"languages.plist", "text_en.plist", "text_fr.plist", "text_en.xml", "text_fr.xml"}) {
        fuzz::writeInput(name, data, size);
    }
    FileUtils::getInstance()->setSearchPaths({fuzz::scratchFolder()});
    Device::setCurrentLanguageCode("en");
    {
        LocalizationHelp help;
        help.setup("plist", "languages");
        help.loadFile("plist", "text");
        help.loadFile("xml", "text");
        help.getString("hello");
        Device::setCurrentLanguageCode("fr");
        help.checkLanguage();
        help.getString("hello");
    }
    Device::setCurrentLanguageCode("");
    FileUtils::getInstance()->resetSearchPaths();
    return 0;
}
