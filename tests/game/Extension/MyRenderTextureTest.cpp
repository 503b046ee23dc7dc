// The transparency measure of MyRenderTexture on real read-back pixels: what counts as transparent,
// shares down to single pixels, and the alpha at the texture's edges and just outside them.
#include "MyRenderTexture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/testing/GLTest.h"

using namespace engine;

namespace {

using MyRenderTextureTest = GLTest;

// Draws a white block of the given alpha into the texture that is begun.
void drawBlock(Renderer* renderer, float x, float y, float width, float height, std::uint8_t alpha = 255)
{
    // The block belongs to no scene, so it is visited by hand. With the identity as parent
    // transform, its position is directly a position in the texture, counted from the bottom left.
    LayerColor* block = LayerColor::create(Color4B(255, 255, 255, alpha), width, height);
    block->setPosition(x, y);
    block->visit(renderer, Mat4::IDENTITY, true);
}

TEST_F(MyRenderTextureTest, CountsOnlyPixelsOfAlphaZeroAsTransparent)
{
    struct Case {
        const char* name;
        std::function<void(Renderer*)> paint;  // into a 100 x 100 texture cleared to transparent
        float percent;
    };
    const Case cases[] = {
        {"never drawn on", [](Renderer*) {}, 100.0f},
        {"covered", [](Renderer* r) { drawBlock(r, 0, 0, 100, 100); }, 0.0f},
        {"three quarters covered", [](Renderer* r) { drawBlock(r, 0, 25, 100, 75); }, 25.0f},
        {"all but a 5 x 5 corner",
         [](Renderer* r) {
             drawBlock(r, 0, 5, 100, 95);
             drawBlock(r, 5, 0, 95, 5);
         },
         0.25f},
        // The count goes by blocks of pixels: the last 16 lie beyond the last whole block.
        {"all but the last 16 pixels",
         [](Renderer* r) {
             drawBlock(r, 0, 0, 100, 99);
             drawBlock(r, 0, 99, 84, 1);
         },
         0.16f},
        {"covered at alpha 1", [](Renderer* r) { drawBlock(r, 0, 0, 100, 100, 1); }, 0.0f},
        {"half covered at alpha 1", [](Renderer* r) { drawBlock(r, 50, 0, 50, 100, 1); }, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyRenderTexture* texture = MyRenderTexture::create(100, 100);
        ASSERT_NE(texture, nullptr);
        texture->beginWithClear(0, 0, 0, 0);
        c.paint(renderer_);
        texture->end();
        EXPECT_FLOAT_EQ(texture->getPercentageTransparent(), c.percent);
    }
}

TEST_F(MyRenderTextureTest, ClearedToAlmostTransparentIsNotTransparent)
{
    MyRenderTexture* texture = MyRenderTexture::create(8, 8);
    ASSERT_NE(texture, nullptr);
    texture->clear(0, 0, 0, 1.0f / 255.0f);
    // The clear takes alpha from 0 to 1, while the reading is on the byte scale: 1/255 goes in and
    // 1.0 comes out.
    EXPECT_EQ(texture->getAlphaWithLocation(Vec2(3, 3)), 1.0f);
    EXPECT_FLOAT_EQ(texture->getPercentageTransparent(), 0.0f);
}

TEST_F(MyRenderTextureTest, AlphaAtTheEdgesAndJustOutside)
{
    // The sides differ and each painted corner has its own alpha, so swapped axes or a flipped row
    // order would give a wrong number.
    MyRenderTexture* texture = MyRenderTexture::create(4, 3);
    ASSERT_NE(texture, nullptr);
    texture->beginWithClear(0, 0, 0, 0);
    drawBlock(renderer_, 0, 0, 1, 1, 100);  // bottom-left
    drawBlock(renderer_, 3, 2, 1, 1, 200);  // top-right
    drawBlock(renderer_, 3, 0, 1, 1, 50);   // bottom-right
    texture->end();

    struct Case {
        Vec2 point;
        float alpha;
    };
    // Points are cut down to whole pixels: (0.9, 0.9) reads pixel (0, 0), and (2.5, 1.5) reads the
    // unpainted (2, 1). The last valid x is 3, so 3.5 gives 0 although pixel (3, 0) holds 50.
    // Likewise -0.1 gives 0 and not the 100 of pixel 0, so the range is checked before the
    // fraction is cut.
    const Case cases[] = {
        {{0.0f, 0.0f}, 100.0f}, {{0.9f, 0.9f}, 100.0f}, {{3.0f, 2.0f}, 200.0f}, {{3.0f, 0.0f}, 50.0f},
        {{2.5f, 1.5f}, 0.0f},   {{3.5f, 0.0f}, 0.0f},   {{0.0f, 2.5f}, 0.0f},   {{-0.1f, 0.0f}, 0.0f},
        {{0.0f, -0.1f}, 0.0f},  {{400.0f, 1.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at (" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(texture->getAlphaWithLocation(c.point), c.alpha);
    }
}

TEST_F(MyRenderTextureTest, TexturesOfDifferentSizesMeasuredInTurnEachCountTheirOwnPixels)
{
    // The read-back buffer is shared; what a larger texture left in it must not count for a smaller.
    MyRenderTexture* large = MyRenderTexture::create(200, 100);
    MyRenderTexture* small = MyRenderTexture::create(10, 10);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(small, nullptr);
    large->clear(0, 0, 0, 0);
    small->beginWithClear(0, 0, 0, 0);
    drawBlock(renderer_, 0, 0, 10, 5);
    small->end();
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_FLOAT_EQ(large->getPercentageTransparent(), 100.0f);
        EXPECT_FLOAT_EQ(small->getPercentageTransparent(), 50.0f);
        EXPECT_EQ(small->getAlphaWithLocation(Vec2(2, 2)), 255.0f);
        EXPECT_EQ(large->getAlphaWithLocation(Vec2(2, 2)), 0.0f);
    }
}

TEST_F(MyRenderTextureTest, AnEmptyTextureIsRefused)
{
    // The capture has to exist before the refused calls, or their log lines would be missed.
    ScopedLogCapture log;
    EXPECT_EQ(MyRenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(MyRenderTexture::create(10, -1), nullptr);
    EXPECT_TRUE(log.contains("0x10")) << "the refusal names the size";
}

}  // namespace
