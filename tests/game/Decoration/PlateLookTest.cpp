// The plate's pieces as drawn: a glass shows its liquid only inside the glass and lower as it is
// drunk, a bitten food has the bite's shape taken out of it, and the holders' frames show on the
// stage but never in the share screen's pictures of the plate. Each picture is also written to
// <build>/test-output/plate-<name>.png for a look.
#include <gtest/gtest.h>

#include <string>

#include "DecorateManager.h"
#include "DecorationLook.h"
#include "DecorationUtil.h"
#include "DrinkUtil.h"
#include "FillMaterialModel.h"
#include "MakeEatLayer.h"
#include "MyRenderTexture.h"
#include "StickFoodHelp.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// The base fixture is given the prefix that keeps these pictures' names apart; the tests compare
// single pixels of what draw() returns.
class PlateLookTest : public DecorationLookTest {
protected:
    PlateLookTest() : DecorationLookTest("plate-") {}
};

TEST_F(PlateLookTest, AGlassShowsItsLiquidInsideTheGlassUpToItsLevel)
{
    DrinkUtil* glass = DrinkUtil::create();
    // The 3 has to match the drink3.png loaded below, since the glass is judged against that
    // liquid's own pixels.
    glass->initWithIndex(0, 3);
    const Size size = glass->getContentSize();
    const Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    const Image* full = draw(glass, size, centre, "glass-full");
    glass->setWaterPercent(30);
    const Image* low = draw(glass, size, centre, "glass-30");

    const Image* liquidOnly = nullptr;
    {
        Sprite* liquid = Sprite::create("content/category/drink/drink3.png");
        liquid->setAnchorPoint(Vec2(0.5f, 0.0f));
        // Anchored at its bottom middle and lowered by half its height, the liquid ends up centred
        // on the same point as the glass, so equal coordinates in the pictures can be compared.
        liquidOnly = draw(liquid, size, Vec2(centre.x, centre.y - liquid->getContentSize().height / 2.0f), "liquid");
    }
    const int cx = static_cast<int>(centre.x);
    const int cy = static_cast<int>(centre.y);
    // The middle of a full glass shows the liquid; a glass at 30 % (40 % drawn) is clear there.
    EXPECT_EQ(pixel(full, cx, cy), pixel(liquidOnly, cx, cy));
    // A surface at 40 % of the height lies below the middle at 50 %, so the same probe that
    // matched for the full glass must now differ.
    EXPECT_NE(pixel(low, cx, cy), pixel(liquidOnly, cx, cy));
    // Near the bottom both show liquid.
    EXPECT_EQ(pixel(low, cx, cy - 60), pixel(liquidOnly, cx, cy - 60));
}

TEST_F(PlateLookTest, ABittenSkewerHasTheBitesTakenOutOfIt)
{
    Sprite* skewer = StickFoodHelp::createStick({"0,1", "1,2", "3,0"}, true);
    const Size size = skewer->getContentSize();
    // The skewer has no parent and sits at y 60, half of the 120 rows, so its world coordinates
    // are also positions in this texture.
    MyRenderTexture* texture = MyRenderTexture::create(static_cast<int>(size.width), 120);
    skewer->setPosition(size.width / 2.0f, 60.0f);
    // Starting from full transparency makes alpha 0 mean "no food here".
    texture->beginWithClear(0, 0, 0, 0);
    skewer->visit(renderer(), Mat4::IDENTITY, true);
    texture->end();
    MakeEatLayer* food = MakeEatLayer::create();
    food->setRenderTexture(texture);

    // Bite the middle of the first piece twice, a little apart.
    const Node* piece = skewer->getChildren()[0];
    // Half the width is added to x alone, which gives the middle of a piece placed by its left
    // end.
    const Vec2 bite = skewer->convertToWorldSpace(piece->getPosition() + Vec2(piece->getContentSize().width / 2, 0));
    const Vec2 untouched = skewer->convertToWorldSpace(skewer->getChildren()[2]->getPosition() +
                                                       Vec2(skewer->getChildren()[2]->getContentSize().width / 2, 0));
    // Both points must be opaque beforehand, or the zero after the bites would prove nothing.
    ASSERT_EQ(texture->getAlphaWithLocation(bite), 255.0f);
    ASSERT_EQ(texture->getAlphaWithLocation(untouched), 255.0f);
    food->doEat(bite);
    // The second bite must not bring back what the first removed, and the third piece must stay
    // whole.
    food->doEat(bite + Vec2(30, 10));
    EXPECT_EQ(texture->getAlphaWithLocation(bite), 0.0f);
    EXPECT_EQ(texture->getAlphaWithLocation(untouched), 255.0f);
    draw(food, Size(size.width, 120), Vec2::ZERO, "bitten-skewer");
}

TEST_F(PlateLookTest, FramesShowOnTheStageButNotInThePicturesOfThePlate)
{
    DecorateManager* manager = DecorateManager::getInstance();
    Scene* decoration = Scene::create();
    Layer* content = Layer::create();
    decoration->addChild(content);
    runScene(decoration);
    // The manager is one shared instance, so it is attached to this test's layer before anything
    // is added.
    manager->initWithParent(content, 2);

    FillMaterialModel* model = FillMaterialModel::create("content/category/cutlery/cutlery1.png", false);
    manager->addDecoration(model, LAYER_UNEATABLE_FRONT, "", Vec2(480, 320), 1);
    DecorationUtil* holder = DecorationUtil::createDefault(Size(160, 160));
    holder->addChild(Sprite::create("content/category/cutlery/cutlery2.png"));
    manager->addDecoration(holder, LAYER_UNEATABLE_FRONT, "", Vec2(160, 160), 1);
    driver.step();
    // With the frames hidden already, their absence from the flattened picture would pass for the
    // wrong reason.
    ASSERT_TRUE(model->isTipsFrameVisible());
    ASSERT_TRUE(holder->isFrameVisible());

    // Two units inside the frame's left edge: 480 - 155 + 2 = 327.
    const Vec2 modelFrameEdge(480 - 155 + 2, 320);
    const Vec2 modelItem(480, 320);
    // The holder is 160 wide around x 160, so its left edge is at 80 and the probe at 82.
    const Vec2 holderFrameEdge(160 - 80 + 2, 160);
    // Held by a RefPtr because it is read again after another scene has been pushed and a frame
    // run.
    RefPtr<Image> stage = draw(decoration, Size(960, 640), Vec2::ZERO, "holders-on-stage");
    EXPECT_EQ(pixel(stage, static_cast<int>(modelFrameEdge.x), static_cast<int>(modelFrameEdge.y)).a, 255);
    EXPECT_EQ(pixel(stage, static_cast<int>(holderFrameEdge.x), static_cast<int>(holderFrameEdge.y)).a, 255);

    Scene* share = Scene::create();
    Layer* food = Layer::create();
    share->addChild(food);
    director()->pushScene(share);
    driver.step();
    manager->showFinishedFood(food);
    // The index follows the order in which showFinishedFood() adds its children; a change there
    // moves it.
    Node* uneatableFront = food->getChildren().at(5);
    const Image* picture = draw(uneatableFront, Size(960, 640), Vec2::ZERO, "holders-flattened");
    EXPECT_EQ(pixel(picture, static_cast<int>(modelFrameEdge.x), static_cast<int>(modelFrameEdge.y)).a, 0);
    EXPECT_EQ(pixel(picture, static_cast<int>(holderFrameEdge.x), static_cast<int>(holderFrameEdge.y)).a, 0);
    // The item itself must survive flattening, otherwise an empty picture would satisfy the two
    // checks above.
    EXPECT_EQ(pixel(picture, static_cast<int>(modelItem.x), static_cast<int>(modelItem.y)).a,
              pixel(stage, static_cast<int>(modelItem.x), static_cast<int>(modelItem.y)).a);
}

}  // namespace
