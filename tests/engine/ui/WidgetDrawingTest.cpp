// What the widgets draw: a scroll view clips its content by scissor or, turned, by stencil; a button
// draws the picture of its state under its children, faded by its opacity; and a small list looks
// like its reference picture.
#include <gtest/gtest.h>

#include "../drawing/PixelMap.h"
#include "UiTest.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/testing/GLTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

using Rows = std::vector<std::string>;
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

class WidgetDrawingTest : public GLTest {
protected:
    // A 3 x 2 view whose content is red all over a 6 x 5 area around it.
    ui::ScrollView* redView()
    {
        ui::ScrollView* view = ui::ScrollView::create();
        view->setContentSize({3, 2});
        LayerColor* red = LayerColor::create(kRed, 6, 5);
        red->setPosition(-3, -3);
        view->getInnerContainer()->addChild(red);
        return view;
    }

    test::PictureFiles pictures;
};

TEST_F(WidgetDrawingTest, AScrollViewClipsItsContentToItsRectangle)
{
    struct Case {
        const char* name;
        Vec2 position;
        float rotation;
        bool clipping;
        Rows expected;
    };
    const Case cases[] = {
        {"clipped", {1, 1}, 0, true, {"......", "......", ".RRR..", ".RRR..", "......"}},
        {"a quarter turn stays a scissor box", {1, 4}, 90, true, {"......", ".RR...", ".RR...", ".RR...", "......"}},
        {"not clipped", {1, 1}, 0, false, {"......", "......", "RRRR..", "RRRR..", "RRRR.."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ScrollView* view = redView();
        view->setPosition(c.position);
        view->setRotation(c.rotation);
        view->setClippingEnabled(c.clipping);
        Node* root = Node::create();
        root->addChild(view);
        EXPECT_EQ(test::drawNode(renderer_, root, 6, 5).rows(), c.expected);
    }
}

TEST_F(WidgetDrawingTest, ATurnedScrollViewClipsByStencil)
{
    // A 10 x 10 view turned by 45° about its centre at (10, 10): a diamond reaching 7 points out.
    ui::ScrollView* view = ui::ScrollView::create();
    view->setContentSize({10, 10});
    view->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    view->setPosition(10, 10);
    view->setRotation(45);
    LayerColor* red = LayerColor::create(kRed, 30, 30);
    red->setPosition(-10, -10);
    view->getInnerContainer()->addChild(red);
    Node* root = Node::create();
    root->addChild(view);
    test::Drawn drawn = test::drawNode(renderer_, root, 20, 20);
    EXPECT_EQ(drawn.at(10, 10), kRed);
    EXPECT_EQ(drawn.at(10, 15), kRed) << "inside the diamond above the centre";
    EXPECT_EQ(drawn.at(4, 4).a, 0) << "a corner of the box around the diamond";
    EXPECT_EQ(drawn.at(15, 15).a, 0);
    EXPECT_EQ(drawn.at(10, 18).a, 0);
}

TEST_F(WidgetDrawingTest, AButtonDrawsThePictureOfItsStateUnderItsChildren)
{
    Scene* scene = runEmptyScene();
    ui::Button* button = ui::Button::create(pictures(4, 2, kRed), pictures(4, 2, kGreen), pictures(4, 2, kBlue));
    button->setPosition(2, 1);
    scene->addChild(button);

    EXPECT_EQ(test::drawNode(renderer_, button, 4, 2).rows(), (Rows{"RRRR", "RRRR"}));
    driver.touchDown({2, 1});
    EXPECT_EQ(test::drawNode(renderer_, button, 4, 2).rows(), (Rows{"GGGG", "GGGG"}));
    driver.touchUp({2, 1});
    button->setEnabled(false);
    EXPECT_EQ(test::drawNode(renderer_, button, 4, 2).rows(), (Rows{"BBBB", "BBBB"}));
    button->setEnabled(true);

    LayerColor* badge = LayerColor::create(Color4B(255, 255, 255, 255), 1, 1);
    badge->setPosition(3, 1);
    button->addChild(badge);
    EXPECT_EQ(test::drawNode(renderer_, button, 4, 2).rows(), (Rows{"RRRW", "RRRR"}));

    button->setOpacity(0);
    EXPECT_EQ(test::drawNode(renderer_, button, 4, 2).rows(), (Rows{"....", "...."}));
}

TEST_F(WidgetDrawingTest, AListOfButtonsAndAMenuLookRight)
{
    Scene* scene = runEmptyScene();

    // A vertical list 64 x 80 at (8, 8) of four 48 x 24 buttons 30 points apart, scrolled so the
    // top one is cut by the view's top edge and the last one hidden below it.
    ui::ScrollView* list = ui::ScrollView::create();
    list->setContentSize({64, 80});
    list->setInnerContainerSize({64, 130});
    list->setDirection(ui::ScrollView::Direction::VERTICAL);
    list->setPosition(8, 8);
    list->setInnerContainerPosition({0, -30});
    LayerColor* backdrop = LayerColor::create(Color4B(60, 60, 60, 255), 64, 130);
    list->getInnerContainer()->addChild(backdrop);
    const Color4B colours[] = {kRed, kGreen, kBlue, Color4B(255, 200, 0, 255)};
    for (int i = 0; i < 4; ++i) {
        ui::Button* button = ui::Button::create(pictures(48, 24, colours[i]));
        button->setPosition(32, 115 - 30 * i);
        list->getInnerContainer()->addChild(button);
    }
    scene->addChild(list);

    // A menu of two items beside it, the second disabled and shown by its disabled picture.
    MenuItemImage* play = MenuItemImage::create(pictures(40, 20, kGreen), pictures(40, 20, kBlue));
    MenuItemImage* stop = MenuItemImage::create(pictures(40, 20, kRed), pictures(40, 20, kBlue),
                                                pictures(40, 20, Color4B(128, 128, 128, 255)));
    stop->setEnabled(false);
    Menu* menu = Menu::create(play, stop);
    menu->alignItemsVerticallyWithPadding(8);
    menu->setPosition(100, 48);
    scene->addChild(menu);

    RenderTexture* texture = RenderTexture::create(128, 96);
    texture->beginWithClear(0.1f, 0.1f, 0.2f, 1);
    scene->visit(renderer_, Mat4::IDENTITY, true);
    texture->end();
    EXPECT_TRUE(matchesReference(*texture->newImage(), "ui-list-and-menu", 4));
}

}  // namespace
}  // namespace engine
