// One bone of an armature: a name, a parent bone, a z-order among all bones of the armature, a pose
// relative to the parent bone, and a display picture (a sprite of a frame of the armature's sheet)
// centred on the bone's origin.
//
// "World" for a bone means the armature's space, the skeleton's world: `getWorldInfo()` is the
// bone-to-armature transform and `getWorldPosition()` its origin there; the armature node converts
// to the scene (`Armature::convertToWorldSpace`). The armature updates both whenever the pose
// changes. A bone belongs to one armature, which retains it; a bone kept after its armature is
// gone has no armature and no parent.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Vec2.h"
#include "engine/scene/ArmatureData.h"
#include "engine/scene/Sprite.h"

namespace engine {

class Armature;

class Bone : public Ref {
public:
    // A bone without a display, at its parent's origin.
    static Bone* create(const std::string& name);
    bool init(const std::string& name);

    const std::string& getName() const { return name_; }
    Bone* getParentBone() const { return parent_; }
    Armature* getArmature() const { return armature_; }

    // Equal z draws in the order the bones were added.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }

    // Relative to the parent bone; the playing movement overwrites the bones it animates.
    void setPose(const BonePose& pose);
    const BonePose& getPose() const { return pose_; }

    const AffineTransform& getWorldInfo() const { return worldTransform_; }
    Vec2 getWorldPosition() const { return {worldTransform_.tx, worldTransform_.ty}; }
    // The pose's opacity times the parent bones', 0-255.
    float getWorldOpacity() const { return worldOpacity_; }

    // The name of display 0 of the bone's data ("" when it has none).
    const std::string& getDisplayName() const { return displayName_; }
    // Null when the bone shows nothing.
    Sprite* getDisplay() const { return display_.get(); }
    // Shows the named frame of the sprite-frame cache ("" shows nothing).
    void setDisplayName(const std::string& frameName);

private:
    friend class Armature;

    Bone() = default;
    // Composes the pose with the parent's world values (the parent is up to date).
    void updateWorld();

    std::string name_;
    Bone* parent_ = nullptr;        // borrowed; the armature holds both
    Armature* armature_ = nullptr;  // borrowed; the armature outlives its bones' use
    int z_ = 0;
    unsigned long long arrival_ = 0;
    BonePose pose_;
    AffineTransform worldTransform_;
    float worldOpacity_ = 255.0f;
    std::string displayName_;
    RefPtr<Sprite> display_;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
