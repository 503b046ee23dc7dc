// Scene switching: the transition table, what replace, push and the two pops do to the stack and
// to the stage, and the drop of covered scenes once a change has settled.
#include "SceneManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionGrid.h"
#include "engine/director/TransitionMoveIn.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/testing/SceneTest.h"

using namespace engine;

namespace {

// A stand-in for a game scene: counts how often it entered the stage and whether it still lives.
template <int N>
class Stage : public Layer {
public:
    static Stage* create() { return createAutoreleased<Stage>(); }
    static Scene* scene() { return SceneManager::wrapInScene(create(), name()); }
    // The stage's number goes into the scene's name, so Stage<2> shows up as "Stage2" in
    // runningSceneName().
    static std::string name() { return "Stage" + std::to_string(N); }
    // Each instantiation has its own counters, so Stage<1> and Stage<2> are counted apart although
    // they share this code.
    static inline int enters = 0;
    // Follows constructor and destructor only and is not reset between tests; setting it to zero
    // while a stage still lived would let that stage's destructor take it below zero.
    static inline int alive = 0;

    Stage() { ++alive; }
    ~Stage() override { --alive; }
    void onEnter() override
    {
        Layer::onEnter();
        // Counts each entry, not each object: a covered scene that comes back on stage adds one
        // more.
        ++enters;
    }
};

class SceneManagerTest : public SceneTest {
protected:
    void SetUp() override { Stage<1>::enters = Stage<2>::enters = Stage<3>::enters = Stage<4>::enters = 0; }
    // Applies the requested change and steps until no transition runs.
    void settle()
    {
        // The change is applied in a frame, so this step has to come first: without it no
        // transition would be running yet and the wait below would end at once.
        driver.step();
        // The limit is twice the 1 s a transition lasts.
        ASSERT_TRUE(stepUntil([&] { return !director()->isInTransition(); }, 2.0f));
    }
};

TEST_F(SceneManagerTest, EachIndexMakesTheTransitionItNames)
{
    struct Case {
        int index;
        // A predicate and not just a type, because the fades differ by colour and the page turns
        // by direction; the other kinds are told apart by class alone.
        std::function<bool(Scene*)> isExpected;
    };
    auto fadeOf = [](const Color3B& colour) {
        // The colour is captured by copy, since the returned predicate outlives this call.
        return [colour](Scene* s) {
            auto* fade = dynamic_cast<TransitionFade*>(s);
            return fade && fade->getColorLayer()->getColor() == colour;
        };
    };
    auto pageTurn = [](bool backwards) {
        return [backwards](Scene* s) {
            auto* turn = dynamic_cast<TransitionPageTurn*>(s);
            return turn && turn->isBackwards() == backwards;
        };
    };
    // The null pointer passed in only carries a type: decltype turns it into the target of the
    // cast, and it is never dereferenced.
    auto kind = [](auto* typed) { return [](Scene* s) { return dynamic_cast<decltype(typed)>(s) != nullptr; }; };
    // Indices 0 to 8 each have their own entry. -1 and 9 lie just outside on either side and both
    // fall back to the black fade; white belongs to index 0.
    const Case cases[] = {
        {0, fadeOf(Color3B::WHITE)},
        {1, pageTurn(false)},
        {2, pageTurn(true)},
        {3, kind(static_cast<TransitionSplitRows*>(nullptr))},
        {4, kind(static_cast<TransitionSplitCols*>(nullptr))},
        {5, kind(static_cast<TransitionTurnOffTiles*>(nullptr))},
        {6, kind(static_cast<TransitionMoveInR*>(nullptr))},
        {7, kind(static_cast<TransitionMoveInT*>(nullptr))},
        {8, kind(static_cast<TransitionMoveInB*>(nullptr))},
        {-1, fadeOf(Color3B::BLACK)},
        {9, fadeOf(Color3B::BLACK)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Scene* incoming = Scene::create();
        Scene* transition = SceneManager::createTransitionScene(incoming, c.index);
        EXPECT_TRUE(c.isExpected(transition));
        auto* asTransition = dynamic_cast<TransitionScene*>(transition);
        ASSERT_NE(asTransition, nullptr);
        EXPECT_FLOAT_EQ(asTransition->getDuration(), 1.0f);
        EXPECT_EQ(asTransition->getInScene(), incoming);
    }
}

TEST_F(SceneManagerTest, TheFirstReplacementRunsAtOnceWithoutAFade)
{
    SceneManager::replaceTheScene<Stage<1>>(false, -1);
    driver.step();
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(runningSceneName(), "Stage1");
    EXPECT_EQ(Stage<1>::enters, 1);
}

TEST_F(SceneManagerTest, AReplacementFadesThroughWhiteWhateverTheIndexAndKeepsTheDepth)
{
    SceneManager::replaceTheScene<Stage<1>>(false, -1);
    driver.step();
    // In the table these indices stand for a black fade, turned-off tiles and a move-in from the
    // bottom, yet a replacement gives the white fade for each. From the second pass on, one
    // Stage<2> replaces another, so every pass must settle before the next begins.
    for (int index : {-1, 5, 8}) {
        SCOPED_TRACE(index);
        SceneManager::replaceTheScene<Stage<2>>(true, index);
        driver.step();
        auto* fade = dynamic_cast<TransitionFade*>(director()->getRunningTransition());
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->getColorLayer()->getColor(), Color3B::WHITE);
        EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
        EXPECT_EQ(runningSceneName(), "Stage2");
        // The running transition does not count as a level of its own.
        EXPECT_EQ(director()->getSceneCount(), 1u);
        // Still fading after 0.9 s, settled by 1.0 s.
        driver.advance(0.9f);
        EXPECT_TRUE(director()->isInTransition());
        driver.advance(0.1f);
        EXPECT_FALSE(director()->isInTransition());
    }
    // Without the flag the change is a cut.
    SceneManager::replaceTheScene<Stage<3>>(false, 0);
    driver.step();
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(runningSceneName(), "Stage3");
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(SceneManagerTest, PushAddsALevelAndPopBringsTheCoveredSceneBackOnStage)
{
    SceneManager::replaceTheScene<Stage<1>>(false, -1);
    driver.step();
    SceneManager::pushTheScene<Stage<2>>(0);
    driver.step();
    EXPECT_TRUE(director()->isInTransition());
    // The new level counts from the first frame of the transition, not from its end.
    EXPECT_EQ(director()->getSceneCount(), 2u);
    settle();
    EXPECT_EQ(runningSceneName(), "Stage2");
    EXPECT_EQ(Stage<1>::alive, 1);

    SceneManager::popScene();
    driver.step();
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(runningSceneName(), "Stage1");
    // One entry for the first showing and one for the return; the pop needs a single frame and no
    // transition.
    EXPECT_EQ(Stage<1>::enters, 2);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(SceneManagerTest, APopWithOneSceneIsLoggedAndIgnored)
{
    SceneManager::replaceTheScene<Stage<1>>(false, -1);
    driver.step();
    SceneManager::popScene();
    driver.step();
    EXPECT_EQ(runningSceneName(), "Stage1");
    // Popping the last scene would leave nothing to run, so the request must neither empty the
    // stack nor end the game.
    EXPECT_FALSE(director()->hasEnded());
    EXPECT_TRUE(driver.log().contains("popScene with one scene"));
}

TEST_F(SceneManagerTest, PopToRootThenReplaceFromThreeLevelsLeavesOnlyTheNewScene)
{
    SceneManager::replaceTheScene<Stage<1>>(false, -1);
    driver.step();
    SceneManager::pushTheScene<Stage<2>>(0);
    settle();
    SceneManager::pushTheScene<Stage<3>>(0);
    settle();
    ASSERT_EQ(director()->getSceneCount(), 3u);

    // Both requests are made with no frame between them. The pop leaves Stage1 as the only level
    // and the replacement takes its place, so the depth goes from 3 to 1.
    SceneManager::popToRootScene();
    SceneManager::replaceTheScene<Stage<4>>(true, -1);
    settle();
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(runningSceneName(), "Stage4");
    // One more frame is run before the living stages are counted.
    driver.step();
    EXPECT_EQ(Stage<1>::alive + Stage<2>::alive + Stage<3>::alive, 0);
}

TEST_F(SceneManagerTest, CoveredScenesAreDroppedOnceTheReplacementHasSettled)
{
    SceneManager::replaceTheScene<Stage<1>>(false, -1);
    driver.step();
    SceneManager::pushTheScene<Stage<2>>(0);
    settle();

    // What the share screen's Next does: replace only the top scene, then ask for the drop.
    SceneManager::replaceTheScene<Stage<3>>(true, -1);
    SceneManager::dropCoveredScenesOnceSettled();
    driver.advance(0.5f);
    // The two levels are the covered Stage1 and the incoming Stage3, which took Stage2's place at
    // the top.
    EXPECT_EQ(director()->getSceneCount(), 2u) << "nothing is dropped while the fade runs";
    EXPECT_EQ(Stage<1>::alive, 1);
    settle();
    // The drop is not looked for in the frame the fade ends but two frames later.
    driver.step(2);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(runningSceneName(), "Stage3");
    EXPECT_EQ(Stage<1>::alive, 0);
    EXPECT_EQ(Stage<2>::alive, 0);
    // Dropping by way of a pop would have put Stage1 on stage again and made this 2.
    EXPECT_EQ(Stage<1>::enters, 1) << "the dropped scene never came back on stage";

    // The hook is spent: a later push keeps its covered scene.
    SceneManager::pushTheScene<Stage<4>>(0);
    settle();
    driver.step(2);
    // Stage3 under Stage4. Had the request for a drop still been in force, only one level would be
    // left.
    EXPECT_EQ(director()->getSceneCount(), 2u);
}

}  // namespace
