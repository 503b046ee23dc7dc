// Named groups of armature description files and picture files, so that a whole group can be
// dropped from the engine's caches in one call. Groups stay registered after a clean, so cleaning
// again drops the same files again; groups never added are ignored. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "SingleTon.h"

class MemoryManager : public SingleTon<MemoryManager> {
public:
    // The game uses getInstance(); tests build their own.
    MemoryManager() = default;

    // Appends the path to the group, creating the group on first use.
    void addArmaturePath(const std::string& path, const std::string& group);
    void addTexturePath(const std::string& path, const std::string& group);

    // Removes each armature file's data (and its sheet's frames) from the armature data manager.
    void cleanArmature(const std::string& group);
    // Removes each picture from the texture cache.
    void cleanTexture(const std::string& group);
    void clean(const std::string& group);

    const std::map<std::string, std::vector<std::string>>& getArmatureGroups() const { return armatureGroups; }
    const std::map<std::string, std::vector<std::string>>& getTextureGroups() const { return textureGroups; }

private:
    std::map<std::string, std::vector<std::string>> armatureGroups;
    std::map<std::string, std::vector<std::string>> textureGroups;
};
