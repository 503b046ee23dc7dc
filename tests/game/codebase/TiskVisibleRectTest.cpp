// The screen layout on three screens (exact 3:2, wider, taller): the fit, node placement against
// the edges with each operation's flag precedence, the adapted design coordinates (fractions kept:
// the tolerance is far below a rounded 88 or 89), and a zero frame refused.
#include "TiskVisibleRect.h"

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Node.h"
#include "engine/testing/FrameDriver.h"

using namespace engine;

namespace {

// Expected values are written to four decimals, 88.8889 for 88.888..., so an exact comparison
// would fail.
constexpr float kTolerance = 1e-3f;

// The values index kFrames and kScreenNames, so the three must keep the same order.
enum Screen { EXACT, WIDE, TALL };
const Size kFrames[] = {{960, 640}, {1920, 1080}, {1024, 768}};
const char* const kScreenNames[] = {"960 x 640", "1920 x 1080", "1024 x 768"};

void expectPoint(const Vec2& actual, float x, float y)
{
    EXPECT_NEAR(actual.x, x, kTolerance);
    EXPECT_NEAR(actual.y, y, kTolerance);
}

// The scale is design points per pixel, the larger of 960 / width and 640 / height, so the whole
// design area fits. For 1920 x 1080 these are 0.5 and 0.5926 (1 / 1.6875): the screen becomes
// 1137.78 x 640 points, and half the spare width, 88.89, is the offset. For 1024 x 768 the width
// decides: 0.9375 gives 960 x 720 and an offset of 40 below.
TEST(TiskVisibleRect, FitsTheDesignAreaUniformlyAndCentresIt)
{
    struct Case {
        Screen screen;
        float realScale;
        Size real;
        Vec2 offset;
    };
    const Case table[] = {
        {EXACT, 1.0f, {960, 640}, {0, 0}},
        {WIDE, 1 / 1.6875f, {1137.7778f, 640}, {88.8889f, 0}},
        {TALL, 0.9375f, {960, 720}, {0, 40}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(kScreenNames[c.screen]);
        FrameDriver driver(kFrames[c.screen]);
        TiskVisibleRect::setupVisibleRect(960, 640);
        // Tighter than the tolerance for points, because an error in the scale is multiplied by
        // the frame's size, up to 1920.
        EXPECT_NEAR(TiskVisibleRect::getRealDesignScale(), c.realScale, 1e-5f);
        EXPECT_NEAR(TiskVisibleRect::getRealDesignSize().width, c.real.width, kTolerance);
        EXPECT_NEAR(TiskVisibleRect::getRealDesignSize().height, c.real.height, kTolerance);
        expectPoint(TiskVisibleRect::getDesignOffset(), c.offset.x, c.offset.y);
        EXPECT_EQ(TiskVisibleRect::getDesignSize(), Size(960, 640));
        EXPECT_EQ(TiskVisibleRect::getFrameSize(), Size(0, 0));
        // This centre is in design coordinates and stays the same on each screen. The scene's
        // centre, checked below, includes the offset: on the tall screen 320 + 40 = 360, half of
        // 720.
        expectPoint(TiskVisibleRect::getDesignCenter(), 480, 320);

        // The engine now shows exactly the real design size, from the origin, without cropping.
        Size visible = driver.director()->getVisibleSize();
        EXPECT_NEAR(visible.width, c.real.width, kTolerance);
        EXPECT_NEAR(visible.height, c.real.height, kTolerance);
        expectPoint(driver.director()->getVisibleOrigin(), 0, 0);
        expectPoint(TiskVisibleRect::getCenterOfScene(), c.real.width / 2, c.real.height / 2);
    }
}

// One row for three tables: bx and by are flag sets that may combine several borders, and expected
// is the result of whichever operation the test calls.
struct PlaceCase {
    Screen screen;
    int bx, by;
    Vec2 expected;
};

TEST(TiskVisibleRect, SetPositionPutsTheNodesEdgeAgainstTheScreenEdge)
{
    // Content 100 × 50, anchor (0.2, 0.6): 20 left and 80 right of the anchor, 30 below and 20 above.
    const PlaceCase table[] = {
        {EXACT, BORDER_NONE, BORDER_NONE, {20, 20}},
        {EXACT, BORDER_RIGHT, BORDER_TOP, {860, 600}},
        {TALL, BORDER_NONE, BORDER_NONE, {20, 60}},
        {TALL, BORDER_LEFT, BORDER_TOP, {40, 680}},
        {TALL, BORDER_RIGHT, BORDER_BOTTOM, {860, 50}},
        {TALL, BORDER_LEFT, BORDER_BOTTOM, {40, 50}},
        {WIDE, BORDER_NONE, BORDER_NONE, {108.8889f, 20}},
        {WIDE, BORDER_RIGHT, BORDER_TOP, {1037.7778f, 600}},
        // Precedence: x none, left, right; y none, bottom, top.
        {TALL, BORDER_LEFT | BORDER_RIGHT, BORDER_TOP | BORDER_BOTTOM, {40, 50}},
        {TALL, BORDER_NONE | BORDER_RIGHT, BORDER_NONE | BORDER_TOP, {20, 60}},
        // No tested bit: unchanged.
        {WIDE, 0, 0, {20, 20}},
    };
    for (const PlaceCase& c : table) {
        SCOPED_TRACE(std::string(kScreenNames[c.screen]) + " flags " + std::to_string(c.bx) + ", " +
                     std::to_string(c.by));
        FrameDriver driver(kFrames[c.screen]);
        // The layout is worked out from the current view, so it has to be set up again after each
        // new driver.
        TiskVisibleRect::setupVisibleRect(960, 640);
        RefPtr<Node> node(Node::create());
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(Vec2(0.2f, 0.6f));
        TiskVisibleRect::setPosition(node.get(), Vec2(20, 20), c.bx, c.by);
        expectPoint(node->getPosition(), c.expected.x, c.expected.y);
    }

    // A centred node 20 points in from the left and the top edge of a 4:3 screen.
    FrameDriver driver(kFrames[TALL]);
    TiskVisibleRect::setupVisibleRect(960, 640);
    RefPtr<Node> node(Node::create());
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The overload with separate coordinates. Half the node's size counts on each axis: 20 + 50 =
    // 70 from the left, and 720 - 20 - 25 = 675 from the bottom.
    TiskVisibleRect::setPosition(node.get(), 20, 20, BORDER_LEFT, BORDER_TOP);
    expectPoint(node->getPosition(), 70, 675);
}

// No node is involved, so only the gap counts: on the tall screen right gives 960 - 20 = 940 and
// top gives 720 - 20 = 700. With both borders of an axis set, right and top win here, whereas
// setPosition prefers left and bottom.
TEST(TiskVisibleRect, GetPositionMeasuresFromTheFarEdges)
{
    const PlaceCase table[] = {
        {TALL, BORDER_NONE, BORDER_NONE, {20, 60}},
        {TALL, BORDER_RIGHT, BORDER_TOP, {940, 700}},
        {TALL, BORDER_LEFT, BORDER_BOTTOM, {20, 20}},
        {WIDE, BORDER_NONE, BORDER_NONE, {108.8889f, 20}},
        {WIDE, BORDER_LEFT | BORDER_RIGHT, BORDER_TOP | BORDER_BOTTOM, {1117.7778f, 620}},
        {WIDE, 0, 0, {20, 20}},
    };
    for (const PlaceCase& c : table) {
        SCOPED_TRACE(std::string(kScreenNames[c.screen]) + " flags " + std::to_string(c.bx) + ", " +
                     std::to_string(c.by));
        FrameDriver driver(kFrames[c.screen]);
        TiskVisibleRect::setupVisibleRect(960, 640);
        expectPoint(TiskVisibleRect::getPosition(20, 20, c.bx, c.by), c.expected.x, c.expected.y);
    }
}

// The point is a place in the 960 x 640 design. Its x of 100 lies 860 from the right edge, and on
// the wide screen 1137.78 - 860 = 277.78 keeps that distance, which amounts to adding the offset
// twice. Left and bottom add nothing, and BORDER_NONE adds the offset once.
TEST(TiskVisibleRect, AdaptedPointsKeepTheirDistanceToTheNamedEdge)
{
    const PlaceCase table[] = {
        {EXACT, BORDER_RIGHT, BORDER_TOP, {100, 100}},
        {WIDE, BORDER_RIGHT, BORDER_TOP, {277.7778f, 100}},
        {WIDE, BORDER_LEFT, BORDER_TOP, {100, 100}},
        {WIDE, BORDER_NONE, BORDER_NONE, {188.8889f, 100}},
        {TALL, BORDER_NONE, BORDER_TOP, {100, 180}},
        {TALL, BORDER_NONE, BORDER_BOTTOM, {100, 100}},
        // Precedence: left before right, top before bottom (the reverse of setPosition on y).
        {TALL, BORDER_LEFT | BORDER_RIGHT, BORDER_TOP | BORDER_BOTTOM, {100, 180}},
        {WIDE, BORDER_LEFT | BORDER_RIGHT, 0, {100, 100}},
        // No flag still adds the offset.
        {TALL, 0, 0, {100, 140}},
        {WIDE, 0, 0, {188.8889f, 100}},
    };
    for (const PlaceCase& c : table) {
        SCOPED_TRACE(std::string(kScreenNames[c.screen]) + " flags " + std::to_string(c.bx) + ", " +
                     std::to_string(c.by));
        FrameDriver driver(kFrames[c.screen]);
        TiskVisibleRect::setupVisibleRect(960, 640);
        expectPoint(TiskVisibleRect::getPositionAdapted(Vec2(100, 100), c.bx, c.by), c.expected.x, c.expected.y);

        // The node's anchor itself goes there, whatever its size.
        RefPtr<Node> node(Node::create());
        node->setContentSize(Size(100, 50));
        // An off-centre anchor on purpose: if the node's size counted, as it does in setPosition,
        // the results would shift away from the expected point.
        node->setAnchorPoint(Vec2(0.2f, 0.6f));
        TiskVisibleRect::setPositionAdapted(node.get(), 100, 100, c.bx, c.by);
        expectPoint(node->getPosition(), c.expected.x, c.expected.y);

        // Only the origin is adapted; the size passes through unscaled.
        Rect rect = TiskVisibleRect::getRectAdapted(100, 100, 30, 40, c.bx, c.by);
        expectPoint(rect.origin, c.expected.x, c.expected.y);
        EXPECT_EQ(rect.size, Size(30, 40));
    }
}

// The result is not an ordinary rectangle: the origin holds the smallest x and y the node's
// position may take, and the size holds the largest, not the distance between them. With 20 left
// and 80 right of the anchor x runs from 20 to 960 - 80 = 880; with 30 below and 20 above y runs
// from 30 to 720 - 20 = 700.
TEST(TiskVisibleRect, MoveRectHoldsTheNodesExtremePositions)
{
    FrameDriver driver(kFrames[TALL]);
    TiskVisibleRect::setupVisibleRect(960, 640);
    RefPtr<Node> node(Node::create());
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.2f, 0.6f));
    Rect range = TiskVisibleRect::getMoveRect(node.get());
    expectPoint(range.origin, 20, 30);
    EXPECT_NEAR(range.size.width, 880, kTolerance);
    EXPECT_NEAR(range.size.height, 700, kTolerance);
}

TEST(TiskVisibleRect, AZeroFrameIsRefusedAndChangesNothing)
{
    {
        // Sets a known layout, which is kept in the class and outlives this driver. The refused
        // calls below must leave its offset of 40 and scale of 0.9375 in place.
        FrameDriver driver(kFrames[TALL]);
        TiskVisibleRect::setupVisibleRect(960, 640);
    }
    // One zero side is enough for a refusal, even when the other is usable.
    for (Size frame : {Size(0, 0), Size(1024, 0)}) {
        SCOPED_TRACE(std::to_string(frame.width) + " x " + std::to_string(frame.height));
        FrameDriver driver(frame);
        // Cleared after the driver is made, so the line found below comes from this call of
        // setupVisibleRect.
        driver.log().clear();
        TiskVisibleRect::setupVisibleRect(960, 640);
        EXPECT_TRUE(driver.log().contains("layout: cannot fit 960 x 640")) << "one clear line";
        expectPoint(TiskVisibleRect::getDesignOffset(), 0, 40);
        EXPECT_NEAR(TiskVisibleRect::getRealDesignScale(), 0.9375f, 1e-5f);
    }
    FrameDriver driver(kFrames[TALL]);
    driver.log().clear();
    // The design size is checked too: the frame is good here, but a design width of 0 cannot be
    // fitted.
    TiskVisibleRect::setupVisibleRect(0, 640);
    EXPECT_TRUE(driver.log().contains("layout: cannot fit 0 x 640"));
}

}  // namespace
