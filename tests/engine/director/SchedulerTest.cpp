// Schedules through nodes: when keyed timers fire, replacing and removing keys, update priority,
// and pausing with the node and with the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/SceneTest.h"

namespace engine {
namespace {

// Gives each test a running scene with one child node, since a node's schedules run while it is on
// stage. Callbacks push the time they receive into `calls`, so its size tells how often they
// fired.
class Schedules : public SceneTest {
protected:
    void SetUp() override
    {
        scene = runEmptyScene();
        node = Node::create();
        scene->addChild(node);
    }

    // The frames (counted from 1 after this call) in which `key` fired, over `frames` frames.
    std::vector<int> firingFrames(int frames)
    {
        std::vector<int> fired;
        for (int f = 1; f <= frames; ++f) {
            std::size_t before = calls.size();
            driver.step();
            // A frame is listed once however often the callback ran in it.
            if (calls.size() > before) fired.push_back(f);
        }
        return fired;
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<float> calls;
};

TEST_F(Schedules, TimersFireByIntervalRepeatAndDelay)
{
    struct Case {
        const char* name;
        float interval;
        // Counts the firings after the first: 9 gives ten calls, 0 gives one.
        unsigned repeat;
        float delay;
        std::vector<int> frames;
    };
    // A frame is 1/60 s, so 0.1 s is 6 frames, and a delay of 0.5 s with an interval of 0.25 s
    // fires at 30, 45 and 60. An interval of 0.02 s is first passed in frame 2 (0.033 s). The
    // 0.013 s left over counts towards the next firing, so frames 3, 4 and 5 fire as well;
    // starting from zero each time would give 2, 4, 6 and 8.
    const Case cases[] = {
        {"every frame, ten times", 0.0f, 9, 0.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"every 0.1 s", 0.1f, REPEAT_FOREVER, 0.0f, {6, 12, 18, 24}},
        {"delay then interval, two repeats", 0.25f, 2, 0.5f, {30, 45, 60}},
        {"once after a delay", 0.0f, 0, 0.2f, {12}},
        {"longer than a frame apart never bunches", 0.02f, 3, 0.0f, {2, 3, 4, 5}},
        {"an interval below the rounding slack", 1e-6f, 3, 0.0f, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        node->schedule([this](float dt) { calls.push_back(dt); }, c.interval, c.repeat, c.delay, "t");
        // Runs past the last expected firing to catch one too many. The 0.1 s row gets 24 + 5 = 29
        // frames, one short of its next firing at 30.
        EXPECT_EQ(firingFrames(std::max(25, c.frames.back() + 5)), c.frames);
        // The row that repeats forever would otherwise keep filling `calls` during the next one.
        node->unschedule("t");
    }
}

TEST_F(Schedules, ACallbackGetsTheTimeSinceItLastFired)
{
    node->schedule([this](float dt) { calls.push_back(dt); }, 0.5f, "half");
    driver.advance(1.0f);
    ASSERT_EQ(calls.size(), 2u);
    // The callback receives the whole interval, not the 1/60 s of the frame it fires in.
    EXPECT_NEAR(calls[0], 0.5f, 1e-4f);
    EXPECT_NEAR(calls[1], 0.5f, 1e-4f);
}

TEST_F(Schedules, SchedulingAPendingKeyAgainRestartsItsDelay)
{
    node->scheduleOnce([this](float dt) { calls.push_back(dt); }, 1.5f, "hide");
    driver.advance(1.0f);
    // The first timer had 0.5 s to go. Scheduling the key again starts a full 1.5 s from here, so
    // nothing has fired at 2.0 s and the single call comes at 2.5 s.
    node->scheduleOnce([this](float dt) { calls.push_back(dt); }, 1.5f, "hide");
    driver.advance(1.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(node->isScheduled("hide"));
    driver.advance(0.5f);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(node->isScheduled("hide"));

    // Unscheduling a pending key cancels it.
    node->scheduleOnce([this](float dt) { calls.push_back(dt); }, 0.1f, "hide");
    node->unschedule("hide");
    driver.advance(0.5f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Schedules, CallbacksMayUnscheduleThemselvesAndRemoveTheirNode)
{
    int ticks = 0;
    node->schedule(
        [&](float) {
            if (++ticks == 3) node->unschedule("self");
        },
        "self");
    driver.step(10);
    EXPECT_EQ(ticks, 3);

    RefPtr<Node> watched = Node::create();
    Node* raw = watched.get();
    scene->addChild(raw);
    // Captures a bare pointer: a RefPtr here would let the node's own schedule keep it alive, and
    // the test needs the parent's reference to be the last.
    raw->schedule([raw](float) { raw->removeFromParent(); }, "leave");
    int other = 0;
    raw->schedule([&other](float) { ++other; }, "other");
    watched = nullptr;  // only the parent holds it now
    driver.step(3);
    // The child that remains is the fixture's `node`.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(other, 0);  // cleaned up before its turn in the same frame
}

TEST_F(Schedules, UpdatesRunByPriorityThenTimers)
{
    std::vector<std::string> order;
    class Updating : public Node {
    public:
        std::vector<std::string>* order = nullptr;
        std::string label;
        void update(float) override { order->push_back(label); }
    };
    auto make = [&](const char* label, int priority) {
        auto* n = createAutoreleased<Updating>();
        n->order = &order;
        n->label = label;
        scene->addChild(n);
        n->scheduleUpdateWithPriority(priority);
        return n;
    };
    make("zero-a", 0);
    make("late", 5);
    make("early", -5);
    make("zero-b", 0);
    node->schedule([&](float) { order.push_back("timer"); }, "t");
    driver.step();
    // Lower priorities run first and equal ones in the order they were scheduled. The timer comes
    // after every update, even the one with priority 5.
    EXPECT_EQ(order, (std::vector<std::string>{"early", "zero-a", "zero-b", "late", "timer"}));
}

TEST_F(Schedules, PausedNodesAndNodesOffStageHoldTheirSchedules)
{
    int updates = 0, ticks = 0;
    class Counting : public Node {
    public:
        int* updates = nullptr;
        void update(float) override { ++*updates; }
    };
    auto* bar = createAutoreleased<Counting>();
    bar->updates = &updates;
    scene->addChild(bar);
    bar->schedule([&ticks](float) { ++ticks; }, "tick");
    driver.step(2);
    EXPECT_EQ(ticks, 2);

    bar->pause();
    bar->scheduleUpdate();  // scheduled while paused: waits for resume
    driver.step(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(updates, 0);
    bar->resume();
    driver.step();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(updates, 1);

    RefPtr<Counting> loose = createAutoreleased<Counting>();
    loose->updates = &updates;
    loose->scheduleUpdate();
    driver.step(3);
    // One update from before plus three frames of the bar; `loose` has no parent on stage, so its
    // update waits.
    EXPECT_EQ(updates, 4);  // only the bar's
    scene->addChild(loose);
    driver.step();
    // Both nodes update now, which takes 4 to 6.
    EXPECT_EQ(updates, 6);

    // A node paused while off stage stays paused when it enters.
    loose->removeFromParentAndCleanup(false);
    // Removed without cleanup, `loose` still has its update scheduled, so the pause is what holds
    // it back below: the count grows by the bar's one, from 6 to 7.
    loose->pause();
    scene->addChild(loose);
    driver.step();
    EXPECT_EQ(updates, 7);
}

TEST(Scheduler, TargetsNeedNotBeNodes)
{
    FrameDriver driver;
    Scheduler* scheduler = driver.director()->getScheduler();
    int owner = 0;
    int fired = 0;
    // The address of `owner` serves purely as an identity for the timer. One repeat after the
    // first firing makes two calls, after which the key is gone without being unscheduled.
    scheduler->schedule([&fired](float) { ++fired; }, &owner, 0.0f, 1, 0.0f, false, "twice");
    driver.step(5);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(scheduler->isScheduled("twice", &owner));
}

}  // namespace
}  // namespace engine
