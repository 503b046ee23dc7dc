// The base scene: its layers and bar, the resource folder, the banner and Back-key registration
// while on stage, the Back key's table (a dialog open, none open, covered by a pushed scene), the
// leave-page answers, the virtual button hook, and a failing init.
#include "ExtensionScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameSceneTest.h"
#include "Dialog.h"
#include "DragNode.h"
#include "GameUILayoutLayer.h"
#include "KeypadDispatchCenter.h"
#include "SceneManager.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// A plain game scene that records what reaches its hooks.
class PlainScene : public ExtensionScene {
public:
    static PlainScene* create() { return createAutoreleased<PlainScene>(); }
    // create() can return null when init fails; the result is still a scene, just one without
    // children.
    static Scene* scene() { return SceneManager::wrapInScene(create(), "PlainScene"); }
    bool init() override
    {
        // The base init runs first, so a failure asked for through failInit comes after the base
        // scene has been built.
        if (!ExtensionScene::init()) return false;
        setExPath("content/home/");
        // A recognisable number, looked for later in GameUIEvent to show that a button press
        // carries it along.
        stepCode = 42;
        return !failInit;
    }
    // The press is noted and then passed to the base, so the usual handling still takes place.
    void onButtonCallback(ui::Button* button) override
    {
        pressed.push_back(button->getTag());
        ExtensionScene::onButtonCallback(button);
    }
    // The key is counted before the base handles it. The base part opens and closes the leave
    // question, so the dialog tests need this call.
    void onKeyBackClicked() override
    {
        ++backs;
        ExtensionScene::onKeyBackClicked();
    }
    void dragNodeClicked(DragNode*, Vec2 point) override { clicks.push_back(point); }
    using ExtensionScene::_createDrageNode;

    // The flag is static because create() runs init before a test holds any object on which it
    // could be set.
    static inline bool failInit = false;
    std::vector<int> pressed;
    std::vector<Vec2> clicks;
    int backs = 0;
};

class ExtensionSceneTest : public GameSceneTest {
protected:
    // The flag outlives the test that sets it, so it is cleared here; otherwise every later scene
    // would fail to build.
    void TearDown() override { PlainScene::failInit = false; }

    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a pointer.
    PlainScene* start()
    {
        PlainScene* scene = runGameScene<PlainScene>();
        EXPECT_NE(scene, nullptr);
        return scene;
    }
    // The dialog is searched for by tag among the running scene's direct children, and the answer
    // is null when none is open.
    Dialog* openDialog() const { return runningScene()->getChildByTag<Dialog>(DIALOG_TAG); }
    // Presses the dialog's yes (or no) button and lets its closing animation run.
    void answer(bool yes)
    {
        Dialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        // onBack() is the yes and dismiss() is the no. Neither answers at once, so time is
        // advanced afterwards.
        yes ? dialog->onBack() : dialog->dismiss();
        driver.advance(0.5f);
    }
};

TEST_F(ExtensionSceneTest, BuildsItsThreeLayersAndTheBarAndLooksUpItsFolder)
{
    PlainScene* scene = start();
    // The gaps of 100 between the layers fix the drawing order: background, content, then the user
    // interface with the bar.
    EXPECT_EQ(scene->getBGLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(scene->getContentLayer()->getLocalZOrder(), 100);
    EXPECT_EQ(scene->getUILayer()->getLocalZOrder(), 200);
    EXPECT_EQ(scene->getUILayout()->getParent(), scene->getUILayer());
    EXPECT_EQ(scene->getUILayout()->getLocalZOrder(), 10);
    EXPECT_EQ(scene->localPath("logo0.png"), "content/home/logo0.png");
    scene->setExPath("");
    EXPECT_EQ(scene->localPath("logo0.png"), "logo0.png");
    EXPECT_EQ(runningSceneName(), "PlainScene");
}

TEST_F(ExtensionSceneTest, OnStageItShowsTheBannerAndHearsTheBackKey)
{
    // Others may already be registered, so the test compares with the count taken beforehand and
    // does not expect a fixed number.
    std::size_t before = KeypadDispatchCenter::getInstance()->getDelegateCount();
    PlainScene* scene = start();
    EXPECT_TRUE(AdsManager::getInstance()->isBannerShown());
    EXPECT_EQ(KeypadDispatchCenter::getInstance()->getDelegateCount(), before + 1);
    driver.pressBack();
    EXPECT_EQ(scene->backs, 1);
}

TEST_F(ExtensionSceneTest, BackOpensTheLeaveQuestionOrClosesAnOpenDialogWithoutAnAnswer)
{
    start();
    driver.pressBack();
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), DIALOG_TAG);
    EXPECT_EQ(dialog->getDialogType(), DIALOG_YES_NO);
    EXPECT_EQ(dialog->getDialogSize(), Size(600, 330));
    EXPECT_EQ(dialog->getPosition(), director()->getVisibleOrigin());
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Are you sure you want to leave this page?");

    // Any dialog with the tag counts, and closing it answers nothing.
    bool answered = false;
    // Both callbacks of the scene's own dialog are replaced by one that sets the flag, so an
    // answer of either kind would be seen.
    dialog->positiveCallback = dialog->negativeCallback = [&](void*) { answered = true; };
    driver.pressBack();
    driver.step();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_FALSE(answered);

    // A third press opens the question again, which shows that the second one really took the old
    // dialog away.
    driver.pressBack();
    EXPECT_NE(openDialog(), nullptr);
}

TEST_F(ExtensionSceneTest, NoClosesTheQuestionAndTheLoopPlaysOn)
{
    start();
    AudioHelp::getInstance()->playLoopEffect("BBQGrill.mp3");
    driver.pressBack();
    answer(false);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(runningSceneName(), "PlainScene");
    EXPECT_EQ(audio->count("stopEffect"), 0u);
    // Six more seconds give a delayed change of page time to show itself.
    driver.advance(6.0f);
    EXPECT_EQ(runningSceneName(), "PlainScene");
}

TEST_F(ExtensionSceneTest, YesStopsTheLoopAtOnceThenTheAdScreenLeadsHomeWithOneSceneLeft)
{
    start();
    // A second scene is pushed so that the way home has something to clear away: two scenes
    // before, one after.
    SceneManager::pushTheScene<PlainScene>(0);
    ASSERT_TRUE(stepUntilScene("PlainScene"));
    // Both scenes bear the same name, so the wait above cannot tell them apart. These steps let
    // the push finish, and the count of two confirms it.
    driver.step(60);
    ASSERT_EQ(director()->getSceneCount(), 2u);
    AudioHelp::getInstance()->playLoopEffect("BBQGrill.mp3");
    // The number of the effect just started, kept to check that this one is stopped and not some
    // other.
    unsigned int loop = audio->activeEffects().back();

    driver.pressBack();
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->onBack();
    // The answer runs when the dialog has shrunk away: the loop stops in that frame, before any
    // ad screen exists.
    ASSERT_TRUE(stepUntil([&] { return audio->count("stopEffect") > 0; }, 1.0f));
    EXPECT_EQ(audio->callsTo("stopEffect").front().id, loop);
    EXPECT_EQ(findInScene<AdLoadingLayerBase>(), nullptr);
    driver.step();
    // The ad screen comes one step after the loop was stopped, so the sound is already silent when
    // it appears.
    EXPECT_NE(findInScene<AdLoadingLayerBase>(), nullptr);
    EXPECT_EQ(ads[ADS_CROSSPROMO]->countCalls("show"), 1u);

    ASSERT_TRUE(stepUntilScene("HomeScene", 10.0f));
    // Going home must not stack a scene on the two that were there: only HomeScene remains.
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(ExtensionSceneTest, BackReachesThePushedSceneNotTheCoveredOne)
{
    PlainScene* covered = start();
    SceneManager::pushTheScene<PlainScene>(0);
    ASSERT_TRUE(stepUntilScene("PlainScene"));
    driver.step(60);
    auto* top = findInScene<PlainScene>();
    // If the push had not finished, the search would find the covered scene itself and the counts
    // below would prove nothing.
    ASSERT_NE(top, covered);
    driver.pressBack();
    EXPECT_EQ(top->backs, 1);
    EXPECT_EQ(covered->backs, 0);

    // Popped back, the covered scene hears the key again.
    top->pressed.clear();
    // The popped scene may be freed here, so top is not touched again. The covered one was kept by
    // the scene stack all the time.
    SceneManager::popScene();
    driver.step();
    driver.pressBack();
    EXPECT_EQ(covered->backs, 1);
}

TEST_F(ExtensionSceneTest, BarPressesReachTheOverrideAndCarryTheStepCode)
{
    PlainScene* scene = start();
    scene->getUILayout()->showNextLayout(false);
    Node* next = scene->getUILayout()->getButton(TAG_NEXT);
    // A real tap at the button's centre, in world coordinates, tests the whole way from touch to
    // override.
    driver.tap(next->convertToWorldSpace(Vec2(next->getContentSize().width / 2, next->getContentSize().height / 2)));
    EXPECT_EQ(scene->pressed, std::vector<int>{TAG_NEXT});
    // The base handler hands the scene's step code on, so this would fail if the override did not
    // call it.
    EXPECT_EQ(GameUIEvent::getInstance()->stepCode, 42);
    EXPECT_EQ(runningSceneName(), "PlainScene") << "a step code without a scene changes nothing";
}

TEST_F(ExtensionSceneTest, ADragNodeStaysAboveTheBarAndReportsToTheHooks)
{
    PlainScene* scene = start();
    DragNode* node = scene->_createDrageNode("content/home/1.png", true);
    ASSERT_NE(node, nullptr);
    // The limit starts at y = 90, which keeps the node's position above the bar.
    EXPECT_EQ(node->getLimitRect(), Rect(0, 90, visibleSize.width, visibleSize.height));
    node->setPosition(300, 300);
    scene->addChildToContentLayer(node);
    driver.step();
    driver.tap(Vec2(300, 300));
    ASSERT_EQ(scene->clicks.size(), 1u);
    // The second argument decides whether the node takes touches at all.
    EXPECT_FALSE(scene->_createDrageNode("content/home/1.png", false)->getTouchEnabled());
}

TEST_F(ExtensionSceneTest, AFailingInitGivesNoSceneObjectAndRegistersNothing)
{
    PlainScene::failInit = true;
    // Taken before the failed attempts, so that a registration left behind by a half-built scene
    // would show in the last check.
    std::size_t before = KeypadDispatchCenter::getInstance()->getDelegateCount();
    EXPECT_EQ(PlainScene::create(), nullptr);
    // Running the wrapper around the missing scene object must work too: it goes on stage empty.
    runScene(PlainScene::scene());
    EXPECT_EQ(findInScene<PlainScene>(), nullptr);
    EXPECT_EQ(runningScene()->getChildrenCount(), 0u);
    EXPECT_EQ(KeypadDispatchCenter::getInstance()->getDelegateCount(), before);
}

}  // namespace
