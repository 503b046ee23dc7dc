// Registering and removing armature description files with their sprite sheets.
#include "engine/scene/ArmatureDataManager.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

// Keeps one process-wide registry that ties a configuration file to its sprite sheet and to the
// armature it defined. Adding fills files_ and armatures_ together, and removing uses the FileInfo
// stored then to undo both, so the two maps must change in step. Lookups go by armature name, not
// by file.
ArmatureDataManager* ArmatureDataManager::getInstance()
{
    static ArmatureDataManager manager;
    return &manager;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFilePath)
{
    if (files_.count(configFilePath)) return;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, imagePath);
    FileInfo info;
    info.plistPath = plistPath;
    if (ArmatureData* data = ArmatureData::createFromFile(configFilePath)) {
        if (armatures_.count(data->getName())) {
            log("armature: %s of %s replaces the one registered before", data->getName().c_str(),
                configFilePath.c_str());
            // The older file gives up the name, so removing that file later cannot erase the
            // armature that replaces its own.
            for (auto& [file, other] : files_) {
                if (other.armatureName == data->getName()) other.armatureName.clear();
            }
        }
        info.armatureName = data->getName();
        armatures_[info.armatureName] = data;
    }
    // Recorded even when no armature could be created, so the sheet loaded above can still be
    // removed and a repeated add returns early.
    files_[configFilePath] = info;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath)
{
    auto found = files_.find(configFilePath);
    if (found == files_.end()) return;
    if (!found->second.armatureName.empty()) armatures_.erase(found->second.armatureName);
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(found->second.plistPath);
    files_.erase(found);
}

ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const
{
    auto found = armatures_.find(name);
    return found == armatures_.end() ? nullptr : found->second.get();
}

}  // namespace engine
