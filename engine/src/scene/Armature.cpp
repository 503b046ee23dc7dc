// The armature node: bones built from the registered description, poses from movements, and the
// bone displays drawn in z order through their sprites.
#include "engine/scene/Armature.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ArmatureDataManager.h"

namespace engine {

namespace {

// Builds a skeleton from a registered description and draws it through the bones' sprites. init()
// makes one bone per entry and the animation that update() advances between onEnter() and
// onExit(). The animation calls back into applyMovementPose(), which writes local poses and then
// recomputes the world values. draw() reads those values and visits the displays in a cached
// order, which is sorted again only after drawOrderDirty_ was set.
float lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

// The track's values at `frame`: held before the first key frame and after the last.
BonePose poseAt(const std::vector<KeyFrame>& track, float frame)
{
    // The track must not be empty. These two returns also guarantee that the search below finds a
    // key on both sides of `frame`.
    if (frame <= track.front().frame) return track.front().pose;
    if (frame >= track.back().frame) return track.back().pose;
    auto next =
        std::upper_bound(track.begin(), track.end(), frame, [](float f, const KeyFrame& key) { return f < key.frame; });
    const KeyFrame& b = *next;
    const KeyFrame& a = *(next - 1);
    // upper_bound skips keys equal to `frame`, so a.frame <= frame < b.frame and the divisor is
    // positive even with duplicate keys. Between keys at 10 and 20, frame 15 gives t = 0.5.
    const float t = (frame - a.frame) / (b.frame - a.frame);
    return {lerp(a.pose.x, b.pose.x, t),
            lerp(a.pose.y, b.pose.y, t),
            lerp(a.pose.rotation, b.pose.rotation, t),
            lerp(a.pose.scaleX, b.pose.scaleX, t),
            lerp(a.pose.scaleY, b.pose.scaleY, t),
            lerp(a.pose.opacity, b.pose.opacity, t)};
}

}  // namespace

Armature* Armature::create(const std::string& name)
{
    return createAutoreleased<Armature>(name);
}

Armature::~Armature()
{
    // A bone someone still holds must not reach back into a freed armature or parent.
    for (const RefPtr<Bone>& bone : bones_) {
        bone->armature_ = nullptr;
        bone->parent_ = nullptr;
    }
}

bool Armature::init(const std::string& name)
{
    if (!Node::init()) return false;
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_) {
        log("armature: no armature named %s", name.c_str());
        return false;
    }
    for (const BoneData& boneData : data_->getBones()) {
        Bone* bone = Bone::create(boneData.name);
        bone->z_ = boneData.z;
        bone->pose_ = boneData.pose;
        if (!boneData.displays.empty()) bone->setDisplayName(boneData.displays.front());
        addBone(bone, boneData.parent);
    }
    animation_ = ArmatureAnimation::create(this);
    return animation_ != nullptr;
}

Bone* Armature::getBone(const std::string& name) const
{
    auto found = boneByName_.find(name);
    return found == boneByName_.end() ? nullptr : found->second;
}

bool Armature::addBone(Bone* bone, const std::string& parentName)
{
    if (!bone) return false;
    if (bone->armature_) {
        log("armature: bone %s belongs to an armature already", bone->getName().c_str());
        return false;
    }
    if (getBone(bone->getName())) {
        log("armature: %s has a bone %s already", getArmatureName().c_str(), bone->getName().c_str());
        return false;
    }
    bone->armature_ = this;
    // A parent has to be added before its child: a name not found here makes the bone a root, and
    // updateBones() relies on parents standing earlier in bones_.
    bone->parent_ = parentName.empty() ? nullptr : getBone(parentName);
    bone->arrival_ = ++nextArrival_;
    bones_.emplace_back(bone);
    boneByName_.emplace(bone->getName(), bone);
    drawOrderDirty_ = true;
    bone->updateWorld();
    return true;
}

void Armature::applyMovementPose(const MovementData& movement, float frame)
{
    for (const auto& [name, track] : movement.tracks) {
        if (track.empty()) continue;
        // Bones without a track in this movement keep the pose they had, and tracks for bones the
        // armature lacks are skipped.
        if (Bone* bone = getBone(name)) bone->pose_ = poseAt(track, frame);
    }
    updateBones();
}

void Armature::updateBones()
{
    // Parents come first in bones_, so one pass composes every chain.
    for (const RefPtr<Bone>& bone : bones_) bone->updateWorld();
}

void Armature::sortDrawOrderIfNeeded()
{
    if (!drawOrderDirty_) return;
    drawOrder_.clear();
    for (const RefPtr<Bone>& bone : bones_) drawOrder_.push_back(bone.get());
    // Equal z falls back to arrival, which is unique, so the order is fully determined: z values
    // 1, 0, 1 in order of arrival draw as second, first, third.
    std::sort(drawOrder_.begin(), drawOrder_.end(),
              [](const Bone* a, const Bone* b) { return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_; });
    drawOrderDirty_ = false;
}

void Armature::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void Armature::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void Armature::update(float deltaSeconds)
{
    animation_->update(deltaSeconds);
}

void Armature::draw(Renderer* renderer, const Mat4& transform)
{
    if (!renderer) return;
    sortDrawOrderIfNeeded();
    const float opacity = getDisplayedOpacity() / 255.0f;
    for (Bone* bone : drawOrder_) {
        Sprite* display = bone->display_.get();
        if (!display || bone->worldOpacity_ <= 0.0f) continue;
        // The bone's opacity is scaled by the node's and rounded: 128 under a node at 128 gives
        // 64.
        display->setOpacity(static_cast<std::uint8_t>(bone->worldOpacity_ * opacity + 0.5f));
        display->setColor(getDisplayedColor());
        display->visit(renderer, transform * Mat4::fromAffine(bone->worldTransform_), true);
    }
}

}  // namespace engine
