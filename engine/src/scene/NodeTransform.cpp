// The node's geometry: setters mark the cached node-to-parent matrix stale and it is rebuilt on
// first read. The plain 2D case (no x/y rotation) is built directly; it is what every frame of a
// busy scene pays for.
#include "engine/input/Touch.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Node.h"

namespace engine {

void Node::setPosition(const Vec2& position)
{
    if (position == position_) return;
    position_ = position;
    markTransformDirty();
}

void Node::getPosition(float* x, float* y) const
{
    if (x) *x = position_.x;
    if (y) *y = position_.y;
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    anchorPointInPoints_ = Vec2(contentSize_.width * anchor.x, contentSize_.height * anchor.y);
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    if (ignore == ignoreAnchorPointForPosition_) return;
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    if (size == contentSize_) return;
    contentSize_ = size;
    anchorPointInPoints_ = Vec2(size.width * anchorPoint_.x, size.height * anchorPoint_.y);
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY)
{
    if (scaleX == scaleX_ && scaleY == scaleY_) return;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    if (degrees == rotation_.z) return;
    rotation_.z = degrees;
    markTransformDirty();
}

void Node::setRotation3D(const Vec3& degrees)
{
    if (degrees == rotation_) return;
    rotation_ = degrees;
    markTransformDirty();
}

void Node::computeNodeToParentTransform() const
{
    // p' = position (+ anchor when the position places the corner) + R · S · (p − anchor)
    Vec2 origin = position_;
    if (ignoreAnchorPointForPosition_) origin += anchorPointInPoints_;
    const Vec2& a = anchorPointInPoints_;
    Mat4& m = nodeToParent_;
    if (rotation_.x == 0.0f && rotation_.y == 0.0f) {
        float c = 1.0f, s = 0.0f;
        if (rotation_.z != 0.0f) {
            c = cosDegrees(rotation_.z);
            s = sinDegrees(rotation_.z);
        }
        // Clockwise rotation with y up: the x axis goes to (c, −s), the y axis to (s, c).
        float xx = c * scaleX_, xy = -s * scaleX_;
        float yx = s * scaleY_, yy = c * scaleY_;
        if (!nodeToParentPlanar_) {
            m = Mat4::IDENTITY;
            nodeToParentPlanar_ = true;
        }
        m.m[0] = xx;
        m.m[1] = xy;
        m.m[4] = yx;
        m.m[5] = yy;
        m.m[12] = origin.x - (xx * a.x + yx * a.y);
        m.m[13] = origin.y - (xy * a.x + yy * a.y);
    } else {
        m = Mat4::translation(origin.x, origin.y, 0.0f) * Mat4::rotationZ(rotation_.z) * Mat4::rotationY(rotation_.y) *
            Mat4::rotationX(rotation_.x) * Mat4::scale(scaleX_, scaleY_, 1.0f) * Mat4::translation(-a.x, -a.y, 0.0f);
        nodeToParentPlanar_ = false;
    }
    transformDirty_ = false;
}

void Node::computeVisitTransform(const Mat4& parentTransform)
{
    if (transformDirty_) computeNodeToParentTransform();
    const Mat4& p = parentTransform;
    const Mat4& o = nodeToParent_;
    if (!nodeToParentPlanar_ || !p.isPlanar()) {
        visitTransform_ = p * o;
        visitTransformPlanar_ = false;
        return;
    }
    // Mat4's planar product, written in place: the same terms in the same order, so the result is
    // bit for bit the same; the entries outside the xy part are written only when they are not
    // the identity's already. Read before written: the parent may be this node's own matrix.
    const float r0 = p.m[0] * o.m[0] + p.m[4] * o.m[1];
    const float r1 = p.m[1] * o.m[0] + p.m[5] * o.m[1];
    const float r4 = p.m[0] * o.m[4] + p.m[4] * o.m[5];
    const float r5 = p.m[1] * o.m[4] + p.m[5] * o.m[5];
    const float r12 = p.m[0] * o.m[12] + p.m[4] * o.m[13] + p.m[12];
    const float r13 = p.m[1] * o.m[12] + p.m[5] * o.m[13] + p.m[13];
    Mat4& r = visitTransform_;
    if (!visitTransformPlanar_) {
        r = Mat4::IDENTITY;
        visitTransformPlanar_ = true;
    }
    r.m[0] = r0;
    r.m[1] = r1;
    r.m[4] = r4;
    r.m[5] = r5;
    r.m[12] = r12;
    r.m[13] = r13;
}

const Mat4& Node::getNodeToParentTransform() const
{
    if (transformDirty_) computeNodeToParentTransform();
    return nodeToParent_;
}

AffineTransform Node::getNodeToParentAffineTransform() const
{
    return getNodeToParentTransform().toAffine();
}

Mat4 Node::getNodeToWorldTransform() const
{
    Mat4 t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getNodeToWorldAffineTransform() const
{
    return getNodeToWorldTransform().toAffine();
}

AffineTransform Node::getWorldToNodeAffineTransform() const
{
    return getNodeToWorldAffineTransform().getInverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeAffineTransform().applyToPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldAffineTransform().applyToPoint(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentAffineTransform().applyToRect(Rect(Vec2::ZERO, contentSize_));
}

}  // namespace engine
