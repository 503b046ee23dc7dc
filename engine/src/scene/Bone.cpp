// A bone's pose, display and world values. The armature composes parents before children.
#include "engine/scene/Bone.h"

#include "engine/scene/Armature.h"

namespace engine {

Bone* Bone::create(const std::string& name)
{
    return createAutoreleased<Bone>(name);
}

bool Bone::init(const std::string& name)
{
    name_ = name;
    return true;
}

void Bone::setLocalZOrder(int z)
{
    if (z_ == z) return;
    z_ = z;
    if (armature_) armature_->drawOrderDirty_ = true;
}

void Bone::setPose(const BonePose& pose)
{
    pose_ = pose;
    if (armature_) armature_->updateBones();
}

void Bone::setDisplayName(const std::string& frameName)
{
    displayName_ = frameName;
    // A missing frame is logged by the sprite, which then shows the placeholder.
    display_ = frameName.empty() ? nullptr : Sprite::createWithSpriteFrameName(frameName);
}

void Bone::updateWorld()
{
    AffineTransform local = AffineTransform::IDENTITY.translated(pose_.x, pose_.y)
                                .rotated(pose_.rotation)
                                .scaled(pose_.scaleX, pose_.scaleY);
    if (parent_) {
        worldTransform_ = local.concat(parent_->worldTransform_);
        worldOpacity_ = pose_.opacity * parent_->worldOpacity_ / 255.0f;
    } else {
        worldTransform_ = local;
        worldOpacity_ = pose_.opacity;
    }
}

}  // namespace engine
