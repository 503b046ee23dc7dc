// The texture cache's background decoder: pictures decoded on its worker come back under their
// own paths, bad files come back empty, forgotten requests never come back, and the decoder can go
// away while its worker is busy (the sanitizers check that nothing leaks or is touched after); given
// a loader context, it makes textures too.
#include "engine/render/TextureCacheDecoder.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/testing/GLTestContext.h"
#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

class TextureCacheDecoderTest : public ::testing::Test {
protected:
    // A picture of its own size, so a mix-up between requests shows.
    std::string writePicture(const std::string& name, int width, int height)
    {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = 200;
            rgba[i + 3] = 100;
        }
        Image image;
        EXPECT_TRUE(image.initWithRawData(rgba.data(), rgba.size(), width, height));
        EXPECT_TRUE(image.saveToFile(folder_.file(name)));
        return folder_.file(name);
    }

    TempFolder folder_;
};

TEST_F(TextureCacheDecoderTest, EachPictureComesBackUnderItsPathAndBadFilesComeBackEmpty)
{
    std::vector<std::string> paths;
    for (int k = 1; k <= 12; ++k) paths.push_back(writePicture("p" + std::to_string(k) + ".png", k, 13 - k));
    const std::string spoilt = folder_.file("spoilt.png");
    FileUtils::getInstance()->writeStringToFile("not a picture", spoilt);
    const std::string absent = folder_.file("absent.png");

    TextureCacheDecoder decoder;
    for (const std::string& path : paths) ASSERT_TRUE(decoder.add(path));
    ASSERT_TRUE(decoder.add(spoilt));
    ASSERT_TRUE(decoder.add(absent));
    EXPECT_TRUE(decoder.isPending(paths[11]));
    decoder.waitUntilIdle();
    EXPECT_EQ(decoder.getPendingCount(), 14u) << "finished, not taken";

    std::vector<TextureCacheDecoder::Picture> pictures = decoder.takeFinished();
    ASSERT_EQ(pictures.size(), 14u);
    for (int k = 1; k <= 12; ++k) {
        const TextureCacheDecoder::Picture& picture = pictures[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(picture.fullPath, paths[static_cast<std::size_t>(k - 1)]) << "in the order asked";
        ASSERT_TRUE(picture.image);
        EXPECT_EQ(picture.image->getWidth(), k);
        EXPECT_EQ(picture.image->getHeight(), 13 - k);
        EXPECT_TRUE(picture.image->hasPremultipliedAlpha());
        EXPECT_EQ(picture.image->getData()[0], 78) << "200 at alpha 100, premultiplied and rounded";
    }
    EXPECT_EQ(pictures[12].fullPath, spoilt);
    EXPECT_FALSE(pictures[12].image);
    EXPECT_EQ(pictures[13].fullPath, absent);
    EXPECT_FALSE(pictures[13].image);
    EXPECT_EQ(decoder.getPendingCount(), 0u);
    EXPECT_FALSE(decoder.isPending(paths[0]));
    EXPECT_TRUE(decoder.takeFinished().empty());
}

TEST_F(TextureCacheDecoderTest, ForgottenRequestsNeverComeBack)
{
    std::vector<std::string> paths;
    for (int k = 0; k < 40; ++k) paths.push_back(writePicture("p" + std::to_string(k) + ".png", 300, 200));

    TextureCacheDecoder decoder;
    for (const std::string& path : paths) decoder.add(path);
    // Some of these are queued, one may be in hand, some may be finished already.
    for (std::size_t k = 0; k < paths.size(); k += 3) decoder.forget(paths[k]);
    decoder.waitUntilIdle();
    std::map<std::string, int> returned;
    for (const TextureCacheDecoder::Picture& picture : decoder.takeFinished()) ++returned[picture.fullPath];
    for (std::size_t k = 0; k < paths.size(); ++k) {
        EXPECT_EQ(returned[paths[k]], k % 3 == 0 ? 0 : 1) << paths[k];
    }

    for (const std::string& path : paths) decoder.add(path);
    decoder.forgetAll();
    decoder.waitUntilIdle();
    EXPECT_TRUE(decoder.takeFinished().empty());
    EXPECT_EQ(decoder.getPendingCount(), 0u);

    // A request forgotten and asked again comes back once.
    decoder.add(paths[1]);
    decoder.forget(paths[1]);
    decoder.add(paths[1]);
    decoder.waitUntilIdle();
    std::vector<TextureCacheDecoder::Picture> again = decoder.takeFinished();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].image);
}

TEST_F(TextureCacheDecoderTest, GoesAwayWhileItsWorkerIsBusy)
{
    const std::string path = writePicture("big.png", 1024, 768);
    for (int round = 0; round < 5; ++round) {
        TextureCacheDecoder decoder;
        for (int k = 0; k < 10; ++k) decoder.add(path);
        if (round % 2 == 1) decoder.forgetAll();
    }
    // And one that never had a request starts no thread.
    TextureCacheDecoder idle;
    EXPECT_EQ(idle.getPendingCount(), 0u);
    idle.waitUntilIdle();
}

// With a loader context the worker makes each picture into a texture the main context can use, and
// frees its pixels; once stopped, what it made waits for no one and it only decodes.
TEST_F(TextureCacheDecoderTest, MakesTexturesInALoaderContextUntilStoppedAndDropsThemThen)
{
    GLTestContext* gl = GLTestContext::get();
    ASSERT_NE(gl, nullptr);
    std::unique_ptr<GLLoaderContext> loader = gl->getContext()->createLoaderContext();
    ASSERT_NE(loader, nullptr) << "EGL shares a context's names";
    const std::string path = writePicture("made.png", 12, 5);

    TextureCacheDecoder decoder;
    decoder.startMakingTextures(std::move(loader));
    EXPECT_TRUE(decoder.isMakingTextures());
    ASSERT_TRUE(decoder.add(path));
    decoder.waitUntilIdle();
    std::vector<TextureCacheDecoder::Picture> made = decoder.takeFinished();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(made[0].image) << "its pixels are GL's now";
    EXPECT_EQ(made[0].pixelsWide, 12);
    EXPECT_EQ(made[0].pixelsHigh, 5);
    ASSERT_NE(made[0].texture, 0u);
    EXPECT_TRUE(glIsTexture(made[0].texture)) << "a name of the main context's too";
    glDeleteTextures(1, &made[0].texture);

    ASSERT_TRUE(decoder.add(path));
    decoder.waitUntilIdle();
    std::vector<TextureCacheDecoder::Picture> dropped = decoder.stopMakingTextures();
    EXPECT_FALSE(decoder.isMakingTextures());
    EXPECT_EQ(decoder.getPendingCount(), 0u) << "made in a context that may end: dropped";
    ASSERT_EQ(dropped.size(), 1u) << "and handed back to be deleted";
    glDeleteTextures(1, &dropped[0].texture);

    ASSERT_TRUE(decoder.add(path));
    decoder.waitUntilIdle();
    std::vector<TextureCacheDecoder::Picture> decoded = decoder.takeFinished();
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].texture, 0u);
    ASSERT_TRUE(decoded[0].image);
    EXPECT_EQ(decoded[0].image->getWidth(), 12);
}

}  // namespace
}  // namespace engine
