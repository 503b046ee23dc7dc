// The parsed description of one armature: its bones (in an order where a parent comes before its
// children) and its movements with per-bone key frames. The file format is described in
// Armature.h. Shared, read-only data: every armature made from it borrows it.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A bone's transform relative to its parent bone: points, degrees clockwise, factors, 0-255.
struct BonePose {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float opacity = 255.0f;
};

struct BoneData {
    std::string name;
    std::string parent;  // empty for a root bone
    int z = 0;
    BonePose pose;  // the pose outside any movement
    std::vector<std::string> displays;
};

struct KeyFrame {
    float frame = 0.0f;
    BonePose pose;
};

struct MovementData {
    std::string name;
    float durationFrames = 0.0f;
    bool loop = false;
    // Key frames by bone name, in frame order.
    std::map<std::string, std::vector<KeyFrame>> tracks;
};

class ArmatureData : public Ref {
public:
    // Null and one log line "armature: missing <path>" or "armature: malformed <path>: <reason>".
    static ArmatureData* createFromFile(const std::string& path);
    bool init() { return true; }

    const std::string& getName() const { return name_; }
    float getFramesPerSecond() const { return fps_; }
    const std::vector<BoneData>& getBones() const { return bones_; }
    const BoneData* getBone(const std::string& name) const;
    const std::vector<MovementData>& getMovements() const { return movements_; }
    // The index of the named movement, or -1.
    int getMovementIndex(const std::string& name) const;

private:
    friend class ArmatureDataReader;

    std::string name_;
    float fps_ = 60.0f;
    std::vector<BoneData> bones_;
    std::vector<MovementData> movements_;
    // Indexes into bones_ and movements_ by name: descriptions with thousands of bones are read
    // and built in one pass each, never by searching the lists.
    std::unordered_map<std::string, std::size_t> boneIndex_;
    std::unordered_map<std::string, std::size_t> movementIndex_;
};

}  // namespace engine
