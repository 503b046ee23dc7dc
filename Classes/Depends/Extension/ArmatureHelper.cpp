// ArmatureHelper: the bones' world values come from the armature, which keeps them up to date
// whenever the pose changes; the display names come from the armature's description.
#include "ArmatureHelper.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Looks up bones by name for callers that want a transform, a point, a display name or a sprite.
// The read-only look-ups go through one finder that logs a null armature or an unknown name and
// returns null, which leaves each caller to choose its own empty answer. getBoneSprite combines
// two of them, taking the frame name from getBoneName and the place from getBoneWorlPoint. getBone
// stands apart: an unknown name makes it add the bone, so it asks the armature directly and logs
// no miss.
Bone* findBone(Armature* armature, const std::string& boneName)
{
    if (!armature) {
        log("armature helper: no armature for bone %s", boneName.c_str());
        return nullptr;
    }
    Bone* bone = armature->getBone(boneName);
    if (!bone) log("armature helper: %s has no bone %s", armature->getArmatureName().c_str(), boneName.c_str());
    return bone;
}

}  // namespace

const AffineTransform* ArmatureHelper::getBoneWorldInfo(Armature* armature, const std::string& boneName)
{
    Bone* bone = findBone(armature, boneName);
    return bone ? &bone->getWorldInfo() : nullptr;
}

Vec2 ArmatureHelper::getBonePoint(Armature* armature, const std::string& boneName)
{
    Bone* bone = findBone(armature, boneName);
    // A missing bone gives the same point as a bone at the origin; only the log tells them apart.
    return bone ? bone->getWorldPosition() : Vec2::ZERO;
}

Vec2 ArmatureHelper::getBoneWorlPoint(Armature* armature, const std::string& boneName)
{
    Bone* bone = findBone(armature, boneName);
    // getWorldPosition is relative to the armature despite its name, hence the conversion. With
    // the armature's origin at (100, 50), unscaled and unrotated, a bone at (10, 20) gives (110,
    // 70).
    return bone ? armature->convertToWorldSpace(bone->getWorldPosition()) : Vec2::ZERO;
}

std::string ArmatureHelper::getBoneName(Armature* armature, const std::string& boneName)
{
    // This also covers a null armature, which the next line dereferences.
    if (!findBone(armature, boneName)) return "";
    const BoneData* data = armature->getArmatureData()->getBone(boneName);
    if (!data || data->displays.empty()) {
        log("armature helper: bone %s has no display", boneName.c_str());
        return "";
    }
    return data->displays.front();
}

Sprite* ArmatureHelper::getBoneSprite(Armature* armature, const std::string& boneName)
{
    const std::string frameName = getBoneName(armature, boneName);
    if (frameName.empty()) return nullptr;
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("armature helper: missing frame %s of bone %s", frameName.c_str(), boneName.c_str());
        return nullptr;
    }
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    // This is a world point, while a sprite's position is read in its parent's space, so it fits
    // unchanged only under a parent whose space matches the world's.
    sprite->setPosition(getBoneWorlPoint(armature, boneName));
    return sprite;
}

Bone* ArmatureHelper::getBone(Armature* armature, const std::string& boneName, const std::string& parentBoneName)
{
    if (!armature) {
        log("armature helper: no armature for bone %s", boneName.c_str());
        return nullptr;
    }
    if (Bone* bone = armature->getBone(boneName)) return bone;
    Bone* bone = Bone::create(boneName);
    if (!armature->addBone(bone, parentBoneName)) return nullptr;
    if (Bone* parent = armature->getBone(parentBoneName)) bone->setLocalZOrder(parent->getLocalZOrder());
    return bone;
}
