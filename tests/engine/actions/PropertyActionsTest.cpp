// The property actions end where they say: rotations (2D, 3D, the short way round), scales (by
// factor, mirrored), jumps, fades and tints.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneTest.h"

namespace engine {
namespace {

// Runs actions on a single node and compares its properties with exact end values once the steps
// add up to the action's duration. The fixture gives each test a fresh node on an empty scene.
// Within a test the node is reused, so an action starts from the values the previous one left, and
// the advances between two actions must let the first finish.
class PropertyActions : public SceneTest {
protected:
    void SetUp() override
    {
        Scene* scene = runEmptyScene();
        node = Node::create();
        scene->addChild(node);
    }

    // Not owning: the scene's child list keeps the node alive when a frame drains the autorelease
    // pool.
    Node* node = nullptr;
};

TEST_F(PropertyActions, RotationsEndOnTheirAngles)
{
    struct Case {
        const char* name;
        Vec3 start;
        // A factory, so each action is created just before it runs; one made with the table could
        // be freed when an earlier case's frames drain the pool.
        std::function<Action*()> make;
        Vec3 end;
    };
    // The short way from 350 to 10 is +20 rather than -340, and the result is not wrapped, hence
    // 370.
    const Case cases[] = {
        {"to, 2D", {0, 0, 0}, [] { return RotateTo::create(0.5f, 10); }, {0, 0, 10}},
        {"to takes the short way", {0, 0, 350}, [] { return RotateTo::create(0.5f, 10); }, {0, 0, 370}},
        {"to leaves x and y alone in 2D", {30, 0, 0}, [] { return RotateTo::create(0.5f, -10); }, {30, 0, -10}},
        {"to, 3D", {0, 0, 0}, [] { return RotateTo::create(0.5f, Vec3(0, 90, 0)); }, {0, 90, 0}},
        {"by adds", {0, 0, 45}, [] { return RotateBy::create(0.5f, 180); }, {0, 0, 225}},
        {"by, 3D", {0, 0, 0}, [] { return RotateBy::create(0.5f, Vec3(0, -40, 10)); }, {0, -40, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setRotation3D(c.start);
        node->runAction(c.make());
        driver.advance(0.5f);
        EXPECT_FLOAT_EQ(node->getRotation3D().x, c.end.x);
        EXPECT_FLOAT_EQ(node->getRotation3D().y, c.end.y);
        EXPECT_FLOAT_EQ(node->getRotation3D().z, c.end.z);
    }
}

TEST_F(PropertyActions, ScalesAndMirrorsEndOnTheirValues)
{
    node->setScale(2.0f);
    // By multiplies the current scale: 2 * 1.5 = 3 and 2 * -1 = -2, the sign mirroring y.
    node->runAction(ScaleBy::create(0.5f, 1.5f, -1.0f));
    driver.advance(0.5f);
    EXPECT_EQ(node->getScaleX(), 3.0f);
    EXPECT_EQ(node->getScaleY(), -2.0f);
    node->runAction(ScaleTo::create(0.3f, 0.8f, 1.0f));
    driver.advance(0.3f);
    EXPECT_EQ(node->getScaleX(), 0.8f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
}

TEST_F(PropertyActions, AJumpRisesToItsHeightAndLandsBack)
{
    node->setPosition(Vec2(480, 300));
    node->runAction(JumpBy::create(1.0f, Vec2::ZERO, 150, 1));
    driver.advance(0.5f);
    // Halfway through a single jump is its peak: 300 + 150 = 450.
    EXPECT_NEAR(node->getPositionY(), 450, 0.5f);
    driver.advance(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(480, 300));

    node->runAction(JumpTo::create(0.6f, Vec2(0, 0), 50, 3));
    driver.advance(0.6f);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(PropertyActions, FadesAndTintsReachTheirValues)
{
    node->setOpacity(0);
    node->runAction(FadeIn::create(0.5f));
    driver.advance(0.25f);
    EXPECT_NEAR(node->getOpacity(), 128, 5);
    driver.advance(0.25f);
    EXPECT_EQ(node->getOpacity(), 255);
    node->runAction(Sequence::create({FadeTo::create(0.2f, 180), FadeOut::create(0.2f)}));
    driver.advance(0.2f);
    EXPECT_EQ(node->getOpacity(), 180);
    driver.advance(0.2f);
    EXPECT_EQ(node->getOpacity(), 0);
    // An overshooting curve is kept within range.
    node->runAction(EaseBackOut::create(FadeTo::create(0.5f, 255)));
    // Thirty frames of 1/60 s cover the whole 0.5 s fade, so it is over before the tint starts.
    for (int i = 0; i < 30; ++i) {
        driver.step();
        EXPECT_LE(node->getOpacity(), 255);
    }
    node->runAction(TintTo::create(0.5f, 166, 166, 166));
    driver.advance(0.5f);
    EXPECT_EQ(node->getColor(), Color3B(166, 166, 166));
    node->runAction(TintBy::create(0.5f, -66, 100, 0));
    driver.advance(0.5f);
    // Red is 166 - 66 = 100; green would be 266 and stops at 255.
    EXPECT_EQ(node->getColor(), Color3B(100, 255, 166));
}

}  // namespace
}  // namespace engine
