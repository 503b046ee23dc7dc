// The button bar on a screen wider than the design area: where each button goes, which touches
// reach the bar's callback, re-showing a button (one animation, restarted), hiding before any
// show, and the buttons that take no presses while they fade or drop in.
#include "GameUILayoutLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "../GameSceneTest.h"
#include "TiskVisibleRect.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;
using engine::ui::Button;

namespace {

// 1136 × 640 pixels: the visible area is 88 points wider than the design area on each side.
class GameUILayoutLayerTest : public GameSceneTest {
protected:
    GameUILayoutLayerTest() : GameSceneTest(Size(1136.0f, 640.0f)) {}
    void SetUp() override
    {
        bar = GameUILayoutLayer::create();
        // Records the tags in the order the presses arrive, so a test can check both which buttons
        // answered and how often.
        bar->buttonCallback = [this](Button* button) { pressed.push_back(button->getTag()); };
        Scene* scene = Scene::create();
        scene->addChild(bar);
        driver.runScene(scene);
    }
    // Null when the bar has not made that button yet, as before its first show.
    Button* button(int tag) const { return dynamic_cast<Button*>(bar->getButton(tag)); }
    // The button must exist already. The point is worked out anew on each call, so it follows a
    // button that is still moving.
    Vec2 centreOf(int tag) const
    {
        Node* node = bar->getButton(tag);
        return node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }

    GameUILayoutLayer* bar = nullptr;
    std::vector<int> pressed;
};

TEST_F(GameUILayoutLayerTest, EachButtonGoesToItsPlace)
{
    // Together these four calls bring up every button in the table below, and More as well.
    bar->showShareUILayout(false);
    bar->showResetLayout(false);
    bar->showEatAgainLayout(true, false);
    bar->showHomeUILayout(true);
    struct Case {
        int tag;
        Vec2 design;
        int bx, by;
    };
    const Case cases[] = {
        {TAG_BACK, {58, 580}, BORDER_LEFT, BORDER_TOP},    {TAG_NEXT, {900, 580}, BORDER_RIGHT, BORDER_TOP},
        {TAG_RESET, {900, 476}, BORDER_RIGHT, BORDER_TOP}, {TAG_DOWNLOAD, {58, 380}, BORDER_LEFT, BORDER_TOP},
        {TAG_EMAIL, {58, 480}, BORDER_LEFT, BORDER_TOP},   {TAG_HOME, {900, 480}, BORDER_RIGHT, BORDER_TOP},
        {TAG_AGAIN, {480, 320}, BORDER_NONE, BORDER_NONE}, {TAG_PLAY, {480, 200}, BORDER_NONE, BORDER_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_NE(button(c.tag), nullptr);
        // The expected value comes from the adapting helper itself, so the plain numbers after the
        // loop are needed to pin down what the helper does.
        EXPECT_EQ(button(c.tag)->getPosition(), TiskVisibleRect::getPositionAdapted(c.design, c.bx, c.by));
    }
    EXPECT_FLOAT_EQ(button(TAG_BACK)->getPosition().x, 58.0f);
    // The right border takes the whole extra width, 2 × 88 = 176, so Next stands at 1076. That is
    // 60 points from the edge of 1136, just as 900 is from 960. The left border adds nothing.
    EXPECT_FLOAT_EQ(button(TAG_NEXT)->getPosition().x, 900.0f + 176.0f);
    // More sits with its own corner 15 points in from the bottom-left corner of the screen.
    Rect more = button(TAG_MORE)->getBoundingBox();
    EXPECT_FLOAT_EQ(more.getMinX(), 15.0f);
    EXPECT_FLOAT_EQ(more.getMinY(), 15.0f);

    // The flag decides where Play stands: 480 across with true, 444 with false.
    bar->showHomeUILayout(false);
    EXPECT_EQ(button(TAG_PLAY)->getPosition(), TiskVisibleRect::getPositionAdapted({444, 200}));
}

TEST_F(GameUILayoutLayerTest, OnlyAReleaseOverTheButtonReachesTheCallback)
{
    bar->showNextLayout(false);
    Vec2 next = centreOf(TAG_NEXT);
    driver.touchDown(next);
    // Five points keep the finger over the button, so the release that follows still counts as a
    // press.
    driver.touchMove(next + Vec2(5, 0));
    EXPECT_TRUE(pressed.empty()) << "began and moved do nothing";
    driver.touchUp(next + Vec2(5, 0));
    EXPECT_EQ(pressed, (std::vector<int>{TAG_NEXT}));

    driver.drag({next, next - Vec2(300, 0)});  // lifted off the button
    // A cancelled touch ends without a release, so like the drag above it adds nothing to the
    // list.
    driver.touchDown(next);
    driver.touchCancel();
    EXPECT_EQ(pressed, (std::vector<int>{TAG_NEXT}));

    // Nobody listening: the release is dropped, and the button answers again once someone is.
    const auto callback = bar->buttonCallback;
    bar->buttonCallback = nullptr;
    EXPECT_NO_THROW(driver.tap(next));
    bar->buttonCallback = callback;
    driver.tap(next);
    EXPECT_EQ(pressed, (std::vector<int>{TAG_NEXT, TAG_NEXT}));
}

TEST_F(GameUILayoutLayerTest, ShowingTwiceRunsOnePulseFromTheStart)
{
    bar->showNextLayout(true);
    driver.advance(0.75f);
    Button* next = button(TAG_NEXT);
    bar->showNextLayout(true);
    // A second pulse added on top of the first would make this 2, and both would be setting the
    // scale.
    EXPECT_EQ(next->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(button(TAG_NEXT), next);
    // The pulse peaks at 1.1 after 0.5 s and is back at 1.0 after 1 s. Had the first one run on,
    // it would be at 1.25 s here and away from its peak.
    driver.advance(0.5f);
    EXPECT_NEAR(next->getScale(), 1.1f, 1e-4f) << "the pulse began again at the second call";
    driver.advance(0.5f);
    EXPECT_NEAR(next->getScale(), 1.0f, 1e-4f);

    // Showing without animation also has to stop a pulse that is already running.
    bar->showNextLayout(false);
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
}

TEST_F(GameUILayoutLayerTest, HidingWorksBeforeAndAfterAShow)
{
    // Hiding must not create the button it is asked to hide: the bar still has no children
    // afterwards.
    bar->hideNext();
    bar->hideReset();
    EXPECT_EQ(bar->getButton(TAG_NEXT), nullptr);
    EXPECT_EQ(bar->getChildrenCount(), 0u);

    bar->showNextLayout(true);
    Button* next = button(TAG_NEXT);
    // Hiding keeps the button in the bar, invisible and disabled. The next show brings back the
    // same object, so a pointer to it stays good.
    bar->hideNext();
    EXPECT_FALSE(next->isVisible());
    EXPECT_FALSE(next->isEnabled());
    driver.tap(centreOf(TAG_NEXT));
    EXPECT_TRUE(pressed.empty());

    bar->showNextLayout(true);
    EXPECT_EQ(button(TAG_NEXT), next);
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(next->isEnabled());
    driver.tap(centreOf(TAG_NEXT));
    EXPECT_EQ(pressed, (std::vector<int>{TAG_NEXT}));
}

TEST_F(GameUILayoutLayerTest, TheResetHopEndsWhereItStarted)
{
    bar->showResetLayout(true);
    Vec2 rest = button(TAG_RESET)->getPosition();
    // 1.5 s falls within the hop and 3.1 s lies past its end. The comparison at the end is exact,
    // so a hop that drifted even slightly would fail.
    driver.advance(1.5f);
    EXPECT_NE(button(TAG_RESET)->getPosition(), rest);
    driver.advance(1.6f);
    EXPECT_EQ(button(TAG_RESET)->getPosition(), rest);
}

TEST_F(GameUILayoutLayerTest, TheAgainButtonTakesNoPressWhileItDropsIn)
{
    EXPECT_FALSE(bar->eatAgainIsShow());
    bar->showEatAgainLayout(false, true);
    EXPECT_TRUE(bar->eatAgainIsShow());
    Button* again = button(TAG_AGAIN);
    Vec2 landing = TiskVisibleRect::getPositionAdapted({480, 320});
    // The drop starts 640 points, one design height, above the landing place: at 960 for a landing
    // at 320.
    EXPECT_EQ(again->getPosition(), landing + Vec2(0, 640));
    // Four waits make 1.8 s, and each tap adds a frame after the touch and one after the release,
    // so the button is still dropping at about 1.9 s. The 0.25 s after the loop carries it past
    // the landing.
    for (int i = 0; i < 4; ++i) {
        driver.advance(0.45f);
        EXPECT_FALSE(again->isEnabled());
        // The tap aims at where the button is at this moment, so it is refused for being disabled
        // and not for missing.
        driver.tap(centreOf(TAG_AGAIN));
    }
    EXPECT_TRUE(pressed.empty());
    driver.advance(0.25f);
    EXPECT_TRUE(again->isEnabled());
    EXPECT_NEAR(again->getPosition().y, landing.y, 1e-3f);
    driver.tap(centreOf(TAG_AGAIN));
    EXPECT_EQ(pressed, (std::vector<int>{TAG_AGAIN}));
}

TEST_F(GameUILayoutLayerTest, HomeButtonsTakePressesOnlyOnceFadedIn)
{
    bar->showHomeUILayout(true);
    EXPECT_EQ(button(TAG_PLAY)->getOpacity(), 0);
    // Late in the fade the buttons are nearly opaque but must still refuse presses. The 0.2 s
    // further on takes them past the end, to opacity 255.
    driver.advance(2.4f);
    driver.tap(centreOf(TAG_PLAY));
    driver.tap(centreOf(TAG_MORE));
    EXPECT_TRUE(pressed.empty());
    driver.advance(0.2f);
    EXPECT_EQ(button(TAG_PLAY)->getOpacity(), 255);
    EXPECT_EQ(button(TAG_MORE)->getOpacity(), 255);
    driver.tap(centreOf(TAG_PLAY));
    driver.tap(centreOf(TAG_MORE));
    EXPECT_EQ(pressed, (std::vector<int>{TAG_PLAY, TAG_MORE}));
}

}  // namespace
