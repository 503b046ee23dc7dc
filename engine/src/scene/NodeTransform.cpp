// The node's geometry and the visit that applies it: setters mark the cached node-to-parent matrix
// stale and it is rebuilt on first read. The plain 2D case (no x/y rotation) is built directly; it
// is what every frame of a busy scene pays for, so the visit's steps are inlined into one frame.
#include "engine/input/Touch.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// The entries of a 2D matrix that differ from the identity's, in the order m[0], m[1], m[4], m[5],
// m[12], m[13].
struct PlanarEntries {
    float xx, xy, yx, yy, x, y;
};

// Writes a 2D matrix over `m`; the other ten entries are filled with the identity's only when
// `planar` says they do not hold them already.
void setPlanar(Mat4& m, bool& planar, const PlanarEntries& e)
{
    if (!planar) {
        m = Mat4::IDENTITY;
        planar = true;
    }
    m.m[0] = e.xx;
    m.m[1] = e.xy;
    m.m[4] = e.yx;
    m.m[5] = e.yy;
    m.m[12] = e.x;
    m.m[13] = e.y;
}

}  // namespace

void Node::getPosition(float* x, float* y) const
{
    if (x) *x = position_.x;
    if (y) *y = position_.y;
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    // The anchor is a fraction of the size and is also kept in points: 0.5, 0.5 of a 200 by 100
    // node gives 100, 50.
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
    // The fraction stays and the points follow the new size, so a resized node grows around its
    // anchor rather than from its corner.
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
    turned3D_ = degrees.x != 0.0f || degrees.y != 0.0f;
    markTransformDirty();
}

[[gnu::always_inline]] inline void Node::computeNodeToParentTransform() const
{
    // p' = position (+ anchor when the position places the corner) + R · S · (p − anchor)
    Vec2 origin = position_;
    if (ignoreAnchorPointForPosition_) origin += anchorPointInPoints_;
    const Vec2& a = anchorPointInPoints_;
    Mat4& m = nodeToParent_;
    if (!turned3D_) {
        float c = 1.0f, s = 0.0f;
        if (rotation_.z != 0.0f) {
            c = cosDegrees(rotation_.z);
            s = sinDegrees(rotation_.z);
        }
        // Clockwise rotation with y up: the x axis goes to (c, −s), the y axis to (s, c).
        float xx = c * scaleX_, xy = -s * scaleX_;
        float yx = s * scaleY_, yy = c * scaleY_;
        setPlanar(m, nodeToParentPlanar_,
                  {xx, xy, yx, yy, origin.x - (xx * a.x + yx * a.y), origin.y - (xy * a.x + yy * a.y)});
    } else {
        computeTurnedNodeToParentTransform(origin);
    }
    transformDirty_ = false;
}

[[gnu::always_inline]] inline void Node::computeVisitTransform(const Mat4& parentTransform, bool parentPlanar,
                                                               bool parentIdentity)
{
    if (transformDirty_) computeNodeToParentTransform();
    const Mat4& p = parentTransform;
    const Mat4& o = nodeToParent_;
    // Under the identity the world matrix is this node's own (the product would differ at most
    // in the sign of a zero).
    if (parentIdentity && nodeToParentPlanar_) {
        setPlanar(visitTransform_, visitTransformPlanar_, {o.m[0], o.m[1], o.m[4], o.m[5], o.m[12], o.m[13]});
        return;
    }
    if (!nodeToParentPlanar_ || !(parentPlanar || p.isPlanar())) {
        visitTransform_ = p * o;
        visitTransformPlanar_ = false;
        return;
    }
    // Mat4's planar product, written in place: the same terms in the same order, so the result is
    // bit for bit the same. All read before any is written: the parent may be this node's matrix.
    setPlanar(visitTransform_, visitTransformPlanar_,
              {p.m[0] * o.m[0] + p.m[4] * o.m[1], p.m[1] * o.m[0] + p.m[5] * o.m[1], p.m[0] * o.m[4] + p.m[4] * o.m[5],
               p.m[1] * o.m[4] + p.m[5] * o.m[5], p.m[0] * o.m[12] + p.m[4] * o.m[13] + p.m[12],
               p.m[1] * o.m[12] + p.m[5] * o.m[13] + p.m[13]});
}

bool Node::visitTransformIsIdentity() const
{
    const Mat4& m = visitTransform_;
    return visitTransformPlanar_ && m.m[0] == 1.0f && m.m[1] == 0.0f && m.m[4] == 0.0f && m.m[5] == 1.0f &&
           m.m[12] == 0.0f && m.m[13] == 0.0f;
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformChanged)
{
    if (!visible_) return;
    visitTree(renderer, parentTransform, false, parentTransformChanged);
}

void Node::visitTree(Renderer* renderer, const Mat4& parentTransform, bool parentPlanar, bool parentTransformChanged)
{
    // The world transform is recomputed on every visit: a subtree may be visited under another
    // parent transform (drawn into a texture) between two frames, so a cached one could be stale.
    computeVisitTransform(parentTransform, parentPlanar);
    bool changed = parentTransformChanged || transformChangedSinceVisit_;
    transformChangedSinceVisit_ = false;
    // A plain leaf has nothing to draw and no draw hook that could add children (its parent
    // visits it without this call, see visitChild).
    if (plainNode_ && children_.empty()) return;

    sortChildrenIfNeeded();
    // Children behind (z < 0), this node's drawing, the children in front; one loop, so the
    // child's visit is inlined once. A plain node draws nothing. The bound is read on every step:
    // a draw hook may remove children while they are walked.
    bool drawn = plainNode_;
    bool identity = visitTransformIsIdentity();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!drawn && children_[i]->localZOrder_ >= 0) {
            draw(renderer, visitTransform_);
            drawn = true;
            if (i >= children_.size()) break;
            identity = visitTransformIsIdentity();  // a draw hook may have visited this node anew
        }
        visitChild(i, renderer, changed, identity);
    }
    if (!drawn) draw(renderer, visitTransform_);
}

[[gnu::always_inline]] inline void Node::visitChild(std::size_t childIndex, Renderer* renderer, bool changed,
                                                    bool identity)
{
    Node* child = children_[childIndex];
    // A plain node's visit is this class's own: called directly, with what is known of this
    // node's matrix, instead of through the virtual call. A plain leaf's is its world matrix
    // alone, done here without a call.
    if (child->plainNode_) {
        if (!child->visible_) return;
        if (child->children_.empty()) {
            child->computeVisitTransform(visitTransform_, visitTransformPlanar_, identity);
            child->transformChangedSinceVisit_ = false;
        } else {
            child->visitTree(renderer, visitTransform_, visitTransformPlanar_, changed);
        }
    } else {
        child->visit(renderer, visitTransform_, changed);
    }
}

void Node::computeTurnedNodeToParentTransform(const Vec2& origin) const
{
    const Vec2& a = anchorPointInPoints_;
    nodeToParent_ = Mat4::translation(origin.x, origin.y, 0.0f) * Mat4::rotationZ(rotation_.z) *
                    Mat4::rotationY(rotation_.y) * Mat4::rotationX(rotation_.x) * Mat4::scale(scaleX_, scaleY_, 1.0f) *
                    Mat4::translation(-a.x, -a.y, 0.0f);
    nodeToParentPlanar_ = false;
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
    // Each parent goes on the left, so a point passes through the node's own matrix first and the
    // root's last.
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
    // The result counts from the anchor: for a 200 by 100 node anchored at its middle, the bottom
    // left corner comes out as -100, -50.
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    // A null touch gives zero, which looks the same as a touch on the node's corner.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const
{
    // The box is in the parent's space and covers the node's own content size, not its children.
    return getNodeToParentAffineTransform().applyToRect(Rect(Vec2::ZERO, contentSize_));
}

}  // namespace engine
