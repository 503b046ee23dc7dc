// Soda cups frame by frame: filling at five points a frame bubbles once from 60 % on and stops when
// full, pausing holds the level, emptying keeps a fifth of the liquid in sight, and the kit's
// operations (finished look, a new flavour over the old, a set level) keep their rules.
#include "CupLayer.h"

#include <gtest/gtest.h>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/SceneTest.h"

using namespace engine;

namespace {

class CupLayerTest : public SceneTest {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        driver.runScene(scene);
        cup = CupLayer::create();
        EXPECT_EQ(cup->getFlavorIndex(), -1);
        cup->initWithIndex(1, 2);
        cup->setPosition(300.0f, 300.0f);
        scene->addChild(cup);
    }

    std::size_t bubbles() const
    {
        std::size_t count = 0;
        for (Node* child : cup->getLiquidClip()->getChildren()) {
            count += child->getName() == "bubble" && dynamic_cast<ParticleSystem*>(child) != nullptr;
        }
        return count;
    }

    Scene* scene = nullptr;
    CupLayer* cup = nullptr;
};

TEST_F(CupLayerTest, ANewCupIsFullWithItsPicturesInDrawOrder)
{
    EXPECT_EQ(cup->getWaterPercent(), 100);
    EXPECT_EQ(cup->getFlavorIndex(), 2);
    ASSERT_FLOAT_EQ(cup->getWaterHeight(), 160.0f);
    const auto& children = cup->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[1], cup->getLiquidClip());
    EXPECT_EQ(children[2]->getLocalZOrder(), 10);
    EXPECT_EQ(cup->getContentSize(), children[2]->getContentSize());
    EXPECT_FLOAT_EQ(cup->getLiquid()->getPositionY(), -80.0f);
    EXPECT_EQ(bubbles(), 0u);
}

TEST_F(CupLayerTest, FillingBubblesOnceFromSixtyPercentAndStopsWhenFull)
{
    cup->setWaterPercent(0);
    cup->addWater(5.0f);
    // 19 frames: 95 of 160 points, 59 %; the 20th reaches 62 %.
    driver.step(19);
    EXPECT_EQ(cup->getWaterPercent(), 59);
    EXPECT_EQ(bubbles(), 0u);
    driver.step(1);
    EXPECT_EQ(cup->getWaterPercent(), 62);
    EXPECT_EQ(bubbles(), 1u);
    driver.step(12);
    EXPECT_EQ(cup->getWaterPercent(), 100);
    EXPECT_FALSE(cup->isAddingWater());
    driver.step(30);
    EXPECT_EQ(bubbles(), 1u);
    EXPECT_FLOAT_EQ(cup->getWaterHeight(), 160.0f);
}

TEST_F(CupLayerTest, PausingHoldsTheLevelAndResumingGoesOnFromIt)
{
    cup->setWaterPercent(0);
    cup->addWater(5.0f);
    driver.step(10);
    cup->pauseAddWater();
    driver.step(10);
    EXPECT_FLOAT_EQ(cup->getWaterHeight(), 50.0f);
    cup->resumeAddWater();
    driver.step(2);
    EXPECT_FLOAT_EQ(cup->getWaterHeight(), 60.0f);
}

TEST_F(CupLayerTest, EmptyingStopsAtZeroWithAFifthOfTheLiquidInSight)
{
    cup->addWater(-2.0f);
    driver.step(80);
    EXPECT_EQ(cup->getWaterPercent(), 0);
    EXPECT_FALSE(cup->isAddingWater());
    EXPECT_FLOAT_EQ(cup->getLiquid()->getScaleY(), 0.2f);
    // Bubbling began at the first frame (98 %) and the bubbles stay.
    EXPECT_EQ(bubbles(), 1u);
}

TEST_F(CupLayerTest, TheKitsOperationsKeepTheGlasssRules)
{
    cup->showFinished(false);
    EXPECT_EQ(cup->getWaterPercent(), 100);
    EXPECT_FLOAT_EQ(cup->getLiquid()->getScaleY(), 1.1f);
    EXPECT_EQ(bubbles(), 1u);
    const auto& children = cup->getChildren();
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(children[3]->getLocalZOrder(), 11);
    EXPECT_EQ(children[4]->getLocalZOrder(), 12);
    EXPECT_FLOAT_EQ(children[4]->getScaleX(), -1.0f);
    cup->showFinished(true);
    EXPECT_EQ(cup->getChildren().size(), 5u);

    // The same flavour again changes nothing; another pours over the old, which fades beneath.
    Texture2D* old = cup->getLiquid()->getTexture();
    const std::size_t inClip = cup->getLiquidClip()->getChildrenCount();
    cup->updateWater(2);
    EXPECT_EQ(cup->getLiquidClip()->getChildrenCount(), inClip);
    cup->updateWater(4);
    EXPECT_EQ(cup->getFlavorIndex(), 4);
    EXPECT_NE(cup->getLiquid()->getTexture(), old);
    ASSERT_EQ(cup->getLiquidClip()->getChildrenCount(), inClip + 1);
    driver.advance(2.0f);
    EXPECT_EQ(cup->getLiquidClip()->getChildren().back()->getOpacity(), 50);

    // Below zero takes the bubbles away and holds the level at 0.
    cup->setWaterPercent(-5);
    EXPECT_EQ(cup->getWaterPercent(), 0);
    EXPECT_EQ(bubbles(), 0u);
    EXPECT_FLOAT_EQ(cup->getWaterHeight(), 0.0f);
}

}  // namespace
