// The scene stack: the order of stage events through replace, push, pop and pop-to-root, with and
// without a transition, when changes take effect, what is released, and ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/testing/SceneTest.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes each stage event to a journal as "label:event", for example "A:enter". Arrivals are noted
// after the base class has handled them, departures and cleanup before, so an entry for leaving
// stands ahead of whatever the base call sets off.
class StageScene : public Scene {
public:
    static int alive;
    static StageScene* create(const char* label, Journal* journal)
    {
        StageScene* s = createAutoreleased<StageScene>();
        // The label and journal arrive after construction, and note() uses the journal without a
        // check, so both must be set before the scene can receive a stage event.
        s->label_ = label;
        s->journal_ = journal;
        return s;
    }
    StageScene() { ++alive; }
    ~StageScene() override { --alive; }

    void onEnter() override
    {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        note("enterDone");
    }
    void onExitTransitionDidStart() override
    {
        note("exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override
    {
        note("exit");
        Scene::onExit();
    }
    void cleanup() override
    {
        note("cleanup");
        Scene::cleanup();
    }

private:
    void note(const char* what) { journal_->push_back(label_ + ":" + what); }
    std::string label_;
    Journal* journal_ = nullptr;
};
int StageScene::alive = 0;

class SceneStack : public SceneTest {
protected:
    // The scenes leave while the journal they report their exits to still exists.
    void TearDown() override
    {
        director()->reset();
        AutoreleasePool::current().drain();
    }

    StageScene* make(const char* label) { return StageScene::create(label, &journal); }
    // The journal of the next `frames` frames.
    Journal during(int frames = 1)
    {
        // Whatever was noted before this call is dropped, including events from the request
        // itself. A test that cares about those reads the journal first. The member keeps the
        // frames' events afterwards, so it can still be searched.
        journal.clear();
        driver.step(frames);
        return journal;
    }

    Journal journal;
};

TEST_F(SceneStack, PlainChangesRunTheStageEventsInOrderAtTheNextFrame)
{
    StageScene* a = make("A");
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr);  // not before the frame
    EXPECT_EQ(during(), (Journal{"A:enter", "A:enterDone"}));
    EXPECT_EQ(director()->getRunningScene(), a);

    // The rows are not independent: each request acts on the stack the row before left behind.
    // From A the stack becomes A B, then A B C, then A again, then D, which gives the depths 2, 3,
    // 1 and 1.
    struct Step {
        const char* name;
        std::function<void()> request;
        Journal atCall;  // what happens at once (scenes off stage are cleaned up at the call)
        Journal atFrame;
        std::size_t depth;
    };
    // Held until pushed: every frame drains the pool.
    RefPtr<StageScene> b = make("B"), c = make("C"), d = make("D");
    const Step steps[] = {
        {"push B", [&] { director()->pushScene(b); }, {}, {"A:exitStart", "A:exit", "B:enter", "B:enterDone"}, 2},
        {"push C", [&] { director()->pushScene(c); }, {}, {"B:exitStart", "B:exit", "C:enter", "C:enterDone"}, 3},
        {"pop to root",
         [&] { director()->popToRootScene(); },
         {"B:cleanup"},
         {"C:exitStart", "C:exit", "C:cleanup", "A:enter", "A:enterDone"},
         1},
        {"replace by D",
         [&] { director()->replaceScene(d); },
         {},
         {"A:exitStart", "A:exit", "A:cleanup", "D:enter", "D:enterDone"},
         1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Cleared so that `atCall` sees just what the request does at once; during() clears again,
        // which keeps the two lists apart.
        journal.clear();
        s.request();
        EXPECT_EQ(journal, s.atCall);
        EXPECT_EQ(during(), s.atFrame);
        EXPECT_EQ(director()->getSceneCount(), s.depth);
    }
    EXPECT_EQ(director()->getRunningScene(), d.get());
    // With the test's own references gone, a scene lives on only if the director still holds it.
    b = c = d = nullptr;
    EXPECT_EQ(StageScene::alive, 1);  // only D, on stage; A, B and C were released
}

TEST_F(SceneStack, PoppingTheLastSceneLogsAndKeepsIt)
{
    StageScene* a = make("A");
    driver.runScene(a);
    director()->popScene();
    EXPECT_TRUE(driver.log().contains("director: popScene with one scene"));
    // Neither kind of pop may touch a lone scene: no event is noted in the next frame and A stays
    // on stage.
    EXPECT_EQ(during(), Journal{});
    EXPECT_EQ(director()->getRunningScene(), a);
    director()->popToRootScene();
    EXPECT_EQ(during(), Journal{});
}

TEST_F(SceneStack, PopToRootThenReplaceLeavesOnlyTheNewScene)
{
    driver.runScene(make("root"));
    director()->pushScene(make("share"));
    driver.step();
    // The leave-page action: both requests in one handler.
    director()->popToRootScene();
    // The second request acts on the result of the first, although neither has reached the stage
    // yet: the pop leaves root as the top, and the replace then puts home in its place.
    director()->replaceScene(make("home"));
    EXPECT_EQ(during(), (Journal{"share:exitStart", "share:exit", "share:cleanup", "home:enter", "home:enterDone"}));
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(StageScene::alive, 1);
    // Root lay covered under share and is skipped, not brought on stage for a moment between share
    // and home.
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "root:enter") == journal.end());
}

TEST_F(SceneStack, RequestsFromInsideAFrameApplyInThatFrame)
{
    StageScene* a = make("A");
    driver.runScene(a);
    // Nothing but the pool holds B until the callback passes it to the director, so the callback
    // has to run in the very next frame.
    StageScene* b = make("B");
    a->scheduleOnce([&](float) { director()->replaceScene(b); }, 0.0f, "go");
    driver.step();
    EXPECT_EQ(director()->getRunningScene(), b);
}

TEST_F(SceneStack, ATransitionSpreadsTheStageEventsOverItsDuration)
{
    StageScene* a = make("A");
    driver.runScene(a);
    StageScene* b = make("B");
    director()->replaceScene(TransitionScene::create(1.0f, b));
    // The first frame of a transition starts A's departure and brings B on; A's exit and B's
    // "enterDone" wait for the end.
    EXPECT_EQ(during(), (Journal{"A:exitStart", "B:enter"}));
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_EQ(director()->getRunningScene(), b);  // things added now land in the incoming scene
    EXPECT_TRUE(director()->getEventDispatcher()->isInputSuspended());

    // One second is 60 frames of 1/60 s, counted after the frame that started the transition: 59
    // silent ones here, then the one that finishes it.
    EXPECT_EQ(during(59), Journal{});
    EXPECT_EQ(during(), (Journal{"A:exit", "A:cleanup", "B:enterDone"}));
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_FALSE(director()->getEventDispatcher()->isInputSuspended());
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(StageScene::alive, 1);
}

TEST_F(SceneStack, APushedTransitionKeepsTheCoveredSceneForThePop)
{
    StageScene* a = make("A");
    driver.runScene(a);
    director()->pushScene(TransitionScene::create(0.5f, make("B")));
    // One frame starts the transition and 30 more make up its 0.5 s. A exits without a cleanup
    // because it stays on the stack, which is what lets the pop below bring it back.
    EXPECT_EQ(during(31), (Journal{"A:exitStart", "B:enter", "A:exit", "B:enterDone"}));
    EXPECT_EQ(director()->getSceneCount(), 2u);
    director()->popScene();
    EXPECT_EQ(during(), (Journal{"B:exitStart", "B:exit", "B:cleanup", "A:enter", "A:enterDone"}));
}

TEST_F(SceneStack, AChangeDuringATransitionFinishesItFirst)
{
    driver.runScene(make("A"));
    director()->replaceScene(TransitionScene::create(1.0f, make("B")));
    driver.step(10);
    director()->replaceScene(make("C"));
    // Only 10 frames of the transition have run, so the new request cuts it short. The rest of the
    // change from A to B is still delivered, B's "enterDone" included, before B leaves for C. That
    // way B gets its full set of events in order, though all within one frame.
    EXPECT_EQ(during(), (Journal{"A:exit", "A:cleanup", "B:enterDone", "B:exitStart", "B:exit", "B:cleanup", "C:enter",
                                 "C:enterDone"}));
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(StageScene::alive, 1);
}

TEST_F(SceneStack, DroppingCoveredScenesReleasesAllButTheTop)
{
    driver.runScene(make("A"));
    director()->pushScene(make("B"));
    driver.step();
    director()->pushScene(TransitionScene::create(0.5f, make("C")));
    driver.step();
    ASSERT_NE(director()->getRunningTransition(), nullptr);
    // During the push, B still shows leaving: it is released when the transition ends.
    journal.clear();
    // The answer counts both A and B, although just A can be cleaned up at the call.
    EXPECT_EQ(director()->dropCoveredScenes(), 2u);
    EXPECT_EQ(journal, Journal{"A:cleanup"});
    EXPECT_EQ(director()->getSceneCount(), 1u);
    // The transition's first frame ran before the drop, so 30 more complete its 0.5 s. B now gets
    // a cleanup after its exit, unlike a scene that stays covered for a later pop.
    EXPECT_EQ(during(30), (Journal{"B:exit", "B:cleanup", "C:enterDone"}));
    EXPECT_EQ(StageScene::alive, 1);
    // C alone is left, and the top scene does not count as covered.
    EXPECT_EQ(director()->dropCoveredScenes(), 0u);
    EXPECT_EQ(director()->getRunningTransition(), nullptr);
}

TEST_F(SceneStack, TheFirstSceneMayComeInWithATransition)
{
    director()->runWithScene(TransitionScene::create(0.1f, make("A")));
    EXPECT_EQ(during(), (Journal{"A:enter"}));
    // There is no scene to leave, so just the arrival is split: "enter" in the first frame,
    // "enterDone" once the 6 frames of 0.1 s have passed.
    EXPECT_EQ(during(6), (Journal{"A:enterDone"}));
}

TEST_F(SceneStack, EndTakesEffectAtTheEndOfTheFrame)
{
    StageScene* a = make("A");
    driver.runScene(a);
    bool ranInFrame = false;
    a->scheduleOnce(
        [&](float) {
            director()->end();
            // Read right after end() in the same callback: A must still be running, so code later
            // in the frame can go on using the stage.
            ranInFrame = director()->getRunningScene() == a;
        },
        0.0f, "quit");
    EXPECT_EQ(during(), (Journal{"A:exitStart", "A:exit", "A:cleanup"}));
    EXPECT_TRUE(ranInFrame);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_TRUE(driver.view()->windowShouldClose());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(SceneStack, AStoppedAnimationRunsNoFramesButStillServesTheMainThreadQueue)
{
    StageScene* a = make("A");
    driver.runScene(a);
    int ticks = 0;
    a->schedule([&ticks](float) { ++ticks; }, "tick");
    director()->stopAnimation();
    bool served = false;
    // The task has to be served before the loop decides whether to run a frame, otherwise nothing
    // posted could restart a stopped animation.
    MainThreadQueue::getInstance()->post([&] {
        served = true;
        director()->startAnimation();  // a platform event restarting the loop
    });
    driver.step();
    EXPECT_TRUE(served);
    EXPECT_EQ(ticks, 1);  // the same iteration runs the frame once the task restarted it
    director()->stopAnimation();
    // No task restarts the loop this time, so five iterations leave the count as it was.
    driver.step(5);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace engine
