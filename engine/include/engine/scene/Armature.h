// A skeletal animation node: bones with display pictures from a sprite sheet, posed by movements
// of key frames. Register the files with ArmatureDataManager, then `Armature::create(name)`, add it
// anywhere, and `getAnimation()->playWithIndex(0)`.
//
// The description file (JSON):
//   {"name": "NewAnimation", "fps": 60,
//    "bones": [{"name": "body", "parent": "", "z": 0, "x": 0, "y": 0, "rotation": 0,
//               "scaleX": 1, "scaleY": 1, "opacity": 255, "displays": ["body.png"]}, ...],
//    "movements": [{"name": "play", "duration": 90, "loop": false,
//                   "bones": {"body": [{"frame": 0, "x": 0, "y": 0, "rotation": 0, "scaleX": 1,
//                                       "scaleY": 1, "opacity": 255}, ...]}}]}
// - "name" (required) is what `create` takes; "fps" (default 60) gives the speed of the frames.
// - A bone needs a unique "name"; "parent" names another bone ("" or missing: a root bone; any
//   order in the file, no cycles); "z" orders the drawing of all bones (equal z: file order);
//   x, y (points), rotation (degrees, clockwise), scaleX, scaleY and opacity (0-255, multiplied
//   down to the child bones) are relative to the parent bone, defaults 0, 0, 0, 1, 1, 255;
//   "displays" names frames of the sheet property list registered with the description; the
//   first is shown, centred on the bone's origin; none shows nothing.
// - A movement needs a unique "name"; "duration" is in frames (default: its last key frame);
//   "loop" (default false) is whether it plays on when played as the movement says. "bones" maps
//   bone names to key frames, each with its "frame" and the bone's values there (a value left out
//   is the bone's own). Between key frames the values go linearly (rotation too: 0 to 360 is a
//   full turn); before the first and after the last they hold. A bone without key frames keeps
//   its own values.
// Anything else (a missing or non-JSON file, a wrong type, an unknown bone) rejects the whole
// file with one log line; `create` then answers null with "armature: no armature named <name>",
// so the caller can go on without it.
//
// The armature node's origin is the skeleton's origin; its content size stays zero. The node's
// displayed opacity and colour fade and tint every display.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/ArmatureAnimation.h"
#include "engine/scene/ArmatureData.h"
#include "engine/scene/Bone.h"
#include "engine/scene/Node.h"

namespace engine {

class Armature : public Node {
public:
    // Null (logged) when no armature of that name is registered.
    static Armature* create(const std::string& name);
    using Node::init;
    bool init(const std::string& name);

    const std::string& getArmatureName() const { return data_->getName(); }
    ArmatureData* getArmatureData() const { return data_.get(); }
    ArmatureAnimation* getAnimation() const { return animation_.get(); }

    // Null when the armature has no bone of that name.
    Bone* getBone(const std::string& name) const;
    // In parent-before-child order.
    const std::vector<RefPtr<Bone>>& getBones() const { return bones_; }
    // Adds the bone under the named parent bone (at the root when the name is "" or unknown).
    // A bone of a name the armature already has, or a bone of another armature, is logged and
    // not added.
    bool addBone(Bone* bone, const std::string& parentName);

    // Sets the animated bones to the movement's values at `frame` and updates every bone.
    void applyMovementPose(const MovementData& movement, float frame);

    void update(float deltaSeconds) override;
    void onEnter() override;
    void onExit() override;
    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    Armature() = default;
    ~Armature() override;

private:
    friend class Bone;

    void updateBones();
    void sortDrawOrderIfNeeded();

    RefPtr<ArmatureData> data_;
    RefPtr<ArmatureAnimation> animation_;
    std::vector<RefPtr<Bone>> bones_;
    std::unordered_map<std::string, Bone*> boneByName_;  // borrows from bones_
    std::vector<Bone*> drawOrder_;
    bool drawOrderDirty_ = true;
    unsigned long long nextArrival_ = 0;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
