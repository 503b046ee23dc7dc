// After the GL context is lost every GPU object rebuilds itself: textures from their pixels or
// their file, programs from their source, render targets empty, and the renderer its state.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "DrawHelpers.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLObjectRegistry.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/GLTest.h"
#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

using test::pixelAt;
using test::quadAt;
using test::solidTexture;

using LostContextTest = GLTest;

// Draws the texture over all of a new 2 × 2 target and returns pixel (1, 1). The target is popped
// before the read because drawQuads only queues the quad: popping executes the batch, while
// readPixels would not. Every call makes its own target, so a call after the loss does not lean on
// one from before it.
Color4B drawnColour(Renderer* renderer, Texture2D* texture)
{
    RefPtr<RenderTarget> target = RenderTarget::create(2, 2, false);
    renderer->pushRenderTarget(target.get());
    Quad quad = quadAt(0, 0, 2, 2);
    renderer->drawQuads(texture, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
    renderer->popRenderTarget();
    return pixelAt(target->readPixels(), 2, 1, 1);
}

TEST_F(LostContextTest, TexturesProgramsAndTargetsRebuild)
{
    TempFolder folder;
    std::vector<std::uint8_t> green = {0, 255, 0, 255};
    RefPtr<Image> picture = Image::create();
    ASSERT_TRUE(picture->initWithRawData(green.data(), green.size(), 1, 1));
    ASSERT_TRUE(picture->saveToFile(folder.file("green.png")));
    RefPtr<Texture2D> fromFile = TextureCache::getInstance()->addImage(folder.file("green.png"));
    RefPtr<Texture2D> fromPixels = solidTexture({255, 0, 0, 255});
    RefPtr<RenderTarget> target = RenderTarget::create(2, 2, true);
    ASSERT_EQ(drawnColour(renderer_, fromFile.get()), Color4B(0, 255, 0, 255));
    ASSERT_EQ(drawnColour(renderer_, fromPixels.get()), Color4B(255, 0, 0, 255));
    renderer_->pushRenderTarget(target.get());
    renderer_->clear({0, 0, 1, 1});
    renderer_->popRenderTarget();

    ASSERT_TRUE(gl_->loseContext());

    EXPECT_EQ(drawnColour(renderer_, fromFile.get()), Color4B(0, 255, 0, 255));
    EXPECT_EQ(drawnColour(renderer_, fromPixels.get()), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(target->readPixels(), 2, 0, 0), Color4B(0, 0, 0, 0)) << "a rebuilt target starts empty";
    TextureCache::getInstance()->removeAllTextures();
}

// A texture that went before the loss is deleted with the old context, never in the new one,
// where its name may already belong to another texture.
TEST_F(LostContextTest, TexturesThatWentBeforeALossLeaveTheNewContextsTexturesAlone)
{
    solidTexture({255, 0, 0, 255}, 64, 64)->getName();
    AutoreleasePool::current().drain();
    ASSERT_GT(Texture2D::getReleasedTextureCount(), 0u);
    ASSERT_TRUE(gl_->loseContext());
    EXPECT_EQ(Texture2D::getReleasedTextureCount(), 0u);

    RefPtr<Texture2D> fresh = solidTexture({0, 0, 255, 255});
    const unsigned int name = fresh->getName();
    for (int frame = 0; frame < 3; ++frame) {
        renderer_->beginFrame(Rect(0, 0, 8, 8), Size(8, 8));
        renderer_->endFrame();
    }
    EXPECT_EQ(glIsTexture(name), GL_TRUE);
    EXPECT_EQ(drawnColour(renderer_, fresh.get()), Color4B(0, 0, 255, 255));
}

// The two pixels of a 2 x 1 texture, drawn as they stand into a target of that size.
std::vector<Color4B> pixelsOf(Renderer* renderer, Texture2D* texture)
{
    RefPtr<RenderTarget> target = RenderTarget::create(2, 1, false);
    renderer->pushRenderTarget(target.get());
    Quad quad = quadAt(0, 0, 2, 1);
    renderer->drawQuads(texture, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
    renderer->popRenderTarget();
    std::vector<std::uint8_t> read = target->readPixels();
    return {pixelAt(read, 2, 0, 0), pixelAt(read, 2, 1, 0)};
}

TEST_F(LostContextTest, ADrawnTextureThatOutlivesItsTargetKeepsItsPicture)
{
    const Color4B red(255, 0, 0, 255), clear(0, 0, 0, 0);
    auto drawRedOnTheLeft = [&](bool keep) {
        RefPtr<RenderTarget> target = RenderTarget::create(2, 1, false);
        RefPtr<Texture2D> white = solidTexture(Color4B::WHITE, 1, 1);
        renderer_->pushRenderTarget(target.get());
        Quad quad = quadAt(0, 0, 1, 1, red);
        renderer_->drawQuads(white.get(), BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
        renderer_->popRenderTarget();
        RefPtr<Texture2D> drawn = target->getTexture();
        if (keep) drawn->keepDrawnPixelsAcrossContextLoss();
        return drawn;  // the target and its framebuffer go
    };
    RefPtr<Texture2D> kept = drawRedOnTheLeft(true);
    RefPtr<Texture2D> plain = drawRedOnTheLeft(false);
    ASSERT_EQ(pixelsOf(renderer_, kept.get()), (std::vector<Color4B>{red, clear}));

    ASSERT_TRUE(gl_->loseContext());

    EXPECT_EQ(pixelsOf(renderer_, kept.get()), (std::vector<Color4B>{red, clear}));
    EXPECT_EQ(pixelsOf(renderer_, plain.get()), (std::vector<Color4B>{clear, clear})) << "a plain target's texture";
    EXPECT_EQ(kept->getGLBytes(), 8u);
    // Only the lost context costs a copy: a second loss reads the re-uploaded texture again.
    ASSERT_TRUE(gl_->loseContext());
    EXPECT_EQ(pixelsOf(renderer_, kept.get()), (std::vector<Color4B>{red, clear}));
}

TEST_F(LostContextTest, RebuildAllMakesEverythingAtOnce)
{
    RefPtr<Texture2D> texture = solidTexture({0, 0, 255, 255});
    ASSERT_NE(texture->getName(), 0u);
    ASSERT_TRUE(gl_->loseContext());
    GLObjectRegistry::getInstance()->rebuildAll();
    EXPECT_NE(texture->getName(), 0u);
    EXPECT_EQ(drawnColour(renderer_, texture.get()), Color4B(0, 0, 255, 255));

    // The screen works again too.
    renderer_->beginFrame(Rect(0, 0, 256, 256), Size(256, 256), {1, 0, 0, 1});
    renderer_->endFrame();
    auto screen = gl_->getContext()->readScreenPixels();
    EXPECT_EQ(pixelAt(screen, gl_->getContext()->getScreenWidth(), 10, 10), Color4B(255, 0, 0, 255));
}

}  // namespace
}  // namespace engine
