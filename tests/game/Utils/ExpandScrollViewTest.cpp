// Telling a scroll from a tap on the item lists: the travel along each scroll direction that counts
// as a scroll, kept for the rest of the touch and cleared by the release, and the order in which an
// item inside the list and a button handed on to it see the flag.
#include "ExpandScrollView.h"

#include <gtest/gtest.h>

#include <vector>

#include "ItemButton.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

using Direction = ui::ScrollView::Direction;

class ExpandScrollViewTest : public SceneTest {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        driver.runScene(scene);
        // The view covers x 100..500, y 100..400; its content scrolls both ways.
        list = ExpandScrollView::create();
        list->setContentSize(Size(400, 300));
        list->setPosition(Vec2(100, 100));
        list->setInnerContainerSize(Size(1600, 1200));
        scene->addChild(list);
    }

    Scene* scene = nullptr;
    ExpandScrollView* list = nullptr;
};

TEST_F(ExpandScrollViewTest, MoreThanTenPointsAlongTheScrollDirectionIsAScroll)
{
    // The middle of the view: 100 + 400 / 2 and 100 + 300 / 2.
    const Vec2 start(300, 250);
    struct Case {
        Direction direction;
        // Offsets are all measured from the touch-down point: {6, 0}, {12, 0} is two steps of 6
        // points, neither above the limit, that add up to 12.
        std::vector<Vec2> moves;  // from the start
        bool scrolled;
    };
    // The limit is exclusive, so exactly 10 is still a tap. With BOTH, each axis is judged by
    // itself: {10, 10} is a tap though the straight distance is about 14.
    const Case cases[] = {
        {Direction::HORIZONTAL, {{10, 0}}, false},
        {Direction::HORIZONTAL, {{10.5f, 0}}, true},
        {Direction::HORIZONTAL, {{-10.5f, 0}}, true},
        {Direction::HORIZONTAL, {{10, 80}}, false},
        {Direction::HORIZONTAL, {{6, 0}, {12, 0}}, true},  // counted from the start, not per step
        {Direction::HORIZONTAL, {{30, 0}, {0, 0}}, true},  // out and back
        {Direction::VERTICAL, {{0, 10}}, false},
        {Direction::VERTICAL, {{0, -10.5f}}, true},
        {Direction::VERTICAL, {{80, 10}}, false},
        {Direction::BOTH, {{10, 10}}, false},
        {Direction::BOTH, {{10.5f, 0}}, true},
        {Direction::BOTH, {{0, 10.5f}}, true},
        {Direction::NONE, {{80, 80}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(c.direction) << ", last move ("
                                        << c.moves.back().x << ", " << c.moves.back().y << ")");
        // The rows reuse one view, so each relies on the flag being cleared and the content being
        // at rest after the row before.
        list->setDirection(c.direction);
        driver.touchDown(start);
        EXPECT_FALSE(list->isScrolled());
        for (const Vec2& move : c.moves) {
            driver.touchMove(start + move);
            driver.step();
        }
        EXPECT_EQ(list->isScrolled(), c.scrolled);
        driver.touchUp(start + c.moves.back());
        EXPECT_FALSE(list->isScrolled()) << "cleared at the release";
        driver.step(120);  // let any coasting settle
    }
}

TEST_F(ExpandScrollViewTest, AnItemSeesTheFlagOfTheEndingTouchBeforeTheViewClearsIt)
{
    list->setDirection(Direction::HORIZONTAL);
    // As tall as the view, which leaves nothing to scroll vertically.
    list->setInnerContainerSize(Size(1600, 300));
    ItemButton* item = ItemButton::create();
    item->initWithName("content/common/tip/hand.png");  // 100 x 120
    list->getInnerContainer()->addChild(item);
    item->setPosition(Vec2(200, 150));  // in the world: x 250..350, y 190..310
    std::vector<bool> seen;
    // The flag is sampled inside the item's click, the moment at which a scene has to decide
    // between a tap and a scroll.
    item->clickCallback = [this, &seen](ItemButton*) { seen.push_back(list->isScrolled()); };

    driver.tap(Vec2(300, 250));
    EXPECT_EQ(seen, std::vector<bool>{false}) << "a tap";

    seen.clear();
    // Goes 30 points out and ends where it began, so the end point alone would look like a tap;
    // the flag has to remember the travel.
    driver.drag({{300, 250}, {330, 250}, {300, 250}});
    EXPECT_EQ(seen, std::vector<bool>{true}) << "a drag out and back onto the item";
    EXPECT_FALSE(list->isScrolled());

    driver.step(120);  // the release let the content coast; wait until it rests
    seen.clear();
    const float before = list->getInnerContainerPosition().x;
    // Taken from the item's present place, as the earlier drag may have shifted the content.
    // Starting 40 right of its centre keeps the release on the 100-point-wide picture: 40 right of
    // centre if the content follows the finger, 40 left if it stays put.
    const float x = item->convertToWorldSpace(Vec2::ZERO).x + 40;  // near the picture's right edge
    driver.drag({{x, 250}, {x - 20, 250}, {x - 50, 250}, {x - 80, 250}}, 10);
    EXPECT_EQ(seen, std::vector<bool>{true}) << "the item still reports; its scene ignores it";
    EXPECT_LT(list->getInnerContainerPosition().x, before) << "a drag that starts on an item scrolls the list";
}

TEST_F(ExpandScrollViewTest, AButtonInsideHandsItsTouchToTheView)
{
    list->setDirection(Direction::HORIZONTAL);
    list->setInnerContainerSize(Size(1600, 300));
    ui::Button* button = ui::Button::create("content/common/tip/hand.png");
    list->getInnerContainer()->addChild(button);
    button->setPosition(Vec2(200, 150));
    std::vector<ui::Widget::TouchEventType> events;
    button->addTouchEventListener([&events](Ref*, ui::Widget::TouchEventType type) { events.push_back(type); });

    driver.touchDown(Vec2(300, 250));
    // 11 points from the touch-down, just over the limit.
    driver.touchMove(Vec2(311, 250));
    EXPECT_TRUE(list->isScrolled());
    EXPECT_EQ(events.back(), ui::Widget::TouchEventType::CANCELED) << "the scroll takes the press over";
    driver.touchUp(Vec2(311, 250));
    EXPECT_FALSE(list->isScrolled());
}

TEST_F(ExpandScrollViewTest, TheCallbackHearsEachPhaseAndTheReleaseHandlingCanBeSkipped)
{
    list->setDirection(Direction::HORIZONTAL);
    std::vector<int> phases;
    // The phases are 0 for the touch-down, 1 for a move and 2 for the end, whether by release or
    // by cancel.
    list->touchEventCallback = [this, &phases](ExpandScrollView* view, int phase) {
        EXPECT_EQ(view, list);
        phases.push_back(phase);
    };
    for (bool releaseLogic : {true, false}) {
        SCOPED_TRACE(releaseLogic ? "with the release handling" : "without it");
        phases.clear();
        // Goes back to the left end so that both passes have the same room for a fling to the
        // left.
        list->jumpToLeft();
        list->releaseLogicEnabled = releaseLogic;
        driver.drag({{450, 250}, {400, 250}, {350, 250}, {300, 250}});  // a quick fling to the left
        // Four points make one touch-down, three moves and one release.
        EXPECT_EQ(phases, (std::vector<int>{0, 1, 1, 1, 2}));
        EXPECT_EQ(list->isAutoScrolling(), releaseLogic) << "the content coasts on only with it";
        // Skipping the release handling stops the coasting but must not leave the flag set for the
        // next touch.
        EXPECT_FALSE(list->isScrolled());
        driver.step(120);
    }

    phases.clear();
    // The loop left `releaseLogicEnabled` false, so the cancel is checked with the release
    // handling off.
    driver.touchDown(Vec2(300, 250));
    driver.touchMove(Vec2(340, 250));
    driver.touchCancel();
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(list->isScrolled()) << "cleared when the touch is cancelled";
}

}  // namespace
