// The application's entry points and the hosts' shared loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/Scheduler.h"
#include "engine/input/NotificationCenter.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"

namespace engine {
namespace {

// Takes an application through launch, background, foreground and the main loop, with a recording
// subclass in the place of a game. RecordingApp writes the hooks it receives into heard and the
// frame times into frameTimes, so that the tests can compare order and number of calls afterwards.
// Its launch creates the view and a scene, then schedules the frame callback on the scheduler
// directly; with launchSucceeds off it returns before any of that. Each test declares its
// FrameDriver before the app, so the driver outlives it.
class RecordingApp : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        heard.push_back("launch");
        if (!launchSucceeds) return false;
        Director* director = Director::getInstance();
        director->setOpenGLView(GLView::create("My Game"));
        scene = Scene::create();
        director->runWithScene(scene);
        // Not through the scene: it is not on stage before the first frame's scene change.
        director->getScheduler()->schedule([this](float dt) { frameTimes.push_back(dt); }, this, 0.0f, false, "frames");
        return true;
    }
    void applicationDidEnterBackground() override { heard.push_back("background"); }
    void applicationWillEnterForeground() override { heard.push_back("foreground"); }

    bool launchSucceeds = true;
    Scene* scene = nullptr;
    std::vector<std::string> heard;
    std::vector<float> frameTimes;
};

TEST(Application, BackgroundAndForegroundPostTheNotificationThenCallTheGame)
{
    FrameDriver driver;
    RecordingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    NotificationCenter* center = NotificationCenter::getInstance();
    // These observers write into the same list as the app's own hooks, so one comparison proves
    // that the notification goes out before the game is called. They hold app by reference and are
    // removed before it goes away.
    center->addObserver(&app, EVENT_COME_TO_BACKGROUND, [&](Ref*) { app.heard.push_back("posted background"); });
    center->addObserver(&app, EVENT_COME_TO_FOREGROUND, [&](Ref*) { app.heard.push_back("posted foreground"); });

    EXPECT_TRUE(app.launch());
    EXPECT_TRUE(app.launch());  // once only
    app.enterBackground();
    app.enterBackground();  // reported twice, heard once
    app.enterForeground();
    app.enterForeground();
    center->removeAllObservers(&app);
    EXPECT_EQ(app.heard, (std::vector<std::string>{"launch", "posted background", "background", "posted foreground",
                                                   "foreground"}));
}

TEST(MainLoop, RunsFixedStepFramesAndReleasesEverythingAfterwards)
{
    FrameDriver driver;  // resets the director around the test
    RecordingApp app;
    bool sceneAliveAtShutdown = false;
    std::vector<std::uint64_t> framesSeenAfter;
    MainLoopOptions options;
    options.frameLimit = 5;
    options.fixedStep = true;
    options.afterFrame = [&] { framesSeenAfter.push_back(Director::getInstance()->getTotalFrames()); };
    options.beforeShutdown = [&] { sceneAliveAtShutdown = Director::getInstance()->getRunningScene() == app.scene; };
    EXPECT_EQ(MainLoop::run(app, options), 0);
    // Compared exactly: with fixedStep a frame is handed 1/60 second, however long it really took.
    EXPECT_EQ(app.frameTimes, (std::vector<float>(5, 1.0f / 60.0f)));
    EXPECT_EQ(framesSeenAfter, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(sceneAliveAtShutdown);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

TEST(MainLoop, AStoppedAnimationStillServesTheQueueAndCountsTowardsTheLimit)
{
    FrameDriver driver;
    RecordingApp app;
    int served = 0;
    MainLoopOptions options;
    options.frameLimit = 4;
    options.fixedStep = true;
    // Launch, stop the loop, and let a queued platform event restart it two iterations later.
    ASSERT_TRUE(app.launch());
    Director::getInstance()->stopAnimation();
    MainThreadQueue::getInstance()->post([&] {
        ++served;
        // A task posted while the queue is being served waits for the next iteration. The outer
        // one runs in iteration 1, the inner one in iteration 2, which then draws; with a limit of
        // 4, iterations 2, 3 and 4 give the three frames.
        MainThreadQueue::getInstance()->post([&] {
            ++served;
            Director::getInstance()->startAnimation();
        });
    });
    EXPECT_EQ(MainLoop::run(app, options), 0);
    EXPECT_EQ(served, 2);
    EXPECT_EQ(app.frameTimes.size(), 3u);  // iteration 1 idle, then three frames
}

TEST(MainLoop, EndsWhenTheDirectorEndsAndFailsWhenTheLaunchFails)
{
    FrameDriver driver;
    RecordingApp app;
    MainLoopOptions options;
    options.fixedStep = true;  // no frame limit: only end() stops it
    // The queue is served in the first iteration, and that iteration still finishes its frame
    // after end(), hence the one frame time below.
    MainThreadQueue::getInstance()->post([] { Director::getInstance()->end(); });
    EXPECT_EQ(MainLoop::run(app, options), 0);
    EXPECT_EQ(app.frameTimes.size(), 1u);

    RecordingApp broken;
    broken.launchSucceeds = false;
    EXPECT_EQ(MainLoop::run(broken, options), 1);
}

}  // namespace
}  // namespace engine
