// Node geometry: where points of a node land in its parent and in the world under position,
// anchor, scale (mirroring included), 2D and 3D rotation, and the bounding box of the result.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/testing/SceneTest.h"

namespace engine {
namespace {

// One row of the table: local is a point in the node's content, and expected is where it lands in
// the parent, with y pointing up. Without ignoreAnchor the position places the anchor. In the
// quarter turn, (100, 25) lies 50 to the right of the anchor; turned clockwise it lies 50 below
// (100, 100), so at (100, 50).
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Vec3 rotation;
    Vec2 scale;
    bool ignoreAnchor;
    Vec2 local;
    Vec2 expected;
};

// Content size 100 × 50 throughout; the anchor (0.5, 0.5) is the point (50, 25).
const TransformCase kTransformCases[] = {
    {"corner anchor", {10, 20}, {0, 0}, {}, {1, 1}, false, {0, 0}, {10, 20}},
    {"middle anchor", {100, 100}, {0.5f, 0.5f}, {}, {1, 1}, false, {0, 0}, {50, 75}},
    {"quarter turn is clockwise", {100, 100}, {0.5f, 0.5f}, {0, 0, 90}, {1, 1}, false, {100, 25}, {100, 50}},
    {"half turn", {100, 100}, {0.5f, 0.5f}, {0, 0, 180}, {1, 1}, false, {100, 25}, {50, 100}},
    {"negative scale mirrors", {0, 0}, {0.5f, 0.5f}, {}, {-1, 1}, false, {0, 0}, {50, -25}},
    {"scale about the anchor", {0, 0}, {0.5f, 0.5f}, {}, {2, 3}, false, {100, 50}, {100, 75}},
    {"180 about y mirrors x", {0, 0}, {0.5f, 0.5f}, {0, 180, 0}, {1, 1}, false, {0, 0}, {50, -25}},
    {"90 about y is edge-on", {0, 0}, {0.5f, 0.5f}, {0, 90, 0}, {1, 1}, false, {0, 0}, {0, -25}},
    {"180 about x mirrors y", {0, 0}, {0.5f, 0.5f}, {180, 0, 0}, {1, 1}, false, {0, 0}, {-50, 25}},
    {"ignored anchor places the corner", {10, 10}, {0.5f, 0.5f}, {}, {1, 1}, true, {0, 0}, {10, 10}},
    {"ignored anchor still pivots on it", {10, 10}, {0.5f, 0.5f}, {}, {2, 2}, true, {0, 0}, {-40, -15}},
};

class NodeTransform : public SceneTest {};

TEST_F(NodeTransform, PointsLandWhereTheTransformPutsThem)
{
    for (const auto& c : kTransformCases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setRotation3D(c.rotation);
        node->setScale(c.scale.x, c.scale.y);
        // When set, the position places the bottom left corner, but scale and rotation still pivot
        // on the anchor. In the last row the anchor sits at (10 + 50, 10 + 25) = (60, 35), and
        // doubling puts the corner (100, 50) away from it, at (−40, −15).
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        // Exact: multiples of 90° must not leave 1e-8 residues.
        EXPECT_EQ(node->getNodeToParentAffineTransform().applyToPoint(c.local), c.expected);
    }
}

TEST_F(NodeTransform, BoundingBoxIsTheAxisAlignedBoxOfTheTransformedContent)
{
    struct Case {
        const char* name;
        float rotation;
        Vec2 scale;
        Rect expected;
    };
    // The anchor stays at (100, 100) and the box is centred on it. Plain, it begins at (100 − 50,
    // 100 − 25) = (50, 75). At 45 degrees both half sides are (50 + 25) / √2, about 53.03, so the
    // box begins near 46.97 and is about 106.07 wide and high.
    const Case cases[] = {
        {"plain", 0, {1, 1}, {50, 75, 100, 50}},
        {"quarter turn swaps the sides", 90, {1, 1}, {75, 50, 50, 100}},
        {"mirrored keeps a positive size", 0, {-1, 1}, {50, 75, 100, 50}},
        {"scaled", 0, {2, 0.5f}, {0, 87.5f, 200, 25}},
        {"45 degrees",
         45,
         {1, 1},
         {100 - 75 / std::sqrt(2.0f), 100 - 75 / std::sqrt(2.0f), 150 / std::sqrt(2.0f), 150 / std::sqrt(2.0f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(Vec2(100, 100));
        node->setRotation(c.rotation);
        node->setScale(c.scale.x, c.scale.y);
        Rect box = node->getBoundingBox();
        // Compared with a tolerance because the 45 degree case has no exact value in floating
        // point.
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3f);
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3f);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f);
    }
}

TEST_F(NodeTransform, WorldAndNodeSpaceConvertThroughTheWholeChain)
{
    Node* parent = Node::create();
    parent->setPosition(Vec2(100, 100));
    parent->setRotation(90);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(20, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(Vec2(10, 0));
    parent->addChild(child);

    // The child's anchor sits 10 points along the parent's x axis, which points down after a
    // clockwise quarter turn, doubled by the scale.
    EXPECT_EQ(child->convertToWorldSpaceAR(Vec2::ZERO), Vec2(100, 80));
    // The same point as above, named differently: the calls ending in AR measure from the anchor,
    // this one from the bottom left corner, and (10, 10) is the middle of the 20 × 20 child.
    EXPECT_EQ(child->convertToWorldSpace(Vec2(10, 10)), Vec2(100, 80));
    // The way back needs the inverse of the whole chain, parent's rotation and scale included, so
    // small rounding errors are allowed for.
    Vec2 back = child->convertToNodeSpace(Vec2(100, 80));
    EXPECT_NEAR(back.x, 10, 1e-4f);
    EXPECT_NEAR(back.y, 10, 1e-4f);
    Vec2 backAR = child->convertToNodeSpaceAR(Vec2(100, 80));
    EXPECT_NEAR(backAR.x, 0, 1e-4f);
    EXPECT_NEAR(backAR.y, 0, 1e-4f);

    // Moving the parent moves the child's world position: nothing stale is cached.
    parent->setPosition(Vec2(0, 0));
    // The child still hangs 10 × 2 = 20 below its parent, which is now at the origin.
    EXPECT_EQ(child->convertToWorldSpaceAR(Vec2::ZERO), Vec2(0, -20));
}

TEST_F(NodeTransform, AnEdgeOnNodeConvertsWithoutBlowingUp)
{
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    // Seen edge-on, every x of the content falls on one line, so the transform has no inverse and
    // no single node point belongs to a parent point.
    node->setRotation3D(Vec3(0, 90, 0));
    Vec2 p = node->convertToNodeSpace(Vec2(30, 40));
    // The value itself is left open; the conversion just has to avoid infinities and NaN from a
    // division by zero.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    Rect box = node->getBoundingBox();
    // Exactly zero: a quarter turn about y leaves no trace of the 100 wide content, while the
    // height is untouched.
    EXPECT_EQ(box.size.width, 0.0f);
    EXPECT_EQ(box.size.height, 50.0f);
}

TEST_F(NodeTransform, VisitHandsDrawTheWorldTransformEvenAfterAVisitUnderAnotherParent)
{
    Node* root = Node::create();
    root->setPosition(Vec2(5, 5));
    Node* leaf = Node::create();
    leaf->setPosition(Vec2(1, 2));
    root->addChild(leaf);

    root->visit(nullptr, Mat4::IDENTITY, true);
    // The offsets of root and leaf added up: (5, 5) + (1, 2).
    EXPECT_EQ(leaf->getVisitTransform().transformPoint(Vec2::ZERO), Vec2(6, 7));
    // Drawn elsewhere (into a texture, say), then in place again with an unchanged flag.
    root->visit(nullptr, Mat4::translation(100, 0, 0), true);
    // False says that the parent's transform did not change, yet the visit before this one ran
    // under a shift of 100. A node that trusted the flag alone would keep that result and the leaf
    // would be at (106, 7).
    root->visit(nullptr, Mat4::IDENTITY, false);
    EXPECT_EQ(leaf->getVisitTransform().transformPoint(Vec2::ZERO), Vec2(6, 7));
}

// A 2D rebuild writes only the xy part of the matrices: after a 3D turn (of the node, or of the
// parent above it) and back, nothing of the 3D matrix may linger.
TEST_F(NodeTransform, TurningBackFromThreeDLeavesNoTraceInTheMatrices)
{
    auto build = [](Node* parent, Node* node) {
        node->setContentSize(Size(20, 10));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(Vec2(30, 40));
        node->setRotation(30);
        parent->setPosition(Vec2(5, 6));
        parent->addChild(node);
    };
    Node* parent = Node::create();
    Node* node = Node::create();
    build(parent, node);
    Node* freshParent = Node::create();
    Node* fresh = Node::create();
    build(freshParent, fresh);
    freshParent->visit(nullptr, Mat4::IDENTITY, true);

    node->setRotation3D(Vec3(40, 0, 30));
    parent->visit(nullptr, Mat4::IDENTITY, true);
    node->setRotation3D(Vec3(0, 0, 30));
    parent->visit(nullptr, Mat4::IDENTITY, true);
    EXPECT_EQ(node->getNodeToParentTransform(), fresh->getNodeToParentTransform());
    EXPECT_EQ(node->getVisitTransform(), fresh->getVisitTransform());

    parent->setRotation3D(Vec3(0, 50, 0));
    parent->visit(nullptr, Mat4::IDENTITY, true);
    parent->setRotation3D(Vec3(0, 0, 0));
    parent->visit(nullptr, Mat4::IDENTITY, true);
    EXPECT_EQ(node->getVisitTransform(), fresh->getVisitTransform());
    // Under a 3D parent matrix handed in from outside, then a plain one again.
    parent->visit(nullptr, Mat4::rotationX(30), true);
    parent->visit(nullptr, Mat4::IDENTITY, true);
    EXPECT_EQ(node->getVisitTransform(), fresh->getVisitTransform());
}

// A subclass that overrides nothing is visited through the virtual call; a plain node directly.
// Both must come out the same, bit for bit, in 2D and under a 3D turn.
class GeneralNode : public Node {
public:
    static GeneralNode* create() { return createAutoreleased<GeneralNode>(); }
};

TEST_F(NodeTransform, PlainNodesAndSubclassesVisitToTheSameMatrices)
{
    auto place = [](Node* node, int i) {
        node->setContentSize(Size(16, 12));
        node->setAnchorPoint(Vec2(0.5f, 0.25f));
        node->setPosition(Vec2(3.3f * static_cast<float>(i), -1.7f * static_cast<float>(i)));
        node->setRotation(static_cast<float>(i) * 37.1f);
        node->setScale(1.0f + 0.1f * static_cast<float>(i), 0.9f);
        return node;
    };
    Node* plainRoot = Node::create();
    Node* generalRoot = GeneralNode::create();
    std::vector<Node*> plain, general;            // the chain
    std::vector<Node*> plainAll, generalAll;      // with the leaves
    Node* plainParent = plainRoot;
    Node* generalParent = generalRoot;
    for (int i = 1; i <= 4; ++i) {
        // A chain with a sibling leaf at each level, behind and in front of the parent.
        plain.push_back(place(Node::create(), i));
        general.push_back(place(GeneralNode::create(), i));
        plainParent->addChild(plain.back(), i % 2 ? -1 : 1);
        generalParent->addChild(general.back(), i % 2 ? -1 : 1);
        plainAll.insert(plainAll.end(), {plain.back(), place(Node::create(), i + 10)});
        generalAll.insert(generalAll.end(), {general.back(), place(GeneralNode::create(), i + 10)});
        plainParent->addChild(plainAll.back());
        generalParent->addChild(generalAll.back());
        plainParent = plain.back();
        generalParent = general.back();
    }
    auto expectSame = [&](const char* when) {
        // Moved, and unmoved (the root's leaf then sits under the identity).
        for (const Mat4& parent : {Mat4::translation(7, 9, 0), Mat4::IDENTITY}) {
            plainRoot->visit(nullptr, parent, true);
            generalRoot->visit(nullptr, parent, true);
            for (std::size_t i = 0; i < plainAll.size(); ++i) {
                EXPECT_EQ(plainAll[i]->getVisitTransform(), generalAll[i]->getVisitTransform())
                    << when << ", node " << i << (parent == Mat4::IDENTITY ? ", unmoved" : ", moved");
            }
        }
    };
    expectSame("2D");
    plain[1]->setRotation3D(Vec3(20, 0, 37.1f * 2));
    general[1]->setRotation3D(Vec3(20, 0, 37.1f * 2));
    expectSame("a 3D turn in the middle");
    plain[1]->setRotation3D(Vec3(0, 0, 37.1f * 2));
    general[1]->setRotation3D(Vec3(0, 0, 37.1f * 2));
    expectSame("back to 2D");
}

}  // namespace
}  // namespace engine
