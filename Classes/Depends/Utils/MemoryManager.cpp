// MemoryManager: the groups are plain path lists; cleaning asks the engine's armature data manager
// and texture cache to forget each path in the order it was added.
#include "MemoryManager.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ArmatureDataManager.h"

using namespace engine;

void MemoryManager::addArmaturePath(const std::string& path, const std::string& group)
{
    log("----%s", group.c_str());
    armatureGroups[group].push_back(path);
}

void MemoryManager::addTexturePath(const std::string& path, const std::string& group)
{
    textureGroups[group].push_back(path);
}

void MemoryManager::cleanArmature(const std::string& group)
{
    log("----%s", group.c_str());
    const auto found = armatureGroups.find(group);
    if (found == armatureGroups.end()) return;
    for (const std::string& path : found->second) {
        log("====remove Armature Data %s", path.c_str());
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(path);
    }
}

void MemoryManager::cleanTexture(const std::string& group)
{
    const auto found = textureGroups.find(group);
    if (found == textureGroups.end()) return;
    for (const std::string& path : found->second) {
        log("====remove Texture Cache data %s", path.c_str());
        TextureCache::getInstance()->removeTextureForKey(path);
    }
}

void MemoryManager::clean(const std::string& group)
{
    cleanArmature(group);
    cleanTexture(group);
}
