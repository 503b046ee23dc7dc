// The frame host of the phone's library without a VM: the launch on the first surface with what
// was handed over already delivered, frame times from the platform's vsync clock, the stopped
// frame loop that still serves the queue, touches and the Back key, and the end of the game.
#include "AppHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PlatformObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/GLTestContext.h"

using namespace engine;

namespace {

// Drives a real AppHost with a stub game and checks what each host call returns, what the Director
// then reports and what the game noted in a Seen record. The Director, the queue and the platform
// objects are process-wide singletons, so the fixture clears the Director and the queue before a
// test and all three after it. A test that needs a running game calls start() first and stops
// there if it fails. Frame times are plain nanosecond counts passed to drawFrame, so no test waits
// on a real clock.
constexpr std::int64_t kSecond = 1'000'000'000;

// What the stub game saw.
struct Seen {
    bool launched = false;
    // Copy of the fixture's queueServed flag, taken when the game was constructed.
    bool queueServedBeforeLaunch = false;
    bool destroyed = false;
    std::vector<Vec2> touches;
    std::vector<EventKeyboard::KeyCode> releasedKeys;
};

// A game of one empty scene that records its touches and key releases.
class StubGame : public Application {
public:
    // The flag comes by value: it freezes whether the queue had run when the host made the game,
    // so a later run cannot turn it true.
    StubGame(Seen& seen, bool servedFlag) : seen_(seen), servedFlag_(servedFlag) {}
    ~StubGame() override { seen_.destroyed = true; }

    bool applicationDidFinishLaunching() override
    {
        seen_.launched = true;
        seen_.queueServedBeforeLaunch = servedFlag_;
        Scene* scene = Scene::create();
        auto* touches = EventListenerTouchOneByOne::create();
        // Only the start of a touch is recorded, so a began and ended pair leaves one entry.
        touches->onTouchBegan = [this](Touch* touch, Event*) {
            seen_.touches.push_back(touch->getLocation());
            return true;
        };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) { seen_.releasedKeys.push_back(code); };
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(touches, scene);
        dispatcher->addEventListenerWithSceneGraphPriority(keys, scene);
        Director::getInstance()->runWithScene(scene);
        return true;
    }

    // As the game does: the background stops the frame loop.
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }

private:
    // Refers to the fixture's record, which must outlive the game because the destructor writes to
    // it.
    Seen& seen_;
    bool servedFlag_;
};

class AppHostTest : public ::testing::Test {
protected:
    // The lambda reads seen and queueServed when the host calls it, not here, so a test can still
    // change the flag before the launch.
    AppHostTest() : host([this] { return std::make_unique<StubGame>(seen, queueServed); })
    {
        Director::getInstance()->reset();
        // Queued closures capture the fixture or a test's locals by reference; one left over would
        // write to dead objects if a later test served it.
        MainThreadQueue::getInstance()->clear();
    }
    // This body runs before the members are destroyed, so the host still exists while the
    // singletons are reset.
    ~AppHostTest() override
    {
        Director::getInstance()->reset();
        MainThreadQueue::getInstance()->clear();
        PlatformObjects::getInstance()->clear();
        AutoreleasePool::current().drain();
        // The host's view had its own context; GL tests after this one draw on theirs.
        if (GLTestContext* shared = GLTestContext::get()) shared->getContext()->makeCurrent();
    }

    // Starts the game on a 200 x 100 surface; false without headless GL.
    bool start()
    {
        host.surfaceCreated(200, 100);
        return host.isRunning();
    }

    Seen seen;
    bool queueServed = false;
    // Declared last, so it is destroyed first, while the seen record that a game's destructor
    // writes to is still alive.
    AppHost host;
};

TEST_F(AppHostTest, TheFirstSurfaceLaunchesAfterWhatWasHandedOver)
{
    MainThreadQueue::getInstance()->post([this] { queueServed = true; });
    EXPECT_FALSE(host.drawFrame(0)) << "nothing runs before the surface";
    ASSERT_TRUE(queueServed) << "the queue runs without a surface too";
    // Without this reset the flag would still be true from the drawFrame above, and the launch
    // check would pass even if surfaceCreated never served the queue.
    queueServed = false;
    MainThreadQueue::getInstance()->post([this] { queueServed = true; });
    ASSERT_TRUE(start()) << "no headless GL";
    EXPECT_TRUE(seen.launched);
    EXPECT_TRUE(seen.queueServedBeforeLaunch);
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getFrameSize(), Size(200, 100));

    host.surfaceChanged(300, 120);
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getFrameSize(), Size(300, 120));
    host.surfaceCreated(300, 120);  // a new surface: a new context, the same game
    EXPECT_TRUE(host.isRunning());
    EXPECT_TRUE(host.drawFrame(kSecond));
}

TEST_F(AppHostTest, FramesLastFromOneVsyncToTheNext)
{
    ASSERT_TRUE(start()) << "no headless GL";
    Director* director = Director::getInstance();
    struct Step {
        const char* name;
        std::int64_t vsync;
        float seconds;
    };
    const std::int64_t t = 5 * kSecond;
    // Order matters, as each time is measured against earlier frames. The stall is 2 s - 0.025 s =
    // 1.975 s, cut to 0.1. The last step goes from INT64_MAX to INT64_MIN, a difference that does
    // not fit in 64 signed bits.
    const Step steps[] = {
        {"the first frame lasts one interval", t, 1.0f / 60.0f},
        {"the next one the time between the vsyncs", t + kSecond / 40, 0.025f},
        {"a long stall at most the longest frame", t + 2 * kSecond, 0.1f},
        {"a clock that goes back nothing", t + kSecond, 0.0f},
        {"times far apart cannot overflow", INT64_MAX, 0.1f},
        {"nor the other way round", INT64_MIN, 0.0f},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(host.drawFrame(step.vsync)) << step.name;
        EXPECT_NEAR(director->getDeltaTime(), step.seconds, 1e-6f) << step.name;
    }
}

TEST_F(AppHostTest, InTheBackgroundNoFramesRunButTheQueueDoes)
{
    ASSERT_TRUE(start()) << "no headless GL";
    ASSERT_TRUE(host.drawFrame(kSecond));
    host.pause();
    bool served = false;
    MainThreadQueue::getInstance()->post([&] { served = true; });
    EXPECT_FALSE(host.drawFrame(2 * kSecond));
    EXPECT_TRUE(served);
    host.resume();
    // The last frame was at 1 s, so counting the pause would give 2 s, cut to 0.1; the expected
    // 1/60 shows that timing starts afresh, as on a first frame.
    EXPECT_TRUE(host.drawFrame(3 * kSecond));
    EXPECT_NEAR(Director::getInstance()->getDeltaTime(), 1.0f / 60.0f, 1e-6f) << "no catching up after the stop";
}

TEST_F(AppHostTest, TouchesArriveInWorldPointsAndOnlyBackIsTaken)
{
    ASSERT_TRUE(start()) << "no headless GL";
    host.drawFrame(kSecond);
    host.touchBegan(0, 150.0f, 20.0f);
    host.touchEnded(0, 150.0f, 20.0f);
    ASSERT_EQ(seen.touches.size(), 1u);
    // The surface is 100 high, so y = 100 - 20 = 80, while x stays 150.
    EXPECT_EQ(seen.touches[0], Vec2(150.0f, 80.0f)) << "the platform's y runs down";

    // Press and release are both taken, but the stub records releases only, hence the single
    // KEY_BACK below.
    EXPECT_TRUE(host.keyEvent(AppHost::kPlatformKeyBack, true));
    EXPECT_TRUE(host.keyEvent(AppHost::kPlatformKeyBack, false));
    EXPECT_FALSE(host.keyEvent(24, true)) << "volume up is the platform's";
    EXPECT_EQ(seen.releasedKeys, std::vector<EventKeyboard::KeyCode>{EventKeyboard::KeyCode::KEY_BACK});
}

TEST_F(AppHostTest, AnEndedGameIsReleasedAndTakesNothingMore)
{
    ASSERT_TRUE(start()) << "no headless GL";
    host.drawFrame(kSecond);
    // Ending only takes effect through the next drawFrame, which still returns true and by its
    // return has destroyed the game and dropped the view.
    Director::getInstance()->end();
    EXPECT_TRUE(host.drawFrame(2 * kSecond)) << "the last frame runs";
    EXPECT_TRUE(host.hasEnded());
    EXPECT_FALSE(host.isRunning());
    EXPECT_TRUE(seen.destroyed);
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr);

    bool served = false;
    MainThreadQueue::getInstance()->post([&] { served = true; });
    EXPECT_FALSE(host.drawFrame(3 * kSecond));
    EXPECT_TRUE(served) << "what the platform takes back is still let go of";
    EXPECT_FALSE(host.keyEvent(AppHost::kPlatformKeyBack, true));
    // On a fresh host this call launches the game; after the end it must not.
    host.surfaceCreated(200, 100);
    EXPECT_FALSE(host.isRunning()) << "no second launch";
}

}  // namespace
