// Scroll views: container bounds, edges and percentages, the timing of scrolls over time, dragging
// by direction with and without bounce, inertia, and the subclass hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/actions/Easing.h"
#include "engine/actions/MoveBy.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

using Direction = ui::ScrollView::Direction;

// Positions are those of the container's lower left corner inside the view, so scrolling moves
// them below zero. With these sizes x runs from 0 at the left end to 200 - 1000 = -800 at the
// right, and y from 100 - 500 = -400 at the top to 0 at the bottom. The expected numbers in the
// tests below come from these two ranges.
class ScrollViewTest : public test::UiTest {
protected:
    // A 200 x 100 view at (100, 100) over a 1000 x 500 container.
    ui::ScrollView* makeView(Direction direction)
    {
        ui::ScrollView* view = ui::ScrollView::create();
        // The view's size goes first: the container is placed against it, and tests rely on
        // starting at the top, y = -400.
        view->setContentSize({200, 100});
        view->setInnerContainerSize({1000, 500});
        view->setDirection(direction);
        view->setPosition(100, 100);
        scene->addChild(view);
        return view;
    }
    // Down at `from`, then `steps` moves of `by` each followed by a frame; the finger stays down.
    void dragBy(const Vec2& from, const Vec2& by, int steps)
    {
        // Touch points are in scene coordinates, so a drag has to start within x 100-300 and y
        // 100-200 to land on a view from makeView.
        driver.touchDown(from);
        Vec2 at = from;
        for (int i = 0; i < steps; ++i) {
            at += by;
            driver.touchMove(at);
            driver.step();
        }
        // Kept so that the test can lift the finger exactly where the drag ended; releasing
        // elsewhere would add movement of its own.
        lastTouch = at;
    }
    Vec2 lastTouch;
};

TEST_F(ScrollViewTest, ContainerIsNeverSmallerThanTheViewAndKeepsItsTop)
{
    ui::ScrollView* view = makeView(Direction::VERTICAL);
    EXPECT_EQ(view->getAnchorPoint(), Vec2::ZERO);
    // Set after the view's size, a taller container shows its top.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));

    struct Case {
        Size requested, expected;
    };
    // The larger of request and view wins on each axis separately: 50 x 800 becomes 200 x 800, and
    // its top then sits at y = 100 - 800 = -700.
    const Case cases[] = {
        {{1000, 500}, {1000, 500}},
        {{50, 30}, {200, 100}},
        {{50, 800}, {200, 800}},
        {{0, 0}, {200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.requested.width) + " x " + std::to_string(c.requested.height));
        view->jumpToTop();
        view->setInnerContainerSize(c.requested);
        EXPECT_EQ(view->getInnerContainerSize(), c.expected);
        EXPECT_EQ(view->getInnerContainerPosition().y, 100 - c.expected.height) << "the top stays in place";
    }

    // Growing the view grows a container that was the view's size; shrinking it gives the
    // requested size back.
    view->setInnerContainerSize({100, 100});
    // The request of 100 x 100 is smaller than the view both times, so the container follows the
    // view up and down. Had the enlarged 300 x 150 replaced the request, the container would stay
    // that big after the view shrinks.
    view->setContentSize({300, 150});
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 150));
    view->setContentSize({200, 100});
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 100));
}

TEST_F(ScrollViewTest, EdgesAndPercentages)
{
    ui::ScrollView* view = makeView(Direction::BOTH);
    struct Case {
        const char* name;
        void (*jump)(ui::ScrollView*);
        Vec2 position;
        float vertical, horizontal;
    };
    // The rows share one view and build on each other, so their order matters: "right" still reads
    // 100 vertically because "bottom" came before it. A quarter down is -400 + 0.25 * 400 = -300,
    // and 150 percent is held at 100, giving x = -800. No frame runs before the checks, so a
    // duration of 0 has to take effect within the call.
    const Case cases[] = {
        {"top", [](ui::ScrollView* v) { v->jumpToTop(); }, {0, -400}, 0, 0},
        {"bottom", [](ui::ScrollView* v) { v->jumpToBottom(); }, {0, 0}, 100, 0},
        {"right", [](ui::ScrollView* v) { v->jumpToRight(); }, {-800, 0}, 100, 100},
        {"left", [](ui::ScrollView* v) { v->jumpToLeft(); }, {0, 0}, 100, 0},
        {"a quarter down", [](ui::ScrollView* v) { v->scrollToPercentVertical(25, 0, false); }, {0, -300}, 25, 0},
        {"past the end", [](ui::ScrollView* v) { v->scrollToPercentHorizontal(150, 0, false); }, {-800, -300}, 25, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.jump(view);
        EXPECT_EQ(view->getInnerContainerPosition(), c.position);
        EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), c.vertical);
        EXPECT_FLOAT_EQ(view->getScrolledPercentHorizontal(), c.horizontal);
    }

    // Nothing to scroll reads as 0.
    view->setInnerContainerSize({200, 100});
    // The range is zero on both axes here, and a plain division would give 0 / 0, a NaN that fails
    // this comparison.
    EXPECT_EQ(view->getScrolledPercentVertical(), 0.0f);
    EXPECT_EQ(view->getScrolledPercentHorizontal(), 0.0f);
}

TEST_F(ScrollViewTest, ScrollsOverTimeEvenlyOrAttenuated)
{
    struct Case {
        bool attenuated;
        float atHalfTime;
    };
    // Both scrolls run from x = -800 to 0 in one second. The even one is halfway at -400; the
    // attenuated one has 1 - cubicOut(0.5) of the way left, which is an eighth, or -100, for the
    // usual cubic ease-out.
    for (const Case& c : {Case{false, -400.0f}, Case{true, -800.0f * (1.0f - easing::cubicOut(0.5f))}}) {
        SCOPED_TRACE(c.attenuated ? "attenuated" : "even");
        ui::ScrollView* view = makeView(Direction::HORIZONTAL);
        view->jumpToRight();
        view->scrollToLeft(1.0f, c.attenuated);
        EXPECT_TRUE(view->isAutoScrolling());
        driver.advance(0.5f);
        EXPECT_NEAR(view->getInnerContainerPosition().x, c.atHalfTime, 0.5f);
        // The second half takes 30 frames of 1/60 second: 29 must fall short and the next one must
        // land on the edge exactly, with no rounding left over.
        driver.step(29);
        EXPECT_LT(view->getInnerContainerPosition().x, 0.0f) << "not there a frame early";
        driver.step();
        EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400)) << "there after exactly one second";
        EXPECT_FALSE(view->isAutoScrolling());
        view->removeFromParent();
    }

    // A touch on the view stops a scroll in progress where it is.
    ui::ScrollView* view = makeView(Direction::HORIZONTAL);
    view->scrollToRight(1.0f, true);
    driver.advance(0.25f);
    driver.touchDown({150, 150});
    // Read after the touch but before another frame, so any drift during the next half second
    // shows up as a difference.
    float held = view->getInnerContainerPosition().x;
    driver.advance(0.5f);
    EXPECT_EQ(view->getInnerContainerPosition().x, held);
    EXPECT_FALSE(view->isAutoScrolling());
    driver.touchUp({150, 150});
}

TEST_F(ScrollViewTest, DragsAlongItsDirectionOncePastTheThreshold)
{
    struct Case {
        Direction direction;
        Vec2 step;
        Vec2 expected;  // the container's movement
    };
    // Six steps of 5 points: the first two stay within the threshold of 10, the rest drag.
    const Case cases[] = {
        {Direction::VERTICAL, {0, 5}, {0, 20}},     {Direction::VERTICAL, {5, 0}, {0, 0}},
        {Direction::HORIZONTAL, {-5, 0}, {-20, 0}}, {Direction::HORIZONTAL, {0, 5}, {0, 0}},
        {Direction::BOTH, {-5, 5}, {-20, 20}},      {Direction::NONE, {-5, 5}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        ui::ScrollView* view = makeView(c.direction);
        // Coasting would carry the content on after the release and blur the exact distances
        // compared below.
        view->setInertiaScrollEnabled(false);
        // The middle of both ranges leaves room on all sides, so no edge can cut a movement short.
        view->setInnerContainerPosition({-400, -200});
        dragBy({150, 150}, c.step, 6);
        // Moves across the view's direction, or with no direction at all, must not even count as a
        // drag.
        EXPECT_EQ(view->isDragging(), c.expected != Vec2::ZERO);
        driver.touchUp(lastTouch);
        EXPECT_FALSE(view->isDragging());
        // The third move, at 15 points, starts the drag and counts in full, but the first 10
        // points are not made up: 4 * 5 = 20. On the diagonal two moves already cover about 14
        // points in a straight line and still must not drag, so that length is not what the
        // threshold is held against.
        EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-400, -200) + c.expected);
        // The next view takes the same place; one left behind would lie under the same touches.
        view->removeFromParent();
    }

    // Touches outside the view's rectangle are not its own.
    ui::ScrollView* view = makeView(Direction::VERTICAL);
    view->jumpToTop();
    // The finger ends at (50, 150), level with the view but still left of it. If the touch were
    // taken, the content would have followed it by up to 100 points.
    dragBy({50, 50}, {0, 20}, 5);
    driver.touchUp(lastTouch);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
}

TEST_F(ScrollViewTest, EdgesStopOrBounceBack)
{
    for (bool bounce : {false, true}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        ui::ScrollView* view = makeView(Direction::VERTICAL);
        view->setBounceEnabled(bounce);
        view->jumpToBottom();  // at its bottom end: dragging up pulls it past the edge
        dragBy({150, 120}, {0, 20}, 4);
        float pastEdge = view->getInnerContainerPosition().y;
        if (bounce) {
            EXPECT_GT(pastEdge, 0.0f);
            // The finger travels 4 * 20 = 80 points, so content following it one to one would be
            // at 80.
            EXPECT_LT(pastEdge, 70.0f) << "dragging past the edge resists";
        } else {
            EXPECT_EQ(pastEdge, 0.0f);
        }
        // A finger resting before release leaves nothing to coast on; the bounce takes it home.
        driver.step(10);
        driver.touchUp(lastTouch);
        driver.advance(1.0f);
        EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
        EXPECT_FALSE(view->isAutoScrolling());
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, AFlingCoastsOnAndStopsWithinTheBounds)
{
    ui::ScrollView* view = makeView(Direction::HORIZONTAL);
    dragBy({250, 150}, {-20, 0}, 5);
    driver.touchUp(lastTouch);
    float released = view->getInnerContainerPosition().x;
    // The first move of 20 is past the threshold at once and counts whole, hence 5 * 20 = 100. The
    // release itself moves nothing; coasting begins with the next frame.
    EXPECT_EQ(released, -100.0f);
    driver.step();
    EXPECT_LT(view->getInnerContainerPosition().x, released) << "coasts on after the release";
    driver.advance(5.0f);
    float rested = view->getInnerContainerPosition().x;
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_LT(rested, released - 100.0f);
    EXPECT_GE(rested, -800.0f);

    // Without inertia the content stays where the finger left it.
    view->setInertiaScrollEnabled(false);
    view->jumpToLeft();
    dragBy({250, 150}, {-20, 0}, 5);
    driver.touchUp(lastTouch);
    driver.advance(1.0f);
    EXPECT_EQ(view->getInnerContainerPosition().x, -100.0f);

    // A fling into the edge stops there without bounce.
    view->setInertiaScrollEnabled(true);
    view->jumpToRight();
    view->setInnerContainerPosition({-700, 0});
    // There are 100 points left to the right end and the finger covers 4 * 30 = 120, which would
    // put x at -820. Neither the drag nor the coasting after it may pass -800.
    dragBy({250, 150}, {-30, 0}, 4);
    driver.touchUp(lastTouch);
    driver.advance(3.0f);
    EXPECT_EQ(view->getInnerContainerPosition().x, -800.0f);
}

TEST_F(ScrollViewTest, RunsActionsLikeAnyNode)
{
    ui::ScrollView* view = makeView(Direction::HORIZONTAL);
    view->runAction(MoveBy::create(0.5f, {-100, 0}));
    driver.advance(0.5f);
    // The action moves the view itself from x = 100 to 0, while the container's position is
    // relative to the view and stays as it was.
    EXPECT_EQ(view->getPosition(), Vec2(0, 100));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400)) << "the content moves with the view";
}

// A subclass extending the handlers and the release hook, as a game's list does.
class LoggingScrollView : public ui::ScrollView {
public:
    static LoggingScrollView* create() { return createAutoreleased<LoggingScrollView>(); }

    bool onTouchBegan(Touch* touch, Event* event) override
    {
        // The base runs first because the log entry depends on its answer. That answer must be
        // passed on: a refused touch brings no further calls.
        bool taken = ScrollView::onTouchBegan(touch, event);
        log.push_back(taken ? "began:taken" : "began:refused");
        return taken;
    }
    void onTouchMoved(Touch* touch, Event* event) override
    {
        log.push_back("moved");
        ScrollView::onTouchMoved(touch, event);
    }
    void onTouchEnded(Touch* touch, Event* event) override
    {
        // Logged before the base call, since the base calls handleReleaseLogic from within; the
        // other way round "release" would come before "ended".
        log.push_back("ended");
        ScrollView::onTouchEnded(touch, event);
    }
    void onTouchCancelled(Touch* touch, Event* event) override
    {
        log.push_back("cancelled");
        ScrollView::onTouchCancelled(touch, event);
    }
    // Reached from the base's handling of both an ended and a cancelled touch. Leaving out the
    // base call also leaves out the bounce back.
    void handleReleaseLogic(Touch* touch) override
    {
        log.push_back(releaseEnabled ? "release" : "release:skipped");
        if (releaseEnabled) ScrollView::handleReleaseLogic(touch);
    }

    std::vector<std::string> log;
    bool releaseEnabled = true;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

TEST_F(ScrollViewTest, SubclassesExtendTheHandlersAndTheReleaseHook)
{
    LoggingScrollView* view = LoggingScrollView::create();
    view->setContentSize({200, 100});
    view->setInnerContainerSize({200, 500});
    view->setDirection(Direction::VERTICAL);
    view->setBounceEnabled(true);
    scene->addChild(view);

    // The view was given no position, so it covers (0, 0) to (200, 100); the tap at (500, 500)
    // further down misses it and logs a refusal alone.
    driver.drag({{50, 50}, {50, 80}});
    driver.touchDown({50, 50});
    driver.touchCancel();
    driver.tap({500, 500});
    EXPECT_EQ(view->log, (std::vector<std::string>{"began:taken", "moved", "ended", "release", "began:taken",
                                                   "cancelled", "release", "began:refused"}));

    // Skipping the base release leaves the content past its edge; the view still takes new touches.
    view->releaseEnabled = false;
    // From the bottom end, y = 0, the upward drag goes straight past the edge. With the release
    // skipped nothing brings the content home, even after a full second.
    view->jumpToBottom();
    driver.drag({{50, 20}, {50, 60}, {50, 90}});
    driver.advance(1.0f);
    EXPECT_GT(view->getInnerContainerPosition().y, 0.0f);
    view->log.clear();
    driver.tap({50, 50});
    // The tap logs more entries after this one; the first shows that the skipped release did not
    // leave the view stuck in its old touch.
    EXPECT_EQ(view->log.front(), "began:taken");
}

}  // namespace
}  // namespace engine
