// The transition kinds: the fade is exact (covered exactly at the middle, the scenes swapped
// there), the move-ins slide from a screen away to their place, and every kind keeps the base's
// timing and leaves the incoming scene where it belongs.
#include <gtest/gtest.h>

#include <functional>

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionGrid.h"
#include "engine/director/TransitionMoveIn.h"
#include "engine/scene/LayerColor.h"
#include "engine/testing/FrameDriver.h"

namespace engine {
namespace {

TEST(TransitionFade, CoversExactlyAtTheMiddleAndSwapsTheScenesThere)
{
    FrameDriver driver;
    driver.runScene(Scene::create());
    Scene* next = Scene::create();
    TransitionFade* fade = TransitionFade::create(1.0f, next, Color3B::WHITE);
    driver.director()->replaceScene(fade);
    // This frame starts the transition at progress 0, so the layer is still fully transparent; the
    // 60 frames of the duration follow.
    driver.step();  // the switch
    LayerColor* layer = fade->getColorLayer();
    EXPECT_EQ(layer->getColor(), Color3B::WHITE);
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_FALSE(fade->isShowingIncoming());

    driver.step(15);  // a quarter
    // A quarter of the way is half of the fade-in: 255 / 2 = 127.5, which may be rounded either
    // way.
    EXPECT_NEAR(layer->getOpacity(), 128, 1);
    EXPECT_FALSE(fade->isShowingIncoming());
    driver.step(15);  // the middle
    EXPECT_EQ(layer->getOpacity(), 255);
    // The swap falls where the layer is opaque, so the change of scenes is hidden behind it.
    EXPECT_TRUE(fade->isShowingIncoming());
    driver.step(15);
    // Three quarters of the way, the layer has faded out by half and now uncovers the incoming
    // scene.
    EXPECT_NEAR(layer->getOpacity(), 128, 1);
    driver.step(15);
    EXPECT_FALSE(driver.director()->isInTransition());
    EXPECT_EQ(driver.director()->getRunningScene(), next);
}

// Each start is one design screen away, 960 across or 640 up or down, and the incoming scene
// closes that distance within the duration.
TEST(TransitionMoveIn, TheIncomingSceneSlidesFromAScreenAway)
{
    struct Case {
        const char* name;
        std::function<TransitionScene*(Scene*)> make;
        Vec2 start;
    };
    const Case cases[] = {
        {"from the right", [](Scene* s) { return TransitionMoveInR::create(1.0f, s); }, {960, 0}},
        {"from the top", [](Scene* s) { return TransitionMoveInT::create(1.0f, s); }, {0, 640}},
        {"from the bottom", [](Scene* s) { return TransitionMoveInB::create(1.0f, s); }, {0, -640}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new driver for each case, so no scene or transition carries over from the one before.
        FrameDriver driver;
        driver.runScene(Scene::create());
        Scene* next = Scene::create();
        driver.director()->replaceScene(c.make(next));
        driver.step();
        EXPECT_EQ(next->getPosition(), c.start);
        driver.step(30);
        // After half the duration, half the distance is left, for example 480 of 960 from the
        // right.
        EXPECT_NEAR(next->getPositionX(), c.start.x / 2, 0.5f);
        EXPECT_NEAR(next->getPositionY(), c.start.y / 2, 0.5f);
        driver.step(30);
        // Compared exactly: the scene must end on its place and not a rounding error beside it,
        // since nothing moves it afterwards.
        EXPECT_EQ(next->getPosition(), Vec2::ZERO);
        EXPECT_EQ(driver.director()->getRunningScene(), next);
        EXPECT_FALSE(driver.director()->isInTransition());
    }
}

TEST(TransitionGrid, EveryKindKeepsTheTimingAndEndsOnTheIncomingScene)
{
    // The page turn appears twice, once for each value of its flag.
    const std::function<TransitionScene*(Scene*)> kinds[] = {
        [](Scene* s) { return TransitionPageTurn::create(1.0f, s, false); },
        [](Scene* s) { return TransitionPageTurn::create(1.0f, s, true); },
        [](Scene* s) { return TransitionSplitRows::create(1.0f, s); },
        [](Scene* s) { return TransitionSplitCols::create(1.0f, s); },
        [](Scene* s) { return TransitionTurnOffTiles::create(1.0f, s); },
    };
    for (const auto& make : kinds) {
        FrameDriver driver;
        driver.runScene(Scene::create());
        Scene* next = Scene::create();
        TransitionScene* transition = make(next);
        ASSERT_NE(transition, nullptr);
        driver.director()->replaceScene(transition);
        driver.step(30);
        EXPECT_TRUE(driver.director()->isInTransition());
        // The first of the 30 frames is the switch and adds no progress, which leaves 29 of 60.
        EXPECT_NEAR(transition->getProgress(), 29.0f / 60.0f, 1e-4f);
        next->visit(nullptr, Mat4::IDENTITY, true);  // the scenes can be drawn without a renderer
        transition->visit(nullptr, Mat4::IDENTITY, true);
        // Brings the total to 61 frames, the switch and the full 60, at which point the transition
        // is over.
        driver.step(31);
        EXPECT_FALSE(driver.director()->isInTransition());
        EXPECT_EQ(driver.director()->getRunningScene(), next);
    }
}

TEST(TransitionScene, RefusesAMissingOrNestedIncomingScene)
{
    FrameDriver driver;
    EXPECT_EQ(TransitionFade::create(1.0f, nullptr), nullptr);
    // The inner fade is itself valid; it is refused because a transition cannot be the incoming
    // scene of another one.
    EXPECT_EQ(TransitionMoveInR::create(1.0f, TransitionFade::create(1.0f, Scene::create())), nullptr);
    // One line for each refusal; creating the valid inner fade logs nothing under this prefix.
    EXPECT_EQ(driver.log().count("director: "), 2u);
}

}  // namespace
}  // namespace engine
