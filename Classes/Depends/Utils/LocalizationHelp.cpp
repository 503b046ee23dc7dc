// LocalizationHelp: property lists through the engine's reader; XML string files through tinyxml2,
// walked for the log only (they add nothing to the table).
#include "LocalizationHelp.h"

#include <tinyxml2.h>

#include <iterator>

#include "StringHelp.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Device.h"

using namespace engine;

namespace {

// Indexed by the engine's language number.
const char* const kLanguageCodes[] = {"en", "zh", "fr", "it", "de", "es", "nl", "ru",
                                      "ko", "ja", "hu", "pt", "ar", "nb", "pl"};

const char* textOf(const tinyxml2::XMLElement* element)
{
    const char* text = element->GetText();
    return text ? text : "";
}

// Key and value elements alternate under the dictionary; a key without a value ends the walk.
void logXmlDictionary(const std::string& path)
{
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        log("localization: cannot read %s", path.c_str());
        return;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    const tinyxml2::XMLElement* dictionary = root ? root->FirstChildElement() : nullptr;
    if (!dictionary) return;
    for (const tinyxml2::XMLElement* key = dictionary->FirstChildElement(); key;) {
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        if (!value) break;
        log("%s,%s", key->Name(), textOf(key));
        log("%s,%s", value->Name(), textOf(value));
        if (!value->FirstChildElement()) log("string下面没有子点了");
        key = value->NextSiblingElement();
    }
}

}  // namespace

void LocalizationHelp::setup(const std::string& type, const std::string& name)
{
    _loadFile(type, name, supportedLanguages);
    languageType = static_cast<int>(Device::getCurrentLanguage());
    _setLanguageCode();
}

void LocalizationHelp::loadFile(const std::string& type, std::initializer_list<std::string> names)
{
    for (const std::string& name : names) {
        _loadFile(type, name + "_" + languageCode, stringTable);
        registeredFiles.push_back(name + "." + type);
    }
}

std::string LocalizationHelp::getString(const std::string& key) const
{
    for (const auto& [name, value] : stringTable) {
        log("key is %s,value is %s", name.c_str(), value.asString().c_str());
    }
    const auto found = stringTable.find(key);
    if (found != stringTable.end()) return found->second.asString();
    log("LocalizationHelp: %s has not be localized", key.c_str());
    return key;
}

void LocalizationHelp::checkLanguage()
{
    const int deviceType = static_cast<int>(Device::getCurrentLanguage());
    if (deviceType == languageType) return;
    const auto supported = supportedLanguages.find(Device::getCurrentLanguageCode());
    if (supported == supportedLanguages.end()) return;
    languageType = supported->second.asBool() ? deviceType : 0;
    _setLanguageCode();

    for (const std::string& file : registeredFiles) {
        // Base names hold no dot, so the first two pieces are the base name and the type.
        const std::vector<std::string> parts = StringHelp::split(file, ".");
        if (parts.size() < 2) continue;
        _loadFile(parts[1], parts[0] + "_" + languageCode, stringTable, true);
    }
}

void LocalizationHelp::_loadFile(const std::string& type, const std::string& name, ValueMap& table, bool replace)
{
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name + "." + type);
    log("=========%s", path.c_str());
    if (type == "xml") {
        if (path.empty()) {
            log("localization: missing %s.%s", name.c_str(), type.c_str());
            return;
        }
        logXmlDictionary(path);
        return;
    }
    // The engine's reader logs a missing or malformed file and answers an empty map.
    const ValueMap entries = FileUtils::getInstance()->getValueMapFromFile(name + "." + type);
    for (const auto& [key, value] : entries) {
        if (replace) {
            table[key] = value.asString();
        } else {
            table.emplace(key, value.asString());
        }
    }
}

void LocalizationHelp::_setLanguageCode()
{
    const bool known = languageType >= 0 && languageType < static_cast<int>(std::size(kLanguageCodes));
    languageCode = known ? kLanguageCodes[languageType] : "en";
}
