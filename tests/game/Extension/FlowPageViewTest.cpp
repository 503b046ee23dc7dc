// The carousel on a stage: four pages 400 points wide in a view 960 wide (a centred page stands at
// x 280), each with one picture that the scale rule acts on. Tables pin the scales while dragging
// and both release rules, the odd position rule included; single tests pin the timing of a snap,
// the jump of a scroll without time, ignored indexes and a page width of zero.
#include "FlowPageView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/testing/SceneTest.h"

using namespace engine;

namespace {

// A page 400 wide in a view 960 wide leaves (960 - 400) / 2 = 280 on either side.
constexpr float kCentred = 280.0f;
// The view spans y 100 to 500, so this point lies inside it, in the middle of its width, with room
// to drag several hundred points either way.
const Vec2 kFinger(480.0f, 250.0f);

class FlowPageViewTest : public SceneTest {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        driver.runScene(scene);
    }

    // A fresh view of four pages, `current` laid out at its centred place plus the offset.
    FlowPageView* makeView(long current = 0, const Vec2& offset = Vec2::ZERO, bool byPosition = true)
    {
        // The tables build a view for each row. The old one has to leave the scene first, or it
        // would still lie under the same finger as the new one.
        if (view) view->removeFromParent();
        view = FlowPageView::create();
        view->setContentSize(Size(960.0f, 400.0f));
        view->setPosition(0.0f, 100.0f);
        view->setPageSize(Size(400.0f, 300.0f));
        view->setScales(1.0f, 0.6f);
        view->setSnapByPosition(byPosition);
        for (int i = 0; i < 4; ++i) {
            Node* page = Node::create();
            Node* picture = Node::create();
            picture->setPosition(200.0f, 150.0f);
            page->addChild(picture);
            view->addPage(page);
        }
        scene->addChild(view);
        view->doLayout();
        // A scroll of zero seconds jumps at once. Page 0 needs none because a fresh view starts
        // there.
        if (current != 0) view->scrollToPageAnimation(static_cast<int>(current), 0.0f);
        // The offset comes after the jump because a scroll centres its page without the offset.
        // The layout that follows then puts the current page at 280 plus the offset.
        view->setPagesOffset(offset);
        view->doLayout();
        // The listeners go on after the jump above, so that setting up is not counted. The
        // clearing below drops what earlier views in the same test recorded.
        view->pageChangedCallback = [this](long index) { changedTo.push_back(index); };
        view->addEventListener([this](Ref*, FlowPageView::EventType) { ++turned; });
        changedTo.clear();
        turned = 0;
        return view;
    }

    float pageX(int index) const { return view->getPages()[static_cast<std::size_t>(index)]->getPositionX(); }
    // The scale is read from the page's first child, since the picture is scaled and not the page.
    // Each page must therefore have a child, as makeView gives it.
    float pictureScale(int index) const
    {
        return view->getPages()[static_cast<std::size_t>(index)]->getChildren().front()->getScale();
    }

    Scene* scene = nullptr;
    // A plain pointer: the scene holds the view once it is added, and makeView replaces the
    // pointer as soon as it has removed the old view.
    FlowPageView* view = nullptr;
    std::vector<long> changedTo;
    // Counts events of whatever type, which come when a scroll has ended, while changedTo is
    // filled when a scroll starts.
    int turned = 0;
};

TEST_F(FlowPageViewTest, PagesLieSideBySideAroundTheCurrentOne)
{
    makeView(2, Vec2(10.0f, 20.0f));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view->getPages()[static_cast<std::size_t>(i)]->getContentSize(), Size(400.0f, 300.0f));
    }
    EXPECT_FLOAT_EQ(pageX(2), kCentred + 10.0f);
    // Page 0 lies two page widths left of page 2: 290 - 800 = -510.
    EXPECT_FLOAT_EQ(pageX(0), kCentred + 10.0f - 800.0f);
    EXPECT_FLOAT_EQ(view->getPages()[0]->getPositionY(), 20.0f);
    // A scroll to a page centres it without the offset.
    view->scrollToPageAnimation(1, 0.0f);
    EXPECT_FLOAT_EQ(pageX(1), kCentred);
}

TEST_F(FlowPageViewTest, ScalesFollowTheDistanceFromTheCentre)
{
    struct Case {
        float drag;
        float scales[4];
    };
    // The scale falls evenly from 1 at the centre to 0.6 one page width away and stays there. At a
    // drag of -100 page 0 is 100 off, 1 - 0.4 × 100 / 400 = 0.9, and page 1 is 300 off, 0.7. At
    // -600 pages 1 and 2 are both 200 off, so both have 0.8.
    const Case table[] = {
        {0.0f, {1.0f, 0.6f, 0.6f, 0.6f}},
        {-100.0f, {0.9f, 0.7f, 0.6f, 0.6f}},
        {-200.0f, {0.8f, 0.8f, 0.6f, 0.6f}},
        {-400.0f, {0.6f, 1.0f, 0.6f, 0.6f}},
        {-600.0f, {0.6f, 0.8f, 0.8f, 0.6f}},
        // Dragging right from the first page is held at the centre.
        {150.0f, {1.0f, 0.6f, 0.6f, 0.6f}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.drag);
        makeView();
        driver.touchDown(kFinger);
        driver.touchMove(kFinger + Vec2(c.drag, 0.0f));
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(pictureScale(i), c.scales[i], 1e-5f) << "page " << i;
        // Any step of more than 3 points counts, even one held at the end.
        EXPECT_EQ(view->isScrolled(), std::fabs(c.drag) > 3.0f);
        // Ends the touch before the next row replaces the view.
        driver.touchCancel();
    }
}

TEST_F(FlowPageViewTest, TheLastPageStopsAtTheCentreWhenDraggedLeft)
{
    makeView(3);
    driver.touchDown(kFinger);
    driver.touchMove(kFinger + Vec2(-300.0f, 0.0f));
    // Unheld, the page would stand at 280 - 300 = -20.
    EXPECT_FLOAT_EQ(pageX(3), kCentred);
    driver.touchUp(kFinger + Vec2(-300.0f, 0.0f));
}

// One row for either release rule: `current` is laid out offsetX from its centred place, dragged
// by `drag` and let go, and `target` is the page that must be reported.
struct ReleaseCase {
    const char* what;
    float offsetX;
    long current;
    float drag;
    long target;
};

TEST_F(FlowPageViewTest, ReleasingByPositionFollowsItsOddRule)
{
    // x is the current page's x when released; h = 200.
    const ReleaseCase table[] = {
        {"centred (x 280) stays", 0, 1, 0, 1},
        {"x 130 stays", 0, 1, -150, 1},
        {"x 80, at most h / 2: next", 0, 1, -200, 2},
        {"x -240, past -h - 20: next", 0, 1, -520, 2},
        {"x 310, 1.5 h or more: back", 0, 1, 30, 0},
        {"the first page stays on going back", 100, 0, 0, 0},
        {"x 380 goes back", 100, 2, 0, 1},
        {"x 80 on the last page goes round to the first", -200, 3, 0, 0},
        {"x 80 on another page: next", -200, 1, 0, 2},
        {"x -240 on the last page stays", -520, 3, 0, 3},
    };
    for (const ReleaseCase& c : table) {
        SCOPED_TRACE(c.what);
        makeView(c.current, Vec2(c.offsetX, 0.0f));
        driver.touchDown(kFinger);
        if (c.drag != 0.0f) driver.touchMove(kFinger + Vec2(c.drag, 0.0f));
        driver.touchUp(kFinger + Vec2(c.drag, 0.0f));
        // Each release reports exactly one page, even when that is the page already shown.
        EXPECT_EQ(changedTo, std::vector<long>{c.target});
        // No frame has run since the release, so the index changes when the snap starts and not
        // when it ends.
        EXPECT_EQ(view->getCurrentPageIndex(), c.target);
    }
}

TEST_F(FlowPageViewTest, ReleasingByDistanceMovesAsManyPagesAsTheDragCovers)
{
    // Beyond 10 points a begun page width counts as a whole one: 11 / 400 gives one page, 700 /
    // 400 = 1.75 gives two. In the last row the page stands at x 310, which would go back by
    // position, but the finger has not moved it, so it stays.
    const ReleaseCase table[] = {
        {"within 10 points stays", 0, 1, -10, 1},
        {"11 left: one forward", 0, 1, -11, 2},
        {"11 right: one back", 0, 1, 11, 0},
        {"700 left: two forward", 0, 1, -700, 3},
        {"700 right: two back", 0, 2, 700, 0},
        {"held at the last page", 0, 3, -300, 3},
        {"measured from the offset place", 30, 1, 0, 1},
    };
    for (const ReleaseCase& c : table) {
        SCOPED_TRACE(c.what);
        makeView(c.current, Vec2(c.offsetX, 0.0f), false);
        driver.touchDown(kFinger);
        if (c.drag != 0.0f) driver.touchMove(kFinger + Vec2(c.drag, 0.0f));
        driver.touchUp(kFinger + Vec2(c.drag, 0.0f));
        ASSERT_EQ(changedTo.size(), 1u);
        EXPECT_EQ(changedTo[0], c.target);
    }
}

TEST_F(FlowPageViewTest, ASnapTakesAFifthOfASecondAndEndsOnThePage)
{
    makeView();
    view->scrollToPage(2);
    EXPECT_EQ(changedTo, std::vector<long>{2});
    EXPECT_TRUE(view->isAutoScrolling());
    driver.step(6);
    // Page 2 starts at 280 + 800 = 1080, so after six frames it has covered half of its 800
    // points. It is still a full page width away, hence the smallest scale below.
    EXPECT_NEAR(pageX(2), kCentred + 400.0f, 0.01f);
    EXPECT_NEAR(pictureScale(2), 0.6f, 1e-5f);
    EXPECT_EQ(turned, 0);
    // Thirteen frames in all, one more than twice the half-way count, so the snap is surely over.
    driver.step(7);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(pageX(2), kCentred);
    EXPECT_FLOAT_EQ(pictureScale(2), 1.0f);
    EXPECT_EQ(turned, 1);
}

TEST_F(FlowPageViewTest, AScrollWithoutTimeJumpsAndOutsideIndexesAreIgnored)
{
    makeView();
    // NaN compares false with every number, so a plain check for zero or less would let it through
    // as a duration.
    for (float seconds : {0.0f, -1.0f, NAN}) {
        SCOPED_TRACE(seconds);
        view->scrollToPageAnimation(3, seconds);
        EXPECT_FALSE(view->isAutoScrolling());
        EXPECT_FLOAT_EQ(pageX(3), kCentred);
        view->scrollToPageAnimation(0, seconds);
        EXPECT_FLOAT_EQ(pageX(0), kCentred);
    }
    // Three durations with two jumps each: a jump sends its event at once, with no frame run.
    EXPECT_EQ(turned, 6);
    changedTo.clear();
    for (long index : {-1L, 4L, 100L}) view->scrollToPage(index);
    EXPECT_TRUE(changedTo.empty());
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
}

TEST_F(FlowPageViewTest, APageWidthOfZeroNeitherScalesNorSnaps)
{
    makeView();
    view->setPageSize(Size(0.0f, 300.0f));
    view->doLayout();
    driver.touchDown(kFinger);
    driver.touchMove(kFinger + Vec2(-50.0f, 0.0f));
    driver.touchUp(kFinger + Vec2(-50.0f, 0.0f));
    // More frames than a whole snap takes, so one started by mistake would have shown itself.
    driver.step(20);
    EXPECT_TRUE(changedTo.empty());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Dividing a distance by the page width of zero would give infinity or NaN, which would
        // then spread into positions and scales.
        EXPECT_TRUE(std::isfinite(pageX(i)));
        EXPECT_TRUE(std::isfinite(pictureScale(i)));
    }
}

TEST_F(FlowPageViewTest, APageRemovedDuringATouchIsGoneByTheRelease)
{
    for (bool byPosition : {true, false}) {
        SCOPED_TRACE(byPosition ? "by position" : "by distance");
        makeView(3, Vec2::ZERO, byPosition);
        driver.touchDown(kFinger);
        // The page taken away is the current one, under the finger. Three pages remain, so the
        // release may name index 2 at most, whichever rule is in force.
        view->removePage(view->getPages().back());
        driver.touchUp(kFinger);
        ASSERT_EQ(changedTo.size(), 1u);
        EXPECT_LE(changedTo[0], 2);
    }
}

}  // namespace
