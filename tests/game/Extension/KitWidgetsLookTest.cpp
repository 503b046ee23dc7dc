// What the kit's widgets look like, drawn into 960 × 640 pictures (written to
// <build>/test-output/kit-<name>.png for the eye): the award at its end with the ribbon over the
// trophy, a tip standing in its frame, the title logo, and a carousel between two pages.
#include <gtest/gtest.h>

#include "../SceneLook.h"
#include "../Shell/ScenePicture.h"
#include "CongratulationLayer.h"
#include "FlowPageView.h"
#include "HomeLogo.h"
#include "TipLayer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const Color4B kGrass(120, 190, 110, 255);

class KitWidgetsLookTest : public GameSceneLookTest {
protected:
    void SetUp() override
    {
        GameSceneLookTest::SetUp();
        scene = Scene::create();
        scene->addChild(LayerColor::create(kGrass));
        runScene(scene);
    }

    Image* picture(const std::string& name) { return drawScenePicture(renderer(), scene, 960, 640, "kit-" + name); }

    Scene* scene = nullptr;
};

TEST_F(KitWidgetsLookTest, TheAwardDimsTheScreenUnderItsTrophyAndRibbon)
{
    scene->addChild(CongratulationLayer::create());
    driver.advance(3.0f);
    Image* image = picture("award");
    // The grass shows darkened at a corner; the trophy's gold cup stands above its base.
    const Color4B corner = pixelAt(*image, 10, 10);
    EXPECT_LT(corner.g, kGrass.g / 2 + 10);
    EXPECT_GT(corner.g, 30);
    const Color4B cup = pixelAt(*image, 480, 270);
    EXPECT_GT(cup.r, 200);
    EXPECT_GT(cup.g, 150);
    EXPECT_LT(cup.b, 100);
}

TEST_F(KitWidgetsLookTest, ATipStandsInItsFrameWithTheTextOnTheRight)
{
    TipLayer* tip = TipLayer::create();
    scene->addChild(tip);
    tip->showTip("Tap the food to eat it!", false);
    driver.step(2);
    Image* image = picture("tip");
    // The frame's pale inside, left of the text; the text's pink somewhere on its line.
    const Color4B inside = pixelAt(*image, 700, 420);
    EXPECT_GT(inside.r, 240);
    EXPECT_GT(inside.g, 220);
    int pink = 0;
    for (int x = 420; x < 760; ++x) {
        for (int y = 300; y < 340; ++y) {
            const Color4B p = pixelAt(*image, x, y);
            pink += p.r > 180 && p.g < 110 && p.b > 110;
        }
    }
    EXPECT_GT(pink, 100);
}

TEST_F(KitWidgetsLookTest, TheLogoAndACarouselBetweenTwoPages)
{
    HomeLogo* logo = HomeLogo::create();
    logo->setPosition(480.0f, 440.0f);
    scene->addChild(logo);

    FlowPageView* pages = FlowPageView::create();
    pages->setContentSize(Size(960.0f, 220.0f));
    pages->setPageSize(Size(300.0f, 220.0f));
    pages->setScales(1.0f, 0.6f);
    for (const char* food : {"content/home/1.png", "content/home/2.png", "content/home/6.png", "content/home/10.png"}) {
        Node* page = Node::create();
        Sprite* sprite = Sprite::create(food);
        sprite->setPosition(150.0f, 110.0f);
        page->addChild(sprite);
        pages->addPage(page);
    }
    scene->addChild(pages);
    pages->doLayout();
    pages->scrollToPageAnimation(1, 0.0f);
    driver.touchDown(Vec2(480.0f, 110.0f));
    driver.touchMove(Vec2(405.0f, 110.0f));
    Image* image = picture("logo-and-pages");
    driver.touchUp(Vec2(405.0f, 110.0f));
    // The logo's board sits behind its text.
    const Color4B board = pixelAt(*image, 300, 480);
    EXPECT_GT(board.r, 200);
    EXPECT_LT(board.b, 160);
}

}  // namespace
