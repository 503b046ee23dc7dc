// DragNode: which touches it claims, how it follows the finger inside its limit rectangle, the
// drag-or-click decision of each touch, the glide back, and one report per touch after the node
// has left and re-entered the stage.
#include "DragNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/io/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneTest.h"

using namespace engine;

namespace {

// A 100 × 60 picture.
Texture2D* pictureTexture()
{
    // Four bytes for each pixel, 100 × 60 × 4 = 24,000 in all.
    std::vector<std::uint8_t> pixels(100 * 60 * 4, 255);
    Image* image = Image::create();
    image->initWithRawData(pixels.data(), pixels.size(), 100, 60);
    return Texture2D::createWithImage(image);
}

// One DragNode stands on a running scene, and its four callbacks write to two lists side by side:
// events[k] happened at points[k]. Several tests empty events but not points, so the indices match
// only as long as neither list has been cleared alone.
class DragNodeTest : public SceneTest {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        node = DragNode::create(pictureTexture());
        ASSERT_NE(node, nullptr);
        node->setPosition(200.0f, 200.0f);  // the picture covers (150..250, 170..230)
        // Builds one callback for each name. Every report also checks that the sender is the
        // fixture's node.
        auto record = [this](const char* what) {
            return [this, what](DragNode* from, Vec2 point) {
                EXPECT_EQ(from, node);
                events.push_back(what);
                points.push_back(point);
            };
        };
        node->touchBeginCallback = record("began");
        node->touchMovedCallback = record("moved");
        node->touchEndedCallback = record("ended");
        node->clickedCallback = record("clicked");
        scene->addChild(node);
        driver.runScene(scene);
    }

    Scene* scene = nullptr;
    // A plain pointer that holds no reference: the scene keeps the node alive, so a test that
    // takes it off the scene must retain it first.
    DragNode* node = nullptr;
    std::vector<std::string> events;
    std::vector<Vec2> points;
};

using Events = std::vector<std::string>;

TEST_F(DragNodeTest, TouchesDecideBetweenDragAndClick)
{
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        bool movable;
        Rect limit;
        Events events;
        Vec2 endPosition;
    };
    // The decision looks at single steps, axis by axis, not at the whole way. A step of 6 points
    // makes a drag. Steps of 5 remain a click even though they add up to (15, 10), and the
    // diagonal ones of (5, 5) are about 7.07 long. The node moves in both cases; only the last
    // event differs. In the limit case the first step would put y at 80, below 90, and is refused;
    // the second, from 80 to 60, moves the node by -20 to 180.
    const Case cases[] = {
        {"tap", {{200, 200}}, true, Rect::ZERO, {"began", "clicked"}, {200, 200}},
        {"one step of 6 points", {{200, 200}, {206, 200}}, true, Rect::ZERO, {"began", "moved", "ended"}, {206, 200}},
        {"a step of 6 points down",
         {{200, 200}, {200, 194}},
         true,
         Rect::ZERO,
         {"began", "moved", "ended"},
         {200, 194}},
        {"slow steps of 5 points",
         {{200, 200}, {205, 200}, {210, 205}, {215, 210}},
         true,
         Rect::ZERO,
         {"began", "moved", "moved", "moved", "clicked"},
         {215, 210}},
        {"not movable", {{200, 200}, {240, 200}}, false, Rect::ZERO, {"began", "clicked"}, {200, 200}},
        // The node follows the finger's steps, not its place: the refused step is lost.
        {"a step out of the limit is refused, the next one applies",
         {{200, 200}, {200, 80}, {200, 60}},
         true,
         Rect(0, 90, 960, 640),
         {"began", "moved", "ended"},
         {200, 180}},
        {"edge of the picture", {{250, 230}}, true, Rect::ZERO, {"began", "clicked"}, {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // One node serves all the cases, so its position, movability and limit are set anew before
        // each drag. The rows with Rect::ZERO show that such a limit does not hold the node back.
        node->setPosition(200.0f, 200.0f);
        node->setMovable(c.movable);
        node->setLimitRect(c.limit);
        driver.drag(c.path);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(node->getPosition(), c.endPosition);
    }
}

TEST_F(DragNodeTest, ATouchOffThePictureGoesToTheNodesBelow)
{
    auto* below = EventListenerTouchOneByOne::create();
    int belowTouches = 0;
    // Counts the touch and claims it at once.
    below->onTouchBegan = [&](Touch*, Event*) { return ++belowTouches > 0; };
    driver.director()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);

    // The picture ends at x = 250, so this touch is 10 points off it and must be left for the
    // listener behind.
    driver.tap({260, 200});
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(driver.log().contains("dont contain"));
    EXPECT_EQ(belowTouches, 1);

    driver.tap({200, 200});  // swallowed by the node
    EXPECT_EQ(belowTouches, 1);

    // A node with touch switched off neither reports nor swallows: the drag that starts on its
    // picture goes to the listener, which counts it once, for its beginning.
    node->setTouchEnabled(false);
    events.clear();
    driver.drag({{200, 200}, {230, 200}});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(node->getPosition(), Vec2(200, 200));
    EXPECT_EQ(belowTouches, 2);
}

TEST_F(DragNodeTest, ACancelledTouchIsReportedLikeARelease)
{
    driver.touchDown({200, 200});
    // A step of 20 points makes this touch a drag, so the cancel arrives as "ended". The touch
    // below has no step and arrives as "clicked".
    driver.touchMove({220, 200});
    driver.touchCancel();
    EXPECT_EQ(events, (Events{"began", "moved", "ended"}));

    events.clear();
    // The first touch carried the node 20 points to the right, so its centre is now at (220, 200).
    driver.touchDown({220, 200});
    driver.touchCancel();
    EXPECT_EQ(events, (Events{"began", "clicked"}));
}

TEST_F(DragNodeTest, CallbacksGetTheActionPointInWorldSpace)
{
    Node* holder = Node::create();
    holder->setPosition(100.0f, 50.0f);
    // Leaving the scene drops the scene's reference. This extra one keeps the node alive until the
    // holder has taken it over, and is given back after that.
    node->retain();
    node->removeFromParentAndCleanup(false);
    holder->addChild(node);
    node->release();
    scene->addChild(holder);
    node->setPosition(100.0f, 150.0f);  // world (200, 200) as before

    driver.tap({200, 200});
    // One tap makes two reports, "began" and "clicked", and each carries a point.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], Vec2(200, 200)) << "the anchor of the picture, its centre";
    // The action point is given in the node's own coordinates, from its bottom-left corner. That
    // corner is at (150, 170) in the world, so (100, 60) becomes (250, 230).
    node->setActionPoint({100, 60});  // the top-right corner
    EXPECT_EQ(node->getWorldSpaceActionPoint(), Vec2(250, 230));
}

TEST_F(DragNodeTest, ANodeThatReentersTheStageReportsEachTouchOnce)
{
    // Removal without clean-up and with it are both tried, because either could leave the touch
    // listener doubled or missing. Doubled would report "began" twice; missing would report
    // nothing.
    for (bool cleanup : {false, true}) {
        SCOPED_TRACE(cleanup ? "removed with clean-up" : "removed without clean-up");
        node->retain();
        node->removeFromParentAndCleanup(cleanup);
        scene->addChild(node);
        node->release();
        events.clear();
        driver.tap({200, 200});
        EXPECT_EQ(events, (Events{"began", "clicked"}));
    }
}

TEST_F(DragNodeTest, BackGlidesToTheStartThenTakesTheZOrder)
{
    // The present position, (200, 200), becomes the place to which back() returns.
    node->setOrgPositionDefault();
    node->setPosition(400.0f, 300.0f);
    int done = 0;
    node->back(-1, [&] { ++done; });
    // Half-way through, the callback must not have run and the node must not have arrived.
    driver.advance(0.25f);
    EXPECT_EQ(done, 0);
    EXPECT_NE(node->getPosition(), Vec2(200, 200));
    driver.advance(0.25f);
    // One more step after 0.5 seconds lets the glide finish, and the z-order and the callback with
    // it.
    driver.step();
    EXPECT_EQ(node->getPosition(), Vec2(200, 200));
    EXPECT_EQ(node->getLocalZOrder(), -1);
    EXPECT_EQ(done, 1);

    // The node is already at its start and there is no callback, yet the z-order must still be
    // applied.
    node->back(5, nullptr);
    driver.advance(0.6f);
    EXPECT_EQ(node->getLocalZOrder(), 5);
}

TEST_F(DragNodeTest, ANewSpriteBringsItsSizeAndKeepsTheActionPoint)
{
    Vec2 actionPoint = node->getActionPoint();
    EXPECT_EQ(actionPoint, Vec2(50, 30));
    EXPECT_EQ(node->getContentSize(), Size(100, 60));
    Sprite* small = Sprite::createWithTexture(pictureTexture(), Rect(0, 0, 40, 20));
    node->setDragSprite(small);
    EXPECT_EQ(node->getDragSprite(), small);
    // One child means that the new sprite took the old one's place and was not added beside it.
    EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_EQ(node->getContentSize(), Size(40, 20));
    // The action point stays at (50, 30), which was the centre of the 100 × 60 picture and now
    // lies outside the 40 × 20 one.
    EXPECT_EQ(node->getActionPoint(), actionPoint);

    // The cast gives the null the type of a texture pointer. Without a texture no node is made,
    // and the caller gets null.
    EXPECT_EQ(DragNode::create(static_cast<Texture2D*>(nullptr)), nullptr);
}

}  // namespace
