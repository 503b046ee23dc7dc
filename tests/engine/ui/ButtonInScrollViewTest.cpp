// Buttons inside a scroll view: a drag that starts on a button scrolls the list and cancels the
// press, a tap presses it, the button's events come before the view's release, and buttons clipped
// away or switched off leave the touch to the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Logs its release next to the buttons' events, and whether it was dragging then.
class RecordingScrollView : public ui::ScrollView {
public:
    static RecordingScrollView* create(Events* log) { return createAutoreleased<RecordingScrollView>(log); }
    using ui::ScrollView::init;
    bool init(Events* log)
    {
        log_ = log;
        return ScrollView::init();
    }
    bool onTouchBegan(Touch* touch, Event* event) override
    {
        bool taken = ScrollView::onTouchBegan(touch, event);
        if (taken) log_->push_back("view:began");
        return taken;
    }
    void handleReleaseLogic(Touch* touch) override
    {
        log_->push_back(isDragging() ? "view:release after a drag" : "view:release");
        ScrollView::handleReleaseLogic(touch);
    }

private:
    Events* log_ = nullptr;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

class ButtonInScrollViewTest : public test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A horizontal list 400 x 100 at (100, 100) over 1000 points of content, with a 100 x 60
        // button centred at (150, 50) of the content: (250, 150) on screen.
        view = RecordingScrollView::create(&heard);
        view->setContentSize({400, 100});
        view->setInnerContainerSize({1000, 100});
        view->setDirection(ui::ScrollView::Direction::HORIZONTAL);
        view->setInertiaScrollEnabled(false);
        view->setPosition(100, 100);
        scene->addChild(view);
        button = ui::Button::create(pictures(100, 60));
        button->setPosition(150, 50);
        view->getInnerContainer()->addChild(button);
        record(button, "button");
    }

    RecordingScrollView* view = nullptr;
    ui::Button* button = nullptr;
};

TEST_F(ButtonInScrollViewTest, ADragFromAButtonScrollsAndCancelsThePress)
{
    driver.drag({{250, 150}, {244, 150}, {230, 150}, {200, 150}, {150, 150}});
    EXPECT_EQ(heard, (Events{"button:BEGAN", "view:began", "button:MOVED", "button:MOVED", "button:CANCELED",
                             "view:release after a drag"}));
    // The first 10 points only tell a drag from a tap; the content follows from there.
    EXPECT_EQ(view->getInnerContainerPosition().x, -94.0f);
    EXPECT_FALSE(button->isHighlighted());

    // Back onto the button and released there: still no press, it was taken over.
    heard.clear();
    view->jumpToLeft();
    driver.drag({{250, 150}, {200, 150}, {250, 150}});
    EXPECT_EQ(heard,
              (Events{"button:BEGAN", "view:began", "button:MOVED", "button:CANCELED", "view:release after a drag"}));
}

TEST_F(ButtonInScrollViewTest, ATapPressesTheButtonBeforeTheViewsRelease)
{
    // A little wobble within the threshold is still a tap.
    driver.drag({{250, 150}, {256, 152}, {252, 150}});
    EXPECT_EQ(heard,
              (Events{"button:BEGAN", "view:began", "button:MOVED", "button:MOVED", "button:ENDED", "view:release"}));
    EXPECT_EQ(view->getInnerContainerPosition().x, 0.0f);

    // Along the other axis the view does not scroll, so the press survives any distance.
    heard.clear();
    driver.drag({{250, 150}, {250, 170}, {250, 140}});
    EXPECT_EQ(heard.back(), "view:release");
    EXPECT_EQ(heard[heard.size() - 2], "button:ENDED");
}

TEST_F(ButtonInScrollViewTest, ButtonsClippedAwayOrSwitchedOffLeaveTheTouchToTheView)
{
    // Scrolled so the button lies left of the view's edge: its picture is clipped away there.
    view->setInnerContainerPosition({-180, 0});
    EXPECT_FALSE(button->hitTest({90, 150}));
    EXPECT_TRUE(button->hitTest({110, 150}));
    driver.tap({90, 150});
    EXPECT_EQ(heard, Events{});

    // A button whose touch is off passes nothing on but does not stop the view either.
    view->setInnerContainerPosition({0, 0});
    button->setTouchEnabled(false);
    heard.clear();
    driver.drag({{250, 150}, {230, 150}, {200, 150}});
    EXPECT_EQ(heard, (Events{"view:began", "view:release after a drag"}));
    EXPECT_EQ(view->getInnerContainerPosition().x, -50.0f);

    // Without clipping a button sticking out of the view still takes touches, and the view does
    // not take a touch outside its own rectangle.
    view->setClippingEnabled(false);
    button->setTouchEnabled(true);
    view->setInnerContainerPosition({-180, 0});
    heard.clear();
    driver.tap({90, 150});
    EXPECT_EQ(heard, (Events{"button:BEGAN", "button:ENDED"}));
}

TEST_F(ButtonInScrollViewTest, AButtonRemovedByItsOwnCallbackLeavesTheTouchToTheView)
{
    button->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
        heard.push_back(std::string("button:") + test::touchEventName(type));
        if (type == ui::Widget::TouchEventType::BEGAN) button->removeFromParent();
    });
    // The button is gone before its claim counts, so the touch goes on to the view beneath.
    driver.drag({{250, 150}, {230, 150}, {200, 150}});
    EXPECT_EQ(heard, (Events{"button:BEGAN", "view:began", "view:release after a drag"}));
    EXPECT_EQ(view->getInnerContainerPosition().x, -50.0f);

    heard.clear();
    driver.tap({300, 150});
    EXPECT_EQ(heard, (Events{"view:began", "view:release"}));
}

}  // namespace
}  // namespace engine
