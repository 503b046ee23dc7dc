// Drink glasses driven frame by frame: holding a finger on a drinkable glass sinks it by two points
// a frame with the drinking sound, the liquid never looks smaller than a fifth, sliding off or
// leaving the stage stops it, an undrinkable glass declines every touch, and clones start full.
#include "DrinkUtil.h"

#include <gtest/gtest.h>

#include "../GameSceneTest.h"
#include "AudioHelp.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// The name under which the recorded playEffect calls are matched, so other effects do not count as
// drinking.
const char* const kDrinkSound = "sound/basic/drink.mp3";
// The glass is centred here: touches at half its width and height from this point still land on
// it.
const Vec2 kGlassAt(300.0f, 300.0f);

// Each test gets one glass on a running scene. The glass is left undrinkable, so a test that wants
// to drink must call setDrinkable(true) first; frames pass only through driver.step.
class DrinkUtilTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        driver.runScene(scene);
        glass = DrinkUtil::create();
        glass->initWithIndex(0, 3);
        glass->setPosition(kGlassAt);
        scene->addChild(glass);
    }
    // AudioHelp is reached through a shared instance, so a drinking sound left running by a failed
    // test could otherwise carry over into the next one.
    void TearDown() override { AudioHelp::getInstance()->stopDrinkEffect(); }

    // Drink sounds started and not stopped.
    std::size_t drinkSoundsOn() const
    {
        std::size_t on = 0;
        for (const auto& call : audio->callsTo("playEffect")) {
            // The comparison adds one when a recorded start has the drinking sound's name and its
            // id is still active. Two starts with the first one stopped therefore give 1, not 2.
            for (unsigned int id : audio->activeEffects()) on += call.name == kDrinkSound && call.id == id;
        }
        return on;
    }
    // The unscaled height of the liquid. Drinking changes the sprite's scale and not its content
    // size, so this remains the full level against which the falling water height can be compared.
    float liquidHeight() const { return glass->getLiquid()->getContentSize().height; }

    Scene* scene = nullptr;
    DrinkUtil* glass = nullptr;
};

TEST_F(DrinkUtilTest, ANewGlassIsFullWithItsPicturesInDrawOrder)
{
    EXPECT_FLOAT_EQ(glass->getWaterPercent(), 100.0f);
    EXPECT_FLOAT_EQ(glass->getWaterHeight(), liquidHeight());
    EXPECT_FALSE(glass->isDrinkable());
    // Back glass, then the clipped liquid, then the front glass over both.
    const auto& children = glass->getChildren();
    // Stops the test here if the count differs, because the lines below index the children
    // directly.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[1], glass->getLiquidClip());
    EXPECT_EQ(children[2]->getLocalZOrder(), 10);
    EXPECT_EQ(glass->getContentSize(), children[2]->getContentSize());
    Sprite* liquid = glass->getLiquid();
    EXPECT_EQ(liquid->getAnchorPoint(), Vec2(0.5f, 0.0f));
    // With its anchor at the bottom edge and that edge half a height below the centre, the liquid
    // keeps its floor when scaleY shrinks, and only the surface sinks. A 160-point liquid stands
    // at -80 and reaches up to 80 when full.
    EXPECT_FLOAT_EQ(liquid->getPositionY(), -liquidHeight() / 2.0f);
    EXPECT_FLOAT_EQ(glass->getLiquidClip()->getAlphaThreshold(), 0.5f);
}

TEST_F(DrinkUtilTest, HoldingAGlassEmptiesItInHalfItsLiquidHeightOfFrames)
{
    glass->setDrinkable(true);
    // At two points a frame, a 160-point liquid takes 80 frames. After 79 of them 2 points are
    // left, which is 1.25 percent and so still above zero after truncation.
    const int frames = static_cast<int>(liquidHeight() / 2.0f);
    ASSERT_GT(frames, 10);
    driver.touchDown(kGlassAt);
    EXPECT_EQ(drinkSoundsOn(), 1u);
    driver.step(frames - 1);
    EXPECT_GT(glass->getWaterPercent(), 0.0f);
    EXPECT_FLOAT_EQ(glass->getWaterHeight(), 2.0f);
    driver.step(1);
    EXPECT_FLOAT_EQ(glass->getWaterHeight(), 0.0f);
    EXPECT_FLOAT_EQ(glass->getWaterPercent(), 0.0f);
    // Never smaller than a fifth on screen, and the step has ended while the sound plays on.
    EXPECT_FLOAT_EQ(glass->getLiquid()->getScaleY(), 0.2f);
    // Holding on past empty must not push the height below zero; the sound ends with the touch,
    // not with the last drop.
    driver.step(5);
    EXPECT_FLOAT_EQ(glass->getWaterHeight(), 0.0f);
    EXPECT_EQ(drinkSoundsOn(), 1u);
    driver.touchUp(kGlassAt);
    EXPECT_EQ(drinkSoundsOn(), 0u);
}

TEST_F(DrinkUtilTest, ThePercentIsTruncatedAndTheLiquidShrinksToAFifthAtLeast)
{
    glass->setDrinkable(true);
    ASSERT_FLOAT_EQ(liquidHeight(), 160.0f);  // the asset's liquid, which the table below assumes
    struct Case {
        int framesHeld;  // in total
        float percent;
        float scaleY;
    };
    // Worked from 160 points: 1 frame leaves 158, or 98.75 percent, shown as 98; 56 frames leave
    // 48, or 30; 60 leave 40, or 25; 70 leave 20, or 12.5, shown as 12. The scale follows the
    // truncated percent until the floor of 0.2 takes over in the last row.
    const Case table[] = {{1, 98.0f, 0.98f}, {56, 30.0f, 0.3f}, {60, 25.0f, 0.25f}, {70, 12.0f, 0.2f}};
    int held = 0;
    driver.touchDown(kGlassAt);
    for (const Case& c : table) {
        SCOPED_TRACE(c.framesHeld);
        // The table counts frames from the touch down, so only the difference is stepped: 1, then
        // 55, 4 and 10. The rows must stay in rising order.
        driver.step(c.framesHeld - held);
        held = c.framesHeld;
        EXPECT_FLOAT_EQ(glass->getWaterPercent(), c.percent);
        EXPECT_FLOAT_EQ(glass->getLiquid()->getScaleY(), c.scaleY);
    }
    driver.touchUp(kGlassAt);
}

TEST_F(DrinkUtilTest, ALiftedFingerOrASlideOffTheGlassStopsDrinkingUntilANewTouch)
{
    glass->setDrinkable(true);
    // A whole width from the centre, which is half a width beyond the glass's edge.
    const Vec2 offTheGlass = kGlassAt + Vec2(glass->getContentSize().width, 0.0f);

    driver.touchDown(kGlassAt);
    driver.step(3);
    driver.touchMove(offTheGlass);
    EXPECT_EQ(drinkSoundsOn(), 0u);
    // Read after the slide off, so the ten frames back on the glass can be shown to take nothing
    // more.
    const float left = glass->getWaterHeight();
    driver.touchMove(kGlassAt);  // back onto the glass: no resumption
    driver.step(10);
    EXPECT_FLOAT_EQ(glass->getWaterHeight(), left);
    EXPECT_EQ(drinkSoundsOn(), 0u);
    driver.touchUp(kGlassAt);

    driver.touchDown(kGlassAt);
    driver.step(2);
    // Two frames of a new touch take four points, continuing from the level that was left and not
    // from a full glass.
    EXPECT_FLOAT_EQ(glass->getWaterHeight(), left - 4.0f);
    // A cancelled touch has to stop the drinking and its sound just as a lifted finger does.
    driver.touchCancel();
    driver.step(2);
    EXPECT_FLOAT_EQ(glass->getWaterHeight(), left - 4.0f);
    EXPECT_EQ(drinkSoundsOn(), 0u);
}

TEST_F(DrinkUtilTest, AGlassThatIsNotDrinkableDeclinesEveryTouch)
{
    const float width = glass->getContentSize().width;
    // One touch on the glass and one beside it. Neither may leave a "dont contain" line, though a
    // drinkable glass logs one for the second: an undrinkable glass declines before it reports
    // where the touch was.
    for (const Vec2& at : {kGlassAt, kGlassAt + Vec2(width, 0.0f)}) {
        driver.touchDown(at);
        driver.step(5);
        driver.touchUp(at);
    }
    EXPECT_FLOAT_EQ(glass->getWaterPercent(), 100.0f);
    EXPECT_EQ(audio->count("playEffect"), 0u);
    EXPECT_EQ(driver.log().count("dont contain"), 0u);
}

TEST_F(DrinkUtilTest, ATouchBesideADrinkableGlassIsLoggedAndDeclined)
{
    glass->setDrinkable(true);
    const Size size = glass->getContentSize();
    struct Case {
        Vec2 at;
        bool drinks;
    };
    // The bounds are inclusive: exactly half the width or height from the centre still drinks, one
    // point further does not.
    const Case table[] = {
        {kGlassAt + Vec2(size.width / 2.0f, size.height / 2.0f), true},  // the corner counts
        {kGlassAt - Vec2(size.width / 2.0f, size.height / 2.0f), true},
        {kGlassAt + Vec2(size.width / 2.0f + 1.0f, 0.0f), false},
        {kGlassAt - Vec2(0.0f, size.height / 2.0f + 1.0f), false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        // Without this, a line logged by an earlier row would satisfy the check for a later one.
        driver.log().clear();
        driver.touchDown(c.at);
        EXPECT_EQ(glass->isDrinking(), c.drinks);
        EXPECT_EQ(driver.log().contains("dont contain"), !c.drinks);
        driver.touchUp(c.at);
    }
}

TEST_F(DrinkUtilTest, LeavingTheStageWhileDrinkingStopsTheSound)
{
    glass->setDrinkable(true);
    driver.touchDown(kGlassAt);
    driver.step(2);
    ASSERT_EQ(drinkSoundsOn(), 1u);
    glass->removeFromParent();  // the touch's end never reaches a removed glass
    EXPECT_EQ(drinkSoundsOn(), 0u);
    // Ends the driver's touch, so that the next glass is tried with a new one.
    driver.touchUp(kGlassAt);
    // The next glass can start the sound again.
    DrinkUtil* next = DrinkUtil::create();
    next->initWithIndex(0, 1);
    next->setDrinkable(true);
    next->setPosition(kGlassAt);
    scene->addChild(next);
    driver.touchDown(kGlassAt);
    EXPECT_EQ(drinkSoundsOn(), 1u);
    driver.touchUp(kGlassAt);
}

TEST_F(DrinkUtilTest, AClonedGlassIsFullAndNotDrinkableWhereverTheOriginalStood)
{
    glass->setDrinkable(true);
    driver.touchDown(kGlassAt);
    // Twenty frames take 40 points, which leaves 75 percent of a 160-point liquid.
    driver.step(20);
    driver.touchUp(kGlassAt);
    // Makes sure the original really has been drunk from; otherwise a clone that copied its level
    // would also pass as full.
    ASSERT_LT(glass->getWaterPercent(), 100.0f);

    DrinkUtil* copy = glass->clone();
    EXPECT_FLOAT_EQ(copy->getWaterPercent(), 100.0f);
    EXPECT_FALSE(copy->isDrinkable());
    EXPECT_EQ(copy->getPosition(), kGlassAt);
    // The same texture object shows that the clone was built for the same drink, although its
    // level and drinkable state start afresh.
    EXPECT_EQ(copy->getLiquid()->getTexture(), glass->getLiquid()->getTexture());
}

TEST_F(DrinkUtilTest, SetWaterPercentClampsAndShowsTheLevel)
{
    struct Case {
        int given;
        int percent;
    };
    // One value in range and one beyond each end: 130 is cut to 100 and -5 is raised to 0.
    const Case table[] = {{50, 50}, {130, 100}, {-5, 0}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.given);
        glass->setWaterPercent(c.given);
        EXPECT_FLOAT_EQ(glass->getWaterPercent(), static_cast<float>(c.percent));
        // A level set directly is drawn a tenth taller than its percent, with no floor of a fifth:
        // 50 gives 0.6, 100 gives 1.1 and 0 gives 0.1. This differs from the scale that drinking
        // produces.
        EXPECT_FLOAT_EQ(glass->getLiquid()->getScaleY(), c.percent / 100.0f + 0.1f);
        EXPECT_FLOAT_EQ(glass->getWaterHeight(), liquidHeight() * c.percent / 100.0f);
    }
}

}  // namespace

TEST_F(DrinkUtilTest, AFinishedGlassGetsItsCupStrawAndBubblesOnce)
{
    struct Case {
        bool keepStraw;
        float strawScaleX;
    };
    const Case table[] = {{true, 1.0f}, {false, -1.0f}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.keepStraw);
        DrinkUtil* cup = DrinkUtil::create();
        cup->initWithIndex(0, 2);
        // Starts the cup nearly empty, so that the 100 percent read further down can only come
        // from showFinished filling it.
        cup->setWaterPercent(10);
        cup->showFinished(c.keepStraw);
        // The second call must add nothing: the three pictures of a new glass plus one overlay and
        // one straw make the five children expected next.
        cup->showFinished(c.keepStraw);
        ASSERT_EQ(cup->getChildrenCount(), 5u);
        const Node* overlay = cup->getChildren()[3];
        const Node* straw = cup->getChildren()[4];
        EXPECT_EQ(overlay->getLocalZOrder(), 11);
        EXPECT_EQ(straw->getLocalZOrder(), 12);
        EXPECT_EQ(straw->getAnchorPoint(), Vec2(0.95f, 0.0f));
        EXPECT_EQ(straw->getPosition(), Vec2(0.0f, 120.0f));
        // A negative scaleX mirrors the straw about its anchor, which lies near the picture's
        // right edge, so the straw leans to the other side while its foot stays in place.
        EXPECT_FLOAT_EQ(straw->getScaleX(), c.strawScaleX);
        ASSERT_NE(cup->getLiquidClip()->getChildByName("bubble"), nullptr);
        // A second set of bubbles from the repeated call would make this three.
        EXPECT_EQ(cup->getLiquidClip()->getChildrenCount(), 2u);
        EXPECT_FLOAT_EQ(cup->getWaterPercent(), 100.0f);
        // A level below zero also clears the bubbles from a finished cup.
        cup->setWaterPercent(-1);
        EXPECT_EQ(cup->getLiquidClip()->getChildByName("bubble"), nullptr);
    }
}
