// The frame driver: frames per second of simulated time, the fake clock it advances, the touch
// and key helpers delivering what a finger and a key would, and the per-frame CPU split.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/FrameProfile.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/io/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"

namespace engine {
namespace {

TEST(FrameDriver, AdvanceStepsWholeFramesAndTheClockFollowsExactly)
{
    FrameDriver driver;
    // Seconds times 60, as whole frames: 0.5 gives 30, and 0.01 would be 0.6 of a frame and gives
    // 1. Zero steps nothing.
    const struct {
        float seconds;
        std::uint64_t frames;
    } cases[] = {{0.5f, 30}, {1.0f, 60}, {0.01f, 1}, {1.0f / 60.0f, 1}, {0.0f, 0}, {5.0f, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // One driver serves all the cases and its count runs on, so each case looks at the
        // difference.
        std::uint64_t before = driver.getFrameCount();
        driver.advance(c.seconds);
        EXPECT_EQ(driver.getFrameCount() - before, c.frames);
    }
    // 392 frames: the wall clock has moved by 6.533333 s, with no drift from per-frame rounding.
    WallTime start = FakeClock().wallTime();
    WallTime now = Clock::current().wallTime();
    // Both parts of the time are joined before comparing, since the microseconds alone may go down
    // when a second rolls over. 392 / 60 s is 6,533,333 microseconds; adding a rounded 16,667 for
    // each frame would give 6,533,464.
    EXPECT_EQ((now.seconds - start.seconds) * 1'000'000 + (now.microseconds - start.microseconds), 6'533'333);
    EXPECT_NEAR(driver.getElapsedSeconds(), 392.0 / 60.0, 1e-9);
}

TEST(FrameDriver, TouchHelpersDeliverWholeGestures)
{
    FrameDriver driver;
    Scene* scene = Scene::create();
    driver.runScene(scene);
    std::vector<std::string> heard;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        heard.push_back("began " + std::to_string(int(t->getLocation().x)));
        // True claims the touch. Without the claim the listener would hear nothing of the moves
        // and the end.
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) {
        heard.push_back("moved " + std::to_string(int(t->getLocation().x)));
    };
    listener->onTouchEnded = [&](Touch* t, Event*) {
        heard.push_back("ended " + std::to_string(int(t->getLocation().x)));
    };
    listener->onTouchCancelled = [&](Touch*, Event*) { heard.push_back("cancelled"); };
    driver.director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);

    std::uint64_t before = driver.getFrameCount();
    driver.tap(Vec2(5, 5));
    EXPECT_EQ(driver.getFrameCount() - before, 2u);
    // The first point is the touch down, the others are moves, and the finger lifts at the last
    // one. That is why 30 is heard twice, as a move and as the end.
    driver.drag({Vec2(10, 0), Vec2(20, 0), Vec2(30, 0)}, 2);
    driver.touchDown(Vec2(1, 1));
    // A cancelled touch ends with this one event and no "ended" beside it.
    driver.touchCancel();
    EXPECT_EQ(heard, (std::vector<std::string>{"began 5", "ended 5", "began 10", "moved 20", "moved 30", "ended 30",
                                               "began 1", "cancelled"}));
}

TEST(FrameDriver, EachDriverStartsFromAFreshDirector)
{
    {
        // The inner block destroys this driver before the second is built. It leaves behind a
        // running scene, a pause and a slow frame interval, each of which would show below if it
        // survived.
        FrameDriver first;
        first.runScene(Scene::create());
        first.director()->pause();
        first.director()->setAnimationInterval(0.5f);
    }
    FrameDriver second;
    EXPECT_EQ(second.director()->getRunningScene(), nullptr);
    EXPECT_FALSE(second.director()->isPaused());
    // Exact equality works here because both sides are the same float division.
    EXPECT_EQ(second.director()->getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_EQ(second.director()->getEventDispatcher()->getListenerCount(), 0u);
}

// A CPU clock of the test's own: each hook below "spends" a known amount, so the split can be
// checked exactly.
class MeasuredFrames : public ::testing::Test {
protected:
    // A node that spends time where the frame phases are.
    class Spender : public Node {
    public:
        double* clock = nullptr;
        double onExitCost = 0.0;
        double drawCost = 0.0;
        // Entering: some building of its own (in a piece of its own, as a scene's parts may), and
        // a picture decoded in the middle of it.
        double onEnterCost = 0.0;
        double onEnterDecodeCost = 0.0;
        void draw(Renderer*, const Mat4&) override { *clock += drawCost; }
        void onEnter() override
        {
            Node::onEnter();
            ScopedFrameWork build(FrameWork::BUILD);
            *clock += onEnterCost / 2;
            {
                ScopedFrameWork decode(FrameWork::DECODE);
                *clock += onEnterDecodeCost;
            }
            *clock += onEnterCost / 2;
        }
        void onExit() override
        {
            Node::onExit();
            *clock += onExitCost;
        }
    };

    void SetUp() override
    {
        FrameProfile::getInstance()->setClock([this] { return clock; });
        driver.setMeasuring(true);
        driver.director()->setDrawHooks(nullptr, [this] { clock += 0.001; });
    }
    void TearDown() override { FrameProfile::getInstance()->setClock(nullptr); }

    Spender* addSpender(Scene* scene)
    {
        auto* spender = createAutoreleased<Spender>();
        spender->clock = &clock;
        scene->addChild(spender);
        return spender;
    }

    double clock = 0.0;
    FrameDriver driver;
};

TEST_F(MeasuredFrames, EachPhaseAndTheWorkInsideItIsCountedInTheFrameItHappensIn)
{
    Scene* first = Scene::create();
    Spender* spender = addSpender(first);
    spender->drawCost = 0.002;
    spender->onExitCost = 0.005;
    spender->schedule([this](float) { clock += 0.004; }, "tick");
    driver.runScene(first);
    driver.step();
    FrameDriver::FrameCpu frame = driver.getLastFrameCpu();
    EXPECT_DOUBLE_EQ(frame.update, 0.004);
    EXPECT_DOUBLE_EQ(frame.visit, 0.002);
    EXPECT_DOUBLE_EQ(frame.flush, 0.001);
    EXPECT_DOUBLE_EQ(frame.total(), 0.007);
    EXPECT_EQ(frame.build + frame.drop + frame.decode + frame.upload, 0.0);

    // A tap builds the next scene (input, and building inside it); the next frame drops the old one.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch*, Event*) {
        ScopedFrameWork build(FrameWork::BUILD);
        clock += 0.003;
        driver.director()->replaceScene(Scene::create());
        return true;
    };
    driver.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, spender);
    driver.touchDown(Vec2(1, 1));
    driver.step();
    frame = driver.getLastFrameCpu();
    EXPECT_DOUBLE_EQ(frame.input, 0.003);
    EXPECT_DOUBLE_EQ(frame.build, 0.003);
    EXPECT_DOUBLE_EQ(frame.update, 0.004);
    EXPECT_DOUBLE_EQ(frame.sceneChange, 0.005);
    EXPECT_DOUBLE_EQ(frame.drop, 0.005);
    EXPECT_DOUBLE_EQ(frame.visit, 0.0) << "the new scene draws nothing";
    EXPECT_DOUBLE_EQ(frame.total(), 0.003 + 0.004 + 0.005 + 0.001);

    driver.step();
    EXPECT_EQ(driver.getLastFrameCpu().build + driver.getLastFrameCpu().drop, 0.0);
}

TEST_F(MeasuredFrames, WhatASceneMakesAsItEntersIsBuildingLessTheDecodingInside)
{
    driver.runScene(Scene::create());
    Scene* next = Scene::create();
    Spender* spender = addSpender(next);
    spender->onEnterCost = 0.004;
    spender->onEnterDecodeCost = 0.002;
    driver.director()->replaceScene(next);
    driver.step();
    FrameDriver::FrameCpu frame = driver.getLastFrameCpu();
    EXPECT_DOUBLE_EQ(frame.sceneChange, 0.006);
    EXPECT_DOUBLE_EQ(frame.build, 0.004) << "the entry's own piece is inside the director's, counted once";
    EXPECT_DOUBLE_EQ(frame.decode, 0.002);
    EXPECT_EQ(frame.picturesDecoded, 1u);

    // The same through a transition, whose incoming scene enters at its start.
    Scene* third = Scene::create();
    addSpender(third)->onEnterCost = 0.003;
    driver.director()->replaceScene(TransitionFade::create(1.0f, third));
    driver.step();
    frame = driver.getLastFrameCpu();
    EXPECT_DOUBLE_EQ(frame.build, 0.003);
    EXPECT_DOUBLE_EQ(frame.decode, 0.0);
}

TEST_F(MeasuredFrames, NothingIsCountedWhileNotMeasuring)
{
    driver.setMeasuring(false);
    Scene* scene = Scene::create();
    addSpender(scene)->drawCost = 0.002;
    driver.runScene(scene);
    {
        ScopedFrameWork build(FrameWork::BUILD);
        clock += 0.003;
    }
    driver.step(2);
    EXPECT_EQ(driver.getLastFrameCpu().total(), 0.0);
    EXPECT_EQ(FrameProfile::getInstance()->isEnabled(), false);
    // Switching on counts from then on: the building before does not reach the next frame.
    driver.setMeasuring(true);
    driver.step();
    EXPECT_DOUBLE_EQ(driver.getLastFrameCpu().visit, 0.002);
    EXPECT_EQ(driver.getLastFrameCpu().build, 0.0);
}

}  // namespace
}  // namespace engine
