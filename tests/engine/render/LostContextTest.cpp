// After the GL context is lost every GPU object rebuilds itself: textures from their pixels or
// their file, programs from their source, render targets empty, and the renderer its state.
#include <gtest/gtest.h>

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
