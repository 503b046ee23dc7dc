// The merged configuration property lists ("config/config.plist"), and the two questions the
// decoration scene asks of them: the categories of a list key under "dectype", and the item
// settings of a category under "decoration". Missing keys, and values of the wrong kind where a
// dictionary or array belongs, count as absent: the answer is an empty list or the defaults.
#pragma once

#include <string>
#include <vector>

#include "DecorateConfigData.h"
#include "DecorateTypeConfigData.h"
#include "SingleTon.h"
#include "engine/base/Value.h"

class ConfigManager : public SingleTon<ConfigManager> {
public:
    // Merges the file's top-level entries; on a key already present the earlier value stays whole.
    // An unreadable file adds nothing.
    void loadFile(const std::string& path);

    // The categories of `key` in file order; entries that are not dictionaries are skipped.
    std::vector<DecorateTypeConfigData> getDecorateType(const std::string& key) const;
    // The defaults overwritten by the category's settings, with decTypeName = typeName.
    DecorateConfigData getDecorateFile(const std::string& typeName) const;

private:
    engine::ValueMap _getDecorateTypeMap() const;
    engine::ValueMap _getDecorationMap(const std::string& typeName) const;

    engine::ValueMap configMap;
};
