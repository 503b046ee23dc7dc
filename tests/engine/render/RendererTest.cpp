// The batching renderer on a real (headless) GL context: exact blending, how quads batch, the
// orientation of textures and read-backs, nested render targets that start transparent, and the
// texture memory count.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "DrawHelpers.h"
#include "engine/base/AutoreleasePool.h"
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

using RendererTest = GLTest;

// Each case clears the one shared target to the colour below, draws a single quad over the whole
// of it and compares a pixel near the middle with the exact bytes.
TEST_F(RendererTest, BlendingGivesExactAlpha)
{
    struct Case {
        const char* name;
        Color4F below;
        Color4B picture;  // straight alpha, premultiplied on upload
        BlendFunc blend;
        // These are the bytes left in the target, so they are premultiplied: red at alpha 128 is
        // stored as 128, 0, 0, 128.
        Color4B expected;
    };
    // With premultiplied blending the result is source + below × (1 − source alpha). Half red over
    // white gives red 128 + 255 × 127 / 255 = 255, and 127 for green and blue. Erasing adds
    // nothing of the source and only scales what is below, so a half brush leaves 127 in all four
    // channels. The brush's 9s are there to show up if its colour ever got in.
    const Case cases[] = {
        {"half red over nothing", {0, 0, 0, 0}, {255, 0, 0, 128}, BlendFunc::ALPHA_PREMULTIPLIED, {128, 0, 0, 128}},
        {"half red over white", {1, 1, 1, 1}, {255, 0, 0, 128}, BlendFunc::ALPHA_PREMULTIPLIED, {255, 127, 127, 255}},
        {"opaque over half grey",
         {0.5f, 0.5f, 0.5f, 0.5f},
         {0, 0, 255, 255},
         BlendFunc::ALPHA_PREMULTIPLIED,
         {0, 0, 255, 255}},
        {"nothing over white", {1, 1, 1, 1}, {255, 0, 0, 0}, BlendFunc::ALPHA_PREMULTIPLIED, {255, 255, 255, 255}},
        {"erase with an opaque brush", {1, 1, 1, 1}, {9, 9, 9, 255}, BlendFunc::ERASE, {0, 0, 0, 0}},
        {"erase with a half brush", {1, 1, 1, 1}, {9, 9, 9, 128}, BlendFunc::ERASE, {127, 127, 127, 127}},
        {"erase with a clear brush", {1, 1, 1, 1}, {9, 9, 9, 0}, BlendFunc::ERASE, {255, 255, 255, 255}},
        {"erase nothing", {0, 0, 0, 0}, {9, 9, 9, 255}, BlendFunc::ERASE, {0, 0, 0, 0}},
    };
    // One target serves all the cases, which works because every case starts with a clear that
    // wipes the last result.
    RefPtr<RenderTarget> target = RenderTarget::create(4, 4, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto texture = solidTexture(c.picture);
        renderer_->pushRenderTarget(target.get());
        renderer_->clear(c.below);
        Quad quad = quadAt(0, 0, 4, 4);
        renderer_->drawQuads(texture.get(), c.blend, &quad, 1);
        // The pop has to come before the read: it executes the waiting batch into the target,
        // which readPixels does not do by itself.
        renderer_->popRenderTarget();
        EXPECT_EQ(pixelAt(target->readPixels(), 4, 2, 2), c.expected);
    }
}

// The same tint is drawn once through a white texture and once with no texture, and both must give
// the same bytes. White leaves the vertex colour as it is, and the cleared target adds nothing to
// it.
TEST_F(RendererTest, VertexColourTintsAndFades)
{
    RefPtr<RenderTarget> target = RenderTarget::create(2, 2, false);
    auto white = solidTexture({255, 255, 255, 255});
    renderer_->pushRenderTarget(target.get());
    renderer_->clear({0, 0, 0, 0});
    // Orange at half opacity, premultiplied: (250, 110, 2) × 128 / 255.
    Quad textured = quadAt(0, 0, 1, 2, {125, 55, 1, 128});
    Quad solid = quadAt(1, 0, 1, 2, {125, 55, 1, 128});
    renderer_->drawQuads(white.get(), BlendFunc::ALPHA_PREMULTIPLIED, &textured, 1);
    // A null texture means a plain quad in the vertex colour alone. It covers the right column,
    // and the textured quad covers the left.
    renderer_->drawQuads(nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &solid, 1);
    renderer_->popRenderTarget();
    auto pixels = target->readPixels();
    EXPECT_EQ(pixelAt(pixels, 2, 0, 0), Color4B(125, 55, 1, 128));
    EXPECT_EQ(pixelAt(pixels, 2, 1, 1), Color4B(125, 55, 1, 128));
}

// A run of quads shares one draw call until the texture or the blend changes or the buffer is
// full. Each case chooses texture and blend by the quad's index and states how many draw calls
// that must cost.
TEST_F(RendererTest, QuadsBatchWhileTextureBlendAndShaderStayTheSame)
{
    auto red = solidTexture({255, 0, 0, 255});
    auto blue = solidTexture({0, 0, 255, 255});
    struct Case {
        const char* name;
        std::size_t quads;
        std::function<Texture2D*(std::size_t)> texture;
        std::function<BlendFunc(std::size_t)> blend;
        std::uint32_t expectedDrawCalls;
    };
    auto premultiplied = [](std::size_t) { return BlendFunc::ALPHA_PREMULTIPLIED; };
    // Alternating costs a draw call per quad, while runs cost one each: 120 quads of red and then
    // 80 of blue make 2. The last case fills one buffer of kMaxQuadsPerBatch quads and leaves 10
    // for a second call. A null texture counts as a texture of its own, so solid quads break a
    // batch too.
    const Case cases[] = {
        {"one texture", 200, [&](std::size_t) { return red.get(); }, premultiplied, 1},
        {"two textures alternating", 200, [&](std::size_t i) { return i % 2 ? red.get() : blue.get(); }, premultiplied,
         200},
        {"two textures in runs", 200, [&](std::size_t i) { return i < 120 ? red.get() : blue.get(); }, premultiplied,
         2},
        {"textured and solid alternating", 50, [&](std::size_t i) { return i % 2 ? red.get() : nullptr; },
         premultiplied, 50},
        {"blend alternating", 50, [&](std::size_t) { return red.get(); },
         [](std::size_t i) { return i % 2 ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED; }, 50},
        {"more than a full buffer", Renderer::kMaxQuadsPerBatch + 10, [&](std::size_t) { return red.get(); },
         premultiplied, 2},
    };
    RefPtr<RenderTarget> target = RenderTarget::create(8, 8, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer_->pushRenderTarget(target.get());
        // The counters start again once the target is in place, so each case counts only its own
        // quads.
        renderer_->resetStatistics();
        for (std::size_t i = 0; i < c.quads; ++i) {
            // The x position runs from 0 to 7 and round again, which keeps every quad inside the 8
            // pixel wide target.
            Quad quad = quadAt(static_cast<float>(i % 8), 0, 1, 1);
            renderer_->drawQuads(c.texture(i), c.blend(i), &quad, 1);
        }
        // The last batch is still waiting at this point. Without the flush its draw call and its
        // quads would be missing from the counts.
        renderer_->flush();
        EXPECT_EQ(renderer_->getDrawCalls(), c.expectedDrawCalls);
        EXPECT_EQ(renderer_->getDrawnQuads(), c.quads);
        renderer_->popRenderTarget();
    }
}

// Reading the target while the quad is still waiting shows the empty target, so a read does not
// flush. Code that reads in the middle of drawing must flush first.
TEST_F(RendererTest, NothingIsDrawnBeforeTheBatchIsExecuted)
{
    RefPtr<RenderTarget> target = RenderTarget::create(2, 2, false);
    auto red = solidTexture({255, 0, 0, 255});
    renderer_->pushRenderTarget(target.get());
    Quad quad = quadAt(0, 0, 2, 2);
    renderer_->drawQuads(red.get(), BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
    EXPECT_EQ(pixelAt(target->readPixels(), 2, 0, 0), Color4B(0, 0, 0, 0));
    renderer_->flush();
    EXPECT_EQ(pixelAt(target->readPixels(), 2, 0, 0), Color4B(255, 0, 0, 255));
    renderer_->popRenderTarget();
}

TEST_F(RendererTest, PicturesStandUprightAndReadBackRunsBottomUp)
{
    // A picture whose top row is green and bottom row blue, drawn into the bottom-left corner.
    std::vector<std::uint8_t> rows = {0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // The rows go in top first: the first 8 bytes are the two green pixels and the last 8 the two
    // blue ones.
    auto texture = textureOf(rows, 2, 2);
    // Width and height differ, and both exceed the picture's, so swapped sizes or a wrong row
    // length would show in the pixels checked below.
    RefPtr<RenderTarget> target = RenderTarget::create(6, 4, false);
    renderer_->pushRenderTarget(target.get());
    Quad quad = quadAt(0, 0, 2, 2);
    renderer_->drawQuads(texture.get(), BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
    renderer_->popRenderTarget();

    auto pixels = target->readPixels();
    ASSERT_EQ(pixels.size(), 6u * 4u * 4u);
    EXPECT_EQ(Color4B(pixels[0], pixels[1], pixels[2], pixels[3]), Color4B(0, 0, 255, 255))
        << "first row is the bottom";
    // Row 1 from the bottom is the top row of the 2 × 2 picture, hence green. The two checks after
    // it lie just right of the quad and in the target's top row, where nothing was drawn.
    EXPECT_EQ(pixelAt(pixels, 6, 1, 1), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(pixels, 6, 2, 0), Color4B(0, 0, 0, 0));
    EXPECT_EQ(pixelAt(pixels, 6, 0, 3), Color4B(0, 0, 0, 0));
}

// The inner target is pushed while the outer one still has a red quad waiting, and the outer is
// drawn into again after the pop.
TEST_F(RendererTest, RenderTargetsNestAndKeepTheirOwnPixels)
{
    auto red = solidTexture({255, 0, 0, 255});
    auto green = solidTexture({0, 255, 0, 255});
    auto blue = solidTexture({0, 0, 255, 255});
    RefPtr<RenderTarget> outer = RenderTarget::create(4, 4, false);
    RefPtr<RenderTarget> inner = RenderTarget::create(4, 4, false);
    Quad left = quadAt(0, 0, 2, 4), right = quadAt(2, 0, 2, 4), whole = quadAt(0, 0, 4, 4);

    renderer_->pushRenderTarget(outer.get());
    renderer_->drawQuads(red.get(), BlendFunc::ALPHA_PREMULTIPLIED, &left, 1);
    // The push must execute the waiting red quad into the outer target before it switches.
    // Otherwise the outer target's left half would stay empty.
    renderer_->pushRenderTarget(inner.get());
    EXPECT_EQ(renderer_->getCurrentRenderTarget(), inner.get());
    renderer_->drawQuads(green.get(), BlendFunc::ALPHA_PREMULTIPLIED, &whole, 1);
    renderer_->popRenderTarget();
    // After the inner pop, drawing goes on in the outer target with its red half intact, so blue
    // lands beside it.
    renderer_->drawQuads(blue.get(), BlendFunc::ALPHA_PREMULTIPLIED, &right, 1);
    renderer_->popRenderTarget();
    EXPECT_EQ(renderer_->getCurrentRenderTarget(), nullptr);

    auto outerPixels = outer->readPixels();
    EXPECT_EQ(pixelAt(outerPixels, 4, 0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(outerPixels, 4, 3, 3), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixelAt(inner->readPixels(), 4, 3, 0), Color4B(0, 255, 0, 255));
}

// One point is two pixels here, so the quad from x 32 to 64 and y 0 to 32 covers pixels 64 to 127
// across and 0 to 63 up.
TEST_F(RendererTest, FrameMapsPointsThroughTheViewport)
{
    GLContext* context = gl_->getContext();
    // The screen shows 128 × 128 points on 256 × 256 pixels: a 32-point quad covers 64 pixels.
    renderer_->beginFrame(Rect(0, 0, 256, 256), Size(128, 128), {0, 0, 0, 1});
    auto red = solidTexture({255, 0, 0, 255});
    Quad quad = quadAt(32, 0, 32, 32);
    renderer_->drawQuads(red.get(), BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
    renderer_->endFrame();
    // One quad makes one draw call, and the clear at the start of the frame is not counted.
    EXPECT_EQ(renderer_->getDrawCalls(), 1u);
    auto screen = context->readScreenPixels();
    int width = context->getScreenWidth();
    // The first two checks are opposite corners just inside the quad. The other three lie one
    // pixel outside its right, left and top edges, so an error of a single pixel fails.
    EXPECT_EQ(pixelAt(screen, width, 64, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(screen, width, 127, 63), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(screen, width, 128, 0), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelAt(screen, width, 63, 0), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelAt(screen, width, 64, 64), Color4B(0, 0, 0, 255));
}

TEST_F(RendererTest, ANewTargetReadMidFrameLeavesTheFramesViewportAndScissorAlone)
{
    GLContext* context = gl_->getContext();
    renderer_->beginFrame(Rect(0, 0, 256, 256), Size(128, 128), {0, 0, 0, 1});
    // The scissor is given in points like the quads: 64 points reach to pixel 127.
    renderer_->pushScissor(Rect(0, 0, 64, 64));
    // Its framebuffer is made now, in the middle of the frame.
    RefPtr<RenderTarget> fresh = RenderTarget::create(4, 4, true);
    // Reading needs the target's framebuffer, so this call makes and uses it while the frame's own
    // viewport and scissor are set. Both must be back in force for the next quad.
    EXPECT_EQ(pixelAt(fresh->readPixels(), 4, 1, 1), Color4B(0, 0, 0, 0));
    auto red = solidTexture({255, 0, 0, 255});
    // The quad covers the whole screen, so the scissor alone decides where red ends. A viewport
    // left at the target's 4 × 4 would leave pixel 127, 127 black, and a lost scissor would turn
    // 200, 200 red.
    Quad quad = quadAt(0, 0, 128, 128);
    renderer_->drawQuads(red.get(), BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
    renderer_->popScissor();
    renderer_->endFrame();
    auto screen = context->readScreenPixels();
    int width = context->getScreenWidth();
    EXPECT_EQ(pixelAt(screen, width, 127, 127), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(screen, width, 128, 10), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelAt(screen, width, 200, 200), Color4B(0, 0, 0, 255));
}

TEST_F(RendererTest, ANewTargetIsTransparentWhereFreedOnesHeldPicturesAndWhenShownBeforeDrawnInto)
{
    // GL clears a new target's storage; freed storage of the same size is what it would reuse.
    auto red = solidTexture({255, 0, 0, 255});
    Quad whole = quadAt(0, 0, 300, 200);
    // Three targets are filled with red and let go in turn, so that storage of exactly this size
    // has held a picture before the fresh one is made.
    for (int round = 0; round < 3; ++round) {
        RefPtr<RenderTarget> used = RenderTarget::create(300, 200, false);
        renderer_->pushRenderTarget(used.get());
        renderer_->drawQuads(red.get(), BlendFunc::ALPHA_PREMULTIPLIED, &whole, 1);
        renderer_->popRenderTarget();
        // Makes sure the red really reached the storage, as otherwise the check on the fresh
        // target would prove little.
        ASSERT_EQ(pixelAt(used->readPixels(), 300, 150, 100), Color4B(255, 0, 0, 255));
    }
    RefPtr<RenderTarget> fresh = RenderTarget::create(300, 200, false);
    const std::vector<std::uint8_t> pixels = fresh->readPixels();
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t b) { return b == 0; }));

    // Its texture drawn somewhere before anything was drawn into it.
    RefPtr<RenderTarget> unseen = RenderTarget::create(8, 8, false);
    RefPtr<RenderTarget> shown = RenderTarget::create(8, 8, false);
    renderer_->pushRenderTarget(shown.get());
    renderer_->clear({0, 0, 1, 1});
    Quad quad = quadAt(0, 0, 8, 8);
    // Nothing was ever drawn or cleared in the unseen target, yet its texture must already be
    // transparent, so the blue below stays as it was.
    renderer_->drawQuads(unseen->getTexture(), BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
    renderer_->popRenderTarget();
    EXPECT_EQ(pixelAt(shown->readPixels(), 8, 4, 4), Color4B(0, 0, 255, 255));
}

TEST_F(RendererTest, TextureMemoryCountsWhatGLHolds)
{
    const std::size_t before = Texture2D::getTotalGLBytes();
    {
        auto picture = solidTexture({0, 255, 0, 255}, 10, 20);
        EXPECT_EQ(Texture2D::getTotalGLBytes(), before) << "not uploaded until first used";
        // Asking for the name is what uploads the texture, and getFramebuffer does the same for
        // the target's storage. Only then do the bytes count, at four a pixel: 800 for the picture
        // and 4800 for the target.
        ASSERT_NE(picture->getName(), 0u);
        RefPtr<RenderTarget> target = RenderTarget::create(30, 40, false);
        ASSERT_NE(target->getFramebuffer(), 0u);
        EXPECT_EQ(Texture2D::getTotalGLBytes(), before + 10 * 20 * 4 + 30 * 40 * 4);
    }
    // The pool may still hold references after the block ends, so it is drained before counting.
    // No frame runs in between: the count must fall as soon as the textures go.
    AutoreleasePool::current().drain();
    EXPECT_EQ(Texture2D::getTotalGLBytes(), before);
}

// Their storage goes back to GL over the next frames, the oldest first, about a megabyte a frame.
TEST_F(RendererTest, TexturesThatGoGiveTheirStorageBackOverTheNextFrames)
{
    // Released textures wait in a list shared by all tests. Any left from earlier ones would be
    // deleted first and shift the frames expected below.
    Texture2D::deleteAllReleasedTextures();
    std::vector<unsigned int> names;
    {
        // 1.5 MB each, and a small one that goes in one frame with the large one after it.
        for (const auto& [width, height] : {std::pair{640, 600}, std::pair{640, 600}, std::pair{2, 2}, std::pair{640, 600}}) {
            // Only the GL name is kept. Asking for it uploads the texture, which must exist in GL
            // for its deletion to be seen.
            names.push_back(solidTexture({0, 255, 0, 255}, width, height)->getName());
        }
    }
    AutoreleasePool::current().drain();
    // Asks GL itself about each name, in the order the textures were made.
    auto alive = [&] {
        std::vector<bool> held;
        for (unsigned int name : names) held.push_back(glIsTexture(name) == GL_TRUE);
        return held;
    };
    EXPECT_EQ(alive(), (std::vector<bool>{true, true, true, true})) << "none deleted in the frame they go";
    // A large texture is 640 × 600 × 4 = 1,536,000 bytes and uses up a frame's share alone, so the
    // first two frames delete one each. In the third the small one takes just 16 bytes, which
    // leaves room for the last large one as well.
    const std::vector<std::vector<bool>> afterFrames = {
        {false, true, true, true}, {false, false, true, true}, {false, false, false, false}};
    for (const std::vector<bool>& expected : afterFrames) {
        renderer_->beginFrame(Rect(0, 0, 8, 8), Size(8, 8));
        renderer_->endFrame();
        EXPECT_EQ(alive(), expected);
    }
    EXPECT_EQ(Texture2D::getReleasedTextureCount(), 0u);
}

// A scene's worth going at once (the texture cache emptied at a step of the game) goes back faster,
// a sixteenth of what waits a frame, never all of it in one frame.
TEST_F(RendererTest, ABacklogOfReleasedTexturesGoesBackInSixteenthsAFrame)
{
    Texture2D::deleteAllReleasedTextures();
    constexpr int kTextures = 40;  // 1.5 MB each, 61 MB in all: under the cap
    {
        // The vector keeps all the textures alive until each has been uploaded, so they go
        // together and form one backlog.
        std::vector<RefPtr<Texture2D>> textures;
        for (int k = 0; k < kTextures; ++k) textures.push_back(solidTexture({0, 255, 0, 255}, 640, 600));
        for (const RefPtr<Texture2D>& texture : textures) ASSERT_NE(texture->getName(), 0u);
    }
    AutoreleasePool::current().drain();
    ASSERT_EQ(Texture2D::getReleasedTextureCount(), static_cast<std::size_t>(kTextures)) << "none in the frame they go";
    int frames = 0;
    for (std::size_t waiting = kTextures; waiting > 0; ++frames) {
        renderer_->beginFrame(Rect(0, 0, 8, 8), Size(8, 8));
        renderer_->endFrame();
        const std::size_t now = Texture2D::getReleasedTextureCount();
        // This also ends the test if a frame deletes nothing, since the loop would otherwise never
        // finish.
        ASSERT_LT(now, waiting) << "at least one a frame";
        // The division rounds down and the 1 makes up for it: with 40 waiting, a sixteenth is 2
        // and at most 3 may go. Below 16 the quotient is 0, which leaves exactly one a frame.
        EXPECT_LE(waiting - now, waiting / Texture2D::kReleasedBacklogFrames + 1) << "frame " << frames;
        waiting = now;
    }
    // One a frame would take 40 frames and the limit is 30. Even at the fastest pace the check
    // above allows, 26 are needed, because the last 15 go singly.
    EXPECT_LT(frames, kTextures * 3 / 4) << "faster than one a frame";
}

// A push without its pop must not carry over into the next frame: endFrame closes the target
// itself and logs that it did.
TEST_F(RendererTest, TargetsLeftOpenAreClosedAtTheEndOfAFrame)
{
    RefPtr<RenderTarget> target = RenderTarget::create(2, 2, false);
    renderer_->beginFrame(Rect(0, 0, 256, 256), Size(256, 256));
    renderer_->pushRenderTarget(target.get());
    // The capture starts just before endFrame, so that the message it logs is caught.
    ScopedLogCapture log;
    renderer_->endFrame();
    EXPECT_EQ(renderer_->getCurrentRenderTarget(), nullptr);
    EXPECT_TRUE(log.contains("left open"));
}

}  // namespace
}  // namespace engine
