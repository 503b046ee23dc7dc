// Eating drawn for real: bites erase the brush's shape out of an edible texture, the eaten share is
// measured on every fifth bite only and never falls, an empty picture (or none) counts as eaten, a new
// texture replaces the old one on screen, and a sauce's edible copy sits where the sauce sat.
#include <gtest/gtest.h>

#include <vector>

#include "MakeEatLayer.h"
#include "MyRenderTexture.h"
#include "SauceUtil.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/GLTest.h"

using namespace engine;

namespace {

class EatingTest : public GLTest {
protected:
    // A texture of `side` points square, opaque white, or fully transparent when `empty`.
    static MyRenderTexture* pictureOf(int side, bool empty = false)
    {
        MyRenderTexture* texture = MyRenderTexture::create(side, side);
        texture->clear(1, 1, 1, empty ? 0.0f : 1.0f);
        return texture;
    }

    static MakeEatLayer* edibleOver(MyRenderTexture* texture)
    {
        MakeEatLayer* layer = MakeEatLayer::create();
        layer->setRenderTexture(texture);
        return layer;
    }

    // The alpha of a texture pixel (origin bottom-left).
    static int alphaAt(MyRenderTexture* texture, int x, int y)
    {
        return static_cast<int>(texture->getAlphaWithLocation(Vec2(static_cast<float>(x), static_cast<float>(y))));
    }
};

TEST_F(EatingTest, BitesOneToFourLeaveThePercentAtZeroAndTheFifthMeasures)
{
    MyRenderTexture* texture = pictureOf(200);
    MakeEatLayer* layer = edibleOver(texture);
    for (int bite = 1; bite <= 4; ++bite) {
        layer->doEat(Vec2(100, 100));
        EXPECT_EQ(layer->getPercent(), 0) << "bite " << bite;
    }
    // The brush's middle is erased fully, the far corner is untouched.
    EXPECT_EQ(alphaAt(texture, 100, 100), 0);
    EXPECT_EQ(alphaAt(texture, 5, 5), 255);
    layer->doEat(Vec2(100, 100));
    EXPECT_EQ(layer->getEatCount(), 5);
    // A 70-point brush in a 200-point picture: between a quarter of its square and all of it.
    const int brushShare = 70 * 70 * 100 / (200 * 200);
    EXPECT_GT(layer->getPercent(), brushShare / 4);
    EXPECT_LE(layer->getPercent(), brushShare);
}

TEST_F(EatingTest, MeasuresNeverFallAndKeepTheirValueBetweenRefreshes)
{
    MakeEatLayer* layer = edibleOver(pictureOf(200));
    const std::vector<Vec2> bites = {{20, 20},   {180, 20}, {20, 180}, {180, 180}, {100, 100},
                                     {100, 100}, {60, 140}, {140, 60}, {300, 300}, {100, 40}};
    int last = 0;
    int measures = 0;
    for (std::size_t k = 0; k < bites.size(); ++k) {
        SCOPED_TRACE(k);
        layer->doEat(bites[k]);
        if ((k + 1) % 5 == 0) {
            EXPECT_GT(layer->getPercent(), last);
            ++measures;
        } else {
            EXPECT_EQ(layer->getPercent(), last);
        }
        last = layer->getPercent();
    }
    EXPECT_EQ(measures, 2);
}

TEST_F(EatingTest, AnEmptyPictureMeasuresAllEatenAtItsFirstRefresh)
{
    // A transparent texture, and a layer told it has nothing to eat (no texture at all), alike.
    MakeEatLayer* nothing = MakeEatLayer::create();
    nothing->setNothingToEat();
    for (MakeEatLayer* layer : {edibleOver(pictureOf(64, true)), nothing}) {
        for (int bite = 1; bite <= 4; ++bite) layer->doEat(Vec2(500, 500));
        EXPECT_EQ(layer->getPercent(), 0);
        layer->doEat(Vec2(500, 500));
        EXPECT_EQ(layer->getEatCount(), 5);
        EXPECT_EQ(layer->getPercent(), 100);
    }
    EXPECT_EQ(nothing->getChildrenCount(), 0u);
}

TEST_F(EatingTest, ANewTextureTakesThePlaceOfTheOld)
{
    MyRenderTexture* first = pictureOf(64);
    MakeEatLayer* layer = edibleOver(first);
    MyRenderTexture* second = pictureOf(128);
    layer->setRenderTexture(second);
    EXPECT_EQ(first->getParent(), nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(layer->getChildren()[0], second);
    // Placed with its lower-left corner on the layer's origin.
    EXPECT_EQ(second->getPosition(), Vec2(64, 64));
    layer->doEat(Vec2(64, 64));
    EXPECT_EQ(alphaAt(second, 64, 64), 0);
    EXPECT_EQ(alphaAt(first, 32, 32), 255);
}

TEST_F(EatingTest, OnStageTheBrushIsUploadedBeforeTheFirstBite)
{
    Scene* scene = runEmptyScene();
    MakeEatLayer* layer = edibleOver(pictureOf(200));
    MakeEatLayer* nothing = MakeEatLayer::create();
    nothing->setNothingToEat();
    scene->addChild(layer);
    scene->addChild(nothing);
    // The brush's picture, as the layers loaded it (the cache answers the one it stores).
    Texture2D* brush = TextureCache::getInstance()->addImage("content/eatShape.png");
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->getGLBytes(), 0u) << "a picture waits for its first draw";
    driver.step();
    EXPECT_GT(brush->getGLBytes(), 0u);
    for (int bite = 1; bite <= 5; ++bite) nothing->doEat(Vec2(10, 10));
    EXPECT_EQ(nothing->getPercent(), 100);
}

TEST_F(EatingTest, WithoutATextureABiteIsNotCounted)
{
    MakeEatLayer* layer = MakeEatLayer::create();
    layer->doEat(Vec2(10, 10));
    EXPECT_EQ(layer->getEatCount(), 0);
    EXPECT_EQ(layer->getPercent(), 0);
}

TEST_F(EatingTest, ASaucesEdibleCopyIsCentredWhereTheSauceSatAndBitesInWorldSpace)
{
    SauceUtil* sauce = SauceUtil::create();
    sauce->initWithIndex(2);
    Node* result = sauce->getDecorateResult();
    const Vec2 placed(300, 200);
    result->setPosition(placed);

    // The cup underneath, the edible sauce over it, both centred on the node's origin.
    ASSERT_EQ(result->getChildrenCount(), 2u);
    const auto* cup = dynamic_cast<Sprite*>(result->getChildren()[0]);
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->getTexture(), sauce->getCupSprite()->getTexture());
    EXPECT_EQ(cup->getPosition(), Vec2::ZERO);
    auto* edible = result->getChildByName<MakeEatLayer>("eatLayer");
    ASSERT_EQ(edible, result->getChildren()[1]);
    const Size size = sauce->getSauceSprite()->getContentSize();
    MyRenderTexture* texture = edible->getRenderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), static_cast<int>(size.width));
    EXPECT_EQ(texture->getPixelsHigh(), static_cast<int>(size.height));
    EXPECT_EQ(texture->convertToWorldSpace(Vec2::ZERO), placed);

    // The texture holds the sauce picture: its middle is opaque until a bite there.
    const int midX = texture->getPixelsWide() / 2, midY = texture->getPixelsHigh() / 2;
    EXPECT_EQ(alphaAt(texture, midX, midY), 255);
    edible->doEat(placed);
    EXPECT_EQ(alphaAt(texture, midX, midY), 0);
}

}  // namespace
