// Look-ups on the bones of a skeletal armature: a bone's transform and origin in the armature's
// space and in the world, the name of its first display and a loose sprite of it, and a bone found
// or added by name. A null armature, a missing bone or a bone without a display answers null, a
// zero point or "" with a log line.
#pragma once

#include <string>

#include "engine/math/AffineTransform.h"
#include "engine/math/Vec2.h"

namespace engine {
class Armature;
class Bone;
class Sprite;
}  // namespace engine

class ArmatureHelper {
public:
    // The bone-to-armature transform the armature keeps (borrowed; valid while the armature lives).
    static const engine::AffineTransform* getBoneWorldInfo(engine::Armature* armature, const std::string& boneName);
    // The bone's origin in the armature's space.
    static engine::Vec2 getBonePoint(engine::Armature* armature, const std::string& boneName);
    // The bone's origin in world space.
    static engine::Vec2 getBoneWorlPoint(engine::Armature* armature, const std::string& boneName);
    // Display 0 of the bone's description.
    static std::string getBoneName(engine::Armature* armature, const std::string& boneName);
    // A new sprite of that display's frame, at the bone's world point, added nowhere.
    static engine::Sprite* getBoneSprite(engine::Armature* armature, const std::string& boneName);
    // The bone of that name, or a new one added under `parentBoneName` with the parent's z-order
    // (at the root with z 0 when there is no such parent).
    static engine::Bone* getBone(engine::Armature* armature, const std::string& boneName,
                                 const std::string& parentBoneName);
};
