// ConfigManager: reads through FileUtils' property-list reader and Value's conversions, so a
// number stored where a flag belongs still reads by Value's rules.
#include "ConfigManager.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

using namespace engine;

namespace {

// The map under `key`, or an empty one when it is missing or not a dictionary.
ValueMap mapAt(const ValueMap& map, const std::string& key)
{
    // The type is checked before asValueMap(), so a string or number stored under the key reads as
    // an empty dictionary.
    auto found = map.find(key);
    if (found == map.end() || found->second.getType() != Value::Type::MAP) return {};
    return found->second.asValueMap();
}

}  // namespace

void ConfigManager::loadFile(const std::string& path)
{
    ValueMap loaded = FileUtils::getInstance()->getValueMapFromFile(path);
    for (auto& [key, value] : loaded) {
        log("===%s", "config entry");
        // emplace leaves a key that is already present alone, and nested dictionaries are not
        // merged: if two files both hold "decoration", the second file's categories are all
        // dropped, even those the first lacks. Load order therefore decides which file wins.
        configMap.emplace(key, std::move(value));
    }
}

ValueMap ConfigManager::_getDecorateTypeMap() const
{
    return mapAt(configMap, "dectype");
}

ValueMap ConfigManager::_getDecorationMap(const std::string& typeName) const
{
    // A missing "decoration" yields an empty map, so the inner lookup finds nothing and the result
    // is empty too.
    return mapAt(mapAt(configMap, "decoration"), typeName);
}

std::vector<DecorateTypeConfigData> ConfigManager::getDecorateType(const std::string& key) const
{
    std::vector<DecorateTypeConfigData> types;
    // Held in a local because the getter returns by value: `list` and the entries below point into
    // this copy.
    ValueMap lists = _getDecorateTypeMap();
    auto list = lists.find(key);
    if (list == lists.end() || list->second.getType() != Value::Type::VECTOR) return types;

    for (const Value& entry : list->second.asValueVector()) {
        // An entry that is no dictionary would give a record of empty names, and a picture ".png".
        if (entry.getType() != Value::Type::MAP) continue;
        const ValueMap& fields = entry.asValueMap();
        DecorateTypeConfigData type;
        type.init();
        // A field the entry lacks keeps the value init() gave it.
        if (auto found = fields.find("TypeName"); found != fields.end()) type.decTypeName = found->second.asString();
        if (auto found = fields.find("IconImageName"); found != fields.end()) {
            type.decIconName = found->second.asString();
        }
        if (auto found = fields.find("path"); found != fields.end()) type.decPath = found->second.asString();
        type.display();
        types.push_back(type);
    }
    return types;
}

DecorateConfigData ConfigManager::getDecorateFile(const std::string& typeName) const
{
    DecorateConfigData data;
    data.init();
    // Keys are matched exactly and others ignored: "totalcount" is read, "totalCount" is not. An
    // unknown category skips the loop and keeps the defaults.
    for (const auto& [key, value] : _getDecorationMap(typeName)) {
        if (key == "beginIndex") {
            data.beginIndex = value.asInt();
        } else if (key == "totalcount") {
            data.totalCount = value.asInt();
        } else if (key == "small") {
            data.small = value.asBool();
        } else if (key == "rotatable") {
            data.rotatable = value.asBool();
        } else if (key == "zoomable") {
            data.zoomable = value.asBool();
        } else if (key == "eatable") {
            data.eatable = value.asBool();
        } else if (key == "single") {
            data.single = value.asBool();
        }
    }
    data.decTypeName = typeName;
    // Runs after the loop, once both numbers are final, and before display(), which so prints the
    // kept values. A beginIndex of -3 becomes 0 and is logged as "beginIndex -3 -> 0".
    if (std::string changes = data.keepNumbersInRange(); !changes.empty()) {
        log("config: decoration %s out of range: %s", typeName.c_str(), changes.c_str());
    }
    data.display();
    return data;
}
