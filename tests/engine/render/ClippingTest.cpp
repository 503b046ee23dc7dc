// Stencil and scissor clipping in the renderer: the alpha threshold keeps exactly the stencil's
// opaque part, clips nest and invert, and a target without a stencil draws unclipped.
#include <gtest/gtest.h>

#include <string>

#include "DrawHelpers.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/testing/GLTest.h"

namespace engine {
namespace {

using test::pixelAt;
using test::quadAt;
using test::solidTexture;
using test::textureOf;

// A row of eight pixels with these alphas, as a texture one pixel high.
RefPtr<Texture2D> alphaRow(std::initializer_list<int> alphas)
{
    std::vector<std::uint8_t> rgba;
    // The colour is white throughout, so the columns differ in alpha alone, which is what the clip
    // threshold tests.
    for (int a : alphas) rgba.insert(rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(a)});
    return textureOf(rgba, static_cast<int>(alphas.size()), 1);
}

// Which of the eight columns of the row the content reached ('#') or not ('.').
std::string columns(RenderTarget* target)
{
    // Any alpha above zero counts as reached, so a faintly drawn column would show as '#' as well.
    auto pixels = target->readPixels();
    std::string seen;
    for (int x = 0; x < target->getPixelsWide(); ++x)
        seen += pixelAt(pixels, target->getPixelsWide(), x, 0).a ? '#' : '.';
    return seen;
}

// Each test starts with an 8 by 1 target that has a stencil buffer, is cleared to transparent and
// is already pushed. A test then draws into it and usually ends with finish(), which pops the
// target and returns the picture as a string of eight columns.
class ClippingTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        target_ = RenderTarget::create(8, 1, true);
        content_ = solidTexture({255, 0, 0, 255});
        renderer_->pushRenderTarget(target_.get());
        renderer_->clear({0, 0, 0, 0});
    }
    void TearDown() override
    {
        // finish() has often popped the target already, while a test that stopped at a failed
        // ASSERT has not, so the pop depends on what is still current.
        if (renderer_->getCurrentRenderTarget()) renderer_->popRenderTarget();
        GLTest::TearDown();
    }
    void drawStencil(Texture2D* stencil)
    {
        // The quad is as wide as the target, so each of the eight texels of an alphaRow lands on
        // exactly one column.
        Quad quad = quadAt(0, 0, 8, 1);
        renderer_->drawQuads(stencil, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
    }
    void drawContent()
    {
        Quad quad = quadAt(0, 0, 8, 1);
        renderer_->drawQuads(content_.get(), BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
    }
    std::string finish()
    {
        renderer_->popRenderTarget();
        return columns(target_.get());
    }

    RefPtr<RenderTarget> target_;
    RefPtr<Texture2D> content_;
};

TEST_F(ClippingTest, ThresholdKeepsWhatIsAboveIt)
{
    struct Case {
        float threshold;
        bool inverted;
        const char* expected;
    };
    // An alpha passes when it is strictly above the threshold: 0.5 means 127.5 of 255, so 127
    // fails and 128 passes, and at 0.0 the zero alpha still fails. At 1.0 no alpha could be above
    // it, yet every column is drawn, so that value lets the whole stencil quad through.
    const Case cases[] = {
        {0.5f, false, "...#####"}, {0.5f, true, "###....."},  {0.0f, false, ".#######"},
        {0.9f, false, "......##"}, {1.0f, false, "########"},
    };
    auto stencil = alphaRow({0, 64, 127, 128, 129, 200, 255, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.threshold) + (c.inverted ? " inverted" : ""));
        // finish() pops the target at the end of each round, so it is pushed again here, and
        // cleared because all rounds draw into the same one.
        renderer_->pushRenderTarget(target_.get());
        renderer_->clear({0, 0, 0, 0});
        ASSERT_TRUE(renderer_->beginStencilClip(c.threshold));
        drawStencil(stencil.get());
        // Drawing before this call shapes the stencil and drawing after it is clipped by that
        // shape; swapping the two would clip nothing as intended.
        renderer_->beginStencilContent(c.inverted);
        drawContent();
        renderer_->endStencilClip();
        EXPECT_EQ(finish(), c.expected);
    }
}

TEST_F(ClippingTest, TheStencilItselfLeavesNoColour)
{
    auto stencil = alphaRow({255, 255, 255, 255, 0, 0, 0, 0});
    ASSERT_TRUE(renderer_->beginStencilClip(0.5f));
    drawStencil(stencil.get());
    // No content is drawn, so any '#' in the result could only come from the stencil quad itself.
    renderer_->beginStencilContent(false);
    renderer_->endStencilClip();
    EXPECT_EQ(finish(), "........");
}

TEST_F(ClippingTest, NestedClipsIntersect)
{
    auto outer = alphaRow({255, 255, 255, 255, 255, 255, 0, 0});
    auto inner = alphaRow({0, 0, 0, 255, 255, 255, 255, 255});
    struct Case {
        bool innerInverted;
        const char* expected;
    };
    // The outer stencil covers columns 0 to 5 and the inner one 3 to 7, so both together leave 3
    // to 5. Inverting the inner one leaves 0 to 2; columns 6 and 7 stay empty because the outer
    // clip still holds.
    for (const Case& c : {Case{false, "...###.."}, Case{true, "###....."}}) {
        SCOPED_TRACE(c.innerInverted ? "inner inverted" : "inner plain");
        renderer_->pushRenderTarget(target_.get());
        renderer_->clear({0, 0, 0, 0});
        ASSERT_TRUE(renderer_->beginStencilClip(0.5f));
        drawStencil(outer.get());
        renderer_->beginStencilContent(false);
        ASSERT_TRUE(renderer_->beginStencilClip(0.5f));
        drawStencil(inner.get());
        renderer_->beginStencilContent(c.innerInverted);
        drawContent();
        // One end for each begin: the first returns to the outer clip, the second to no clip.
        renderer_->endStencilClip();
        renderer_->endStencilClip();
        EXPECT_EQ(finish(), c.expected);
    }
}

TEST_F(ClippingTest, ContentAfterTheClipIsUnclippedAgain)
{
    auto stencil = alphaRow({255, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(renderer_->beginStencilClip(0.5f));
    drawStencil(stencil.get());
    renderer_->beginStencilContent(false);
    renderer_->endStencilClip();
    // The stencil let only column 0 through, so a full row shows that the clip no longer applies.
    drawContent();
    EXPECT_EQ(finish(), "########");
}

TEST_F(ClippingTest, ATargetWithoutStencilDrawsUnclipped)
{
    // Takes off the target pushed by SetUp, so that after the plain one is popped TearDown finds
    // nothing left to pop.
    renderer_->popRenderTarget();
    RefPtr<RenderTarget> plain = RenderTarget::create(8, 1, false);
    renderer_->pushRenderTarget(plain.get());
    ScopedLogCapture log;
    // After a refused begin the test draws directly, with no beginStencilContent or endStencilClip
    // to match it.
    EXPECT_FALSE(renderer_->beginStencilClip(0.5f));
    EXPECT_TRUE(log.contains("without a stencil buffer"));
    Quad quad = quadAt(0, 0, 8, 1);
    renderer_->drawQuads(content_.get(), BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
    renderer_->popRenderTarget();
    EXPECT_EQ(columns(plain.get()), "########");
}

TEST_F(ClippingTest, ScissorBoxesNestByIntersection)
{
    // This box covers columns 2 to 6 and the next one 0 to 3, so the content reaches only columns
    // 2 and 3.
    renderer_->pushScissor(Rect(2, 0, 5, 1));
    renderer_->pushScissor(Rect(0, 0, 4, 1));
    drawContent();
    renderer_->popScissor();
    // The target is still pushed while it is read here, so the queued quads must be sent out
    // first.
    renderer_->flush();
    EXPECT_EQ(columns(target_.get()), "..##....");

    drawContent();  // still inside the outer box
    renderer_->popScissor();
    EXPECT_EQ(finish(), "..#####.");
}

TEST_F(ClippingTest, ScissorAndStencilCombine)
{
    // The stencil covers columns 0 to 4 and the scissor 3 to 7, which leaves 3 and 4.
    auto stencil = alphaRow({255, 255, 255, 255, 255, 0, 0, 0});
    renderer_->pushScissor(Rect(3, 0, 5, 1));
    ASSERT_TRUE(renderer_->beginStencilClip(0.5f));
    drawStencil(stencil.get());
    renderer_->beginStencilContent(false);
    drawContent();
    renderer_->endStencilClip();
    renderer_->popScissor();
    EXPECT_EQ(finish(), "...##...");
}

}  // namespace
}  // namespace engine
