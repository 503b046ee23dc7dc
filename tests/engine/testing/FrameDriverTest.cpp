// The frame driver: frames per second of simulated time, the fake clock it advances, and the
// touch and key helpers delivering what a finger and a key would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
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

}  // namespace
}  // namespace engine
