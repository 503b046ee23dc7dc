// The registry of armature descriptions: registering a description file loads its sprite sheet
// into the sprite-frame cache and its armature under the armature's name, so that
// `Armature::create(name)` can build it; removing the file drops both again. Armatures already
// made keep what they hold. One per process; main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/ArmatureData.h"

namespace engine {

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // The sheet picture, the sheet's property list and the description file. A file registered
    // before is not read again. A bad description is logged (see ArmatureData) and registers no
    // armature; the sheet is loaded all the same.
    void addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    // Forgets the armature of that description file and the frames of its sheet.
    void removeArmatureFileInfo(const std::string& configFilePath);

    // Null when no armature of that name is registered.
    ArmatureData* getArmatureData(const std::string& name) const;

private:
    struct FileInfo {
        std::string armatureName;  // empty when the description could not be read
        std::string plistPath;
    };

    ArmatureDataManager() = default;

    std::map<std::string, RefPtr<ArmatureData>> armatures_;
    std::map<std::string, FileInfo> files_;
};

}  // namespace engine
