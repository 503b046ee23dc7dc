// The kit's layers frame by frame: the award overlay's timeline (sound, trophy, falling text,
// ribbon, removal) and the tip's two ways of showing, both blocking every touch until they remove
// themselves; the title logo's loops (the tool comes back, the tomato's turn adds up).
#include <gtest/gtest.h>

#include "../GameSceneTest.h"
#include "CongratulationLayer.h"
#include "HomeLogo.h"
#include "TipLayer.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// A 1136 × 640 screen: the design area is offset by 88 points, the visible width is 1136.
class KitWidgetsTest : public GameSceneTest {
protected:
    // The design area is 960 wide, so (1136 - 960) / 2 = 88 points are left on each side.
    KitWidgetsTest() : GameSceneTest(Size(1136.0f, 640.0f)) {}
    void SetUp() override
    {
        scene = Scene::create();
        driver.runScene(scene);
        below = EventListenerTouchOneByOne::create();
        // Stands for whatever lies under a layer. It counts the touches that get through and
        // returns false, so it never claims one.
        below->onTouchBegan = [this](Touch*, Event*) {
            ++reachedBelow;
            return false;
        };
        driver.director()->getEventDispatcher()->addEventListenerWithFixedPriority(below.get(), 1);
    }
    // The callback captures the fixture, so the listener must not stay with the dispatcher after
    // the test.
    void TearDown() override { driver.director()->getEventDispatcher()->removeEventListener(below.get()); }

    Scene* scene = nullptr;
    RefPtr<EventListenerTouchOneByOne> below;
    int reachedBelow = 0;
};

TEST_F(KitWidgetsTest, TheAwardPlaysItsStepsInTurnAndBlocksTouchesUntilItLeaves)
{
    // The award removes itself from the scene. This reference keeps it alive so that its parent
    // can still be read afterwards.
    RefPtr<CongratulationLayer> award = CongratulationLayer::create();
    scene->addChild(award.get());
    // 568, the middle of a screen 1136 wide.
    const float designX = 88.0f + 480.0f;
    EXPECT_EQ(award->getTrophy()->getOpacity(), 0);
    // The text waits 450 points above the top edge, at 1090. Falling by the visible height of 640
    // brings it to 450.
    EXPECT_FLOAT_EQ(award->getText()->getPositionY(), 640.0f + 450.0f);
    EXPECT_FLOAT_EQ(award->getText()->getPositionX(), designX);

    // Half of the bar's 0.1 s: it is still growing, and the sound must wait until it is at full
    // width.
    driver.advance(0.05f);
    EXPECT_LT(award->getBar()->getScaleX(), 1.0f);
    EXPECT_EQ(audio->count("playEffect"), 0u);
    driver.advance(0.05f);
    EXPECT_FLOAT_EQ(award->getBar()->getScaleX(), 1.0f);
    ASSERT_EQ(audio->callsTo("playEffect").size(), 1u);
    EXPECT_EQ(audio->callsTo("playEffect")[0].name, "sound/congratulations.mp3");

    driver.advance(0.6f);
    EXPECT_EQ(award->getTrophy()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(award->getTrophy()->getScale(), 1.0f);
    // At 0.7 s the award is in full view. The same tap is repeated after it has gone, which shows
    // that the layer stopped it and not the place tapped.
    driver.tap(Vec2(100.0f, 100.0f));
    EXPECT_EQ(reachedBelow, 0);

    // The text has fallen by the visible height and the ribbon flips over its particles.
    driver.advance(2.0f);
    EXPECT_NEAR(award->getText()->getPositionY(), 450.0f, 0.01f);
    EXPECT_EQ(award->getChildrenCount(), 7u);
    ASSERT_NE(award->getParent(), nullptr);

    // 5.7 s have passed in all, and the award must have left by itself.
    driver.advance(3.0f);
    EXPECT_EQ(award->getParent(), nullptr);
    driver.tap(Vec2(100.0f, 100.0f));
    EXPECT_EQ(reachedBelow, 1);
}

TEST_F(KitWidgetsTest, ASlidingTipComesInFromTheLeftAndLeavesASecondAfterItStops)
{
    RefPtr<TipLayer> tip = TipLayer::create();
    scene->addChild(tip.get());
    // Even before a tip is shown the frame waits one visible width to the left: 568 - 1136 = -568.
    EXPECT_FLOAT_EQ(tip->getFrame()->getPositionX(), 88.0f + 480.0f - 1136.0f);
    tip->showTip("Well done!", true);
    EXPECT_EQ(tip->getLabel()->getString(), "Well done!");
    EXPECT_EQ(tip->getLabel()->getColor(), Color3B(230, 56, 154));
    // The frame's resting place is x 88 + 110 = 198. A sliding tip starts one screen width left of
    // it, at -938.
    EXPECT_FLOAT_EQ(tip->getFrame()->getPositionX(), 88.0f + 110.0f - 1136.0f);
    EXPECT_FLOAT_EQ(tip->getFrame()->getPositionY(), 320.0f);

    // The slide does not begin at once: after half a second the frame has not moved.
    driver.advance(0.5f);
    EXPECT_NEAR(tip->getFrame()->getPositionX(), 88.0f + 110.0f - 1136.0f, 0.01f);
    driver.advance(3.0f);
    EXPECT_NEAR(tip->getFrame()->getPositionX(), 88.0f + 110.0f, 0.01f);
    driver.tap(Vec2(500.0f, 300.0f));
    EXPECT_EQ(reachedBelow, 0);
    // The removal is caught between two times: at 4.4 s the tip is still there, at 4.6 s it is
    // gone.
    driver.advance(0.9f);
    ASSERT_NE(tip->getParent(), nullptr);
    driver.advance(0.2f);
    EXPECT_EQ(tip->getParent(), nullptr);
}

TEST_F(KitWidgetsTest, AStandingTipStaysThreeAndAHalfSeconds)
{
    RefPtr<TipLayer> tip = TipLayer::create();
    scene->addChild(tip.get());
    tip->showTip("Again?", false);
    // Without the slide the frame is at its resting place at once, before a frame has run.
    EXPECT_FLOAT_EQ(tip->getFrame()->getPositionX(), 88.0f + 110.0f);
    // 3.4 s and 3.6 s enclose the 3.5 s that the tip stands.
    driver.advance(3.4f);
    ASSERT_NE(tip->getParent(), nullptr);
    driver.tap(Vec2(10.0f, 10.0f));
    EXPECT_EQ(reachedBelow, 0);
    driver.advance(0.2f);
    EXPECT_EQ(tip->getParent(), nullptr);
}

TEST_F(KitWidgetsTest, TheLogosLoopsComeBackExceptTheTomatosTurn)
{
    HomeLogo* logo = HomeLogo::create();
    logo->setPosition(480.0f, 400.0f);
    scene->addChild(logo);
    logo->showAnimation();
    // Read before a frame has run, so these are the places the loops start from and must come back
    // to.
    const Vec2 toolAt = logo->getTool()->getPosition();
    const Vec2 tomatoAt = logo->getTomato()->getPosition();

    driver.advance(0.5f);
    EXPECT_NEAR(logo->getTool()->getPositionX(), toolAt.x - 20.0f, 0.01f);
    EXPECT_GT(logo->getTomato()->getPositionY(), tomatoAt.y + 60.0f);
    // The star is lit from 0.3 s to 1.3 s.
    EXPECT_EQ(logo->getStar()->getOpacity(), 255);

    // At 1.2 s the tool and the tomato are back in place, but the tomato keeps its turn of -50
    // degrees. The star has 0.1 s left to shine, and at 1.4 s it is out.
    driver.advance(0.7f);
    EXPECT_NEAR(logo->getTool()->getPositionX(), toolAt.x, 0.01f);
    EXPECT_NEAR(logo->getTomato()->getPositionY(), tomatoAt.y, 0.01f);
    EXPECT_NEAR(logo->getTomato()->getRotation(), -50.0f, 0.01f);
    for (int leaf = 1; leaf <= 3; ++leaf) EXPECT_NEAR(logo->getLeaf(leaf)->getRotation(), 0.0f, 0.01f) << leaf;
    EXPECT_EQ(logo->getStar()->getOpacity(), 255);
    driver.advance(0.2f);
    EXPECT_EQ(logo->getStar()->getOpacity(), 0);

    // One loop of the tomato lasts 5 s; the second jump turns it on.
    driver.advance(4.8f);
    // 0.5 + 0.7 + 0.2 + 4.8 = 6.2 s, which is 1.2 s into the second loop. That is the moment
    // measured in the first one, so the turn has exactly doubled.
    EXPECT_NEAR(logo->getTomato()->getRotation(), -100.0f, 0.01f);
}

}  // namespace
