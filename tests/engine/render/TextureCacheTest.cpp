// The texture cache and sprite-frame cache: loading once, the placeholder for missing pictures,
// dropping what nobody uses, and reading frame sheets. No GL is needed: uploads wait for a context.
#include <gtest/gtest.h>

#include "DrawHelpers.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FrameProfile.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/GLTest.h"
#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

// Writes small pictures and frame sheets into a temporary folder, has the engine's shared caches
// load them by bare name, and checks what is stored, uploaded and logged. Loads take three routes:
// addImage at once, addImages as a batch, and addImagesInBackground, whose results the tests
// settle with finishBackgroundLoads before they count entries. The plain fixture works without a
// GL context; the second one adds a context and steps the director's frames to see when pixels
// reach GL. The caches and FileUtils are singletons that outlive a test, so both fixtures empty
// them and reset the search paths on the way out.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Bare names such as "logo.png" resolve through this path, so tests can ask by short name
        // or by folder_.file(name) and mean the same file.
        FileUtils::getInstance()->addSearchPath(folder_.path() + "/", true);
        cache_ = TextureCache::getInstance();
    }
    // Entries left behind would show up in the next test's getTextureCount. Sprite frames go
    // before the textures they refer to, and the pool is drained last to let go of what the test
    // left autoreleased.
    void TearDown() override
    {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        cache_->removeAllTextures();
        FileUtils::getInstance()->resetSearchPaths();
        AutoreleasePool::current().drain();
    }
    // A failed ASSERT in here returns from this helper alone; the calling test runs on and fails
    // later, when the picture does not load.
    void writePicture(const std::string& name, int width, int height)
    {
        // The cast comes first so the whole product is computed in size_t: 12 x 7 gives 336 bytes,
        // each 200, alpha included.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 200);
        RefPtr<Image> image = Image::create();
        ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), width, height));
        ASSERT_TRUE(image->saveToFile(folder_.file(name)));
    }

    TempFolder folder_;
    // Borrowed from the singleton in SetUp; the fixture does not own it.
    TextureCache* cache_ = nullptr;
};

TEST_F(TextureCacheTest, LoadsEachPictureOnceByItsName)
{
    writePicture("logo.png", 12, 7);
    Texture2D* first = cache_->addImage("logo.png");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(cache_->isPlaceholder(first));
    // Unequal sides, so a swap of width and height would show.
    EXPECT_EQ(first->getContentSize(), Size(12, 7));
    EXPECT_EQ(cache_->addImage("logo.png"), first);
    EXPECT_EQ(cache_->addImage(folder_.file("logo.png")), first) << "the full path is the same key";
    EXPECT_EQ(cache_->getTextureForKey("logo.png"), first);
    // Two further addImage calls and a lookup, by short name and by full path, have left a single
    // entry.
    EXPECT_EQ(cache_->getTextureCount(), 1u);
    EXPECT_EQ(Director::getInstance()->getTextureCache(), cache_);
}

TEST_F(TextureCacheTest, MissingAndCorruptPicturesGiveThePlaceholderAndOneLogLine)
{
    // The text comes first, the path second. This file exists but cannot be decoded, while
    // content/nowhere.png does not exist at all: two ways to fail that must end alike.
    FileUtils::getInstance()->writeStringToFile("not a picture", folder_.file("broken.png"));
    for (const char* name : {"content/nowhere.png", "broken.png"}) {
        SCOPED_TRACE(name);
        // A new capture for each name, alive across both addImage calls, so the count of one below
        // covers the first request and the repeat.
        ScopedLogCapture log;
        Texture2D* texture = cache_->addImage(name);
        EXPECT_TRUE(cache_->isPlaceholder(texture));
        EXPECT_EQ(texture->getContentSize(), Size(32, 32));
        EXPECT_EQ(cache_->addImage(name), texture);
        ASSERT_EQ(log.lines().size(), 1u) << "logged once, however often asked";
        EXPECT_TRUE(log.contains(std::string("texture: missing asset: ") + name)) << log.lines()[0];
        EXPECT_EQ(cache_->getTextureForKey(name), nullptr) << "the placeholder is not stored under the name";
    }
}

// A batch decodes on worker threads: every picture must land under its own key with its own size
// (each has a size of its own, so a mix-up between workers shows), and failures behave as addImage's.
TEST_F(TextureCacheTest, ABatchStoresEachPictureUnderItsKeyAndLeavesOutTheBadOnes)
{
    std::vector<std::string> names;
    for (int k = 1; k <= 20; ++k) {
        names.push_back("picture" + std::to_string(k) + (k % 4 == 0 ? ".jpg" : ".png"));
        // Picture k is k wide and 21 - k high: 1 x 20, 2 x 19, up to 20 x 1. No two share a size,
        // and k = 4, 8, 12, 16 and 20 are JPEGs, so both decoders take part.
        writePicture(names.back(), k, 21 - k);
    }
    // Stores picture4.jpg ahead of the batch, which then has to keep this very texture.
    Texture2D* already = cache_->addImage(names[3]);
    FileUtils::getInstance()->writeStringToFile("not a picture", folder_.file("spoilt.png"));
    std::vector<std::string> batch = names;
    // The bad names sit among the good ones, at index 5 and then index 9 of the grown list, so a
    // failure that shifted later results would put wrong sizes under their keys.
    batch.insert(batch.begin() + 5, "spoilt.png");
    batch.insert(batch.begin() + 9, "content/absent.png");
    batch.push_back(names[0]);  // twice in the batch

    FrameProfile& profile = *FrameProfile::getInstance();
    profile.setEnabled(true);
    // The count is compared as a difference, so decodes made before this point, such as the one
    // for picture4.jpg, do not matter.
    const std::uint64_t decodedBefore = profile.getCount(FrameWork::DECODE);
    ScopedLogCapture log;
    cache_->addImages(batch);
    profile.setEnabled(false);

    // The batch has 23 entries. Take away the stored picture4.jpg, the repeated picture1.png and
    // the absent file, which has nothing to decode, and 20 decodes remain.
    EXPECT_EQ(profile.getCount(FrameWork::DECODE) - decodedBefore, 20u) << "19 pictures and the corrupt file";
    EXPECT_EQ(cache_->getTextureCount(), 20u);
    for (int k = 1; k <= 20; ++k) {
        // Looked up by full path here and asked for by short name below; both must lead to the
        // same texture.
        Texture2D* texture = cache_->getTextureForKey(folder_.file(names[k - 1]));
        ASSERT_NE(texture, nullptr) << names[k - 1];
        EXPECT_EQ(texture->getContentSize(), Size(static_cast<float>(k), static_cast<float>(21 - k))) << names[k - 1];
        EXPECT_EQ(cache_->addImage(names[k - 1]), texture);
    }
    EXPECT_EQ(cache_->getTextureForKey(names[3]), already) << "a stored picture is not loaded again";
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("texture: missing asset: spoilt.png"));
    EXPECT_TRUE(log.contains("texture: missing asset: content/absent.png"));
    EXPECT_EQ(cache_->getTextureForKey("spoilt.png"), nullptr);
    EXPECT_TRUE(cache_->isPlaceholder(cache_->addImage("spoilt.png")));
    // Neither the single request above nor this second batch may add a line: the capture is still
    // the one opened before the first batch.
    cache_->addImages({"spoilt.png", "content/absent.png"});
    EXPECT_EQ(log.lines().size(), 2u) << "logged once, however often asked";
}

TEST_F(TextureCacheTest, BackgroundLoadsLandUnderTheirKeysAndLeaveOutTheBadOnesSilently)
{
    std::vector<std::string> names;
    for (int k = 1; k <= 10; ++k) {
        names.push_back("picture" + std::to_string(k) + (k % 4 == 0 ? ".jpg" : ".png"));
        writePicture(names.back(), k, 11 - k);
    }
    // picture3.png is in the cache before the request, so the background load has to leave this
    // pointer in place.
    Texture2D* already = cache_->addImage(names[2]);
    FileUtils::getInstance()->writeStringToFile("not a picture", folder_.file("ruined.png"));
    std::vector<std::string> request = names;
    request.push_back("ruined.png");
    request.push_back("content/elsewhere.png");
    request.push_back(names[0]);  // twice

    ScopedLogCapture log;
    cache_->addImagesInBackground(request);
    // Holds whichever way the timing falls: while loads are under way the first picture is not
    // stored yet, and once none are it must be.
    EXPECT_EQ(cache_->getTextureForKey(names[0]) == nullptr, cache_->getBackgroundLoadCount() > 0);
    cache_->finishBackgroundLoads();
    // The message reads lines()[0], which is evaluated just when the expectation fails, that is,
    // when there is a line to read.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    // Of 13 requested names two are bad and one is a repeat, which leaves ten entries, the one
    // stored beforehand among them.
    EXPECT_EQ(cache_->getTextureCount(), 10u);
    for (int k = 1; k <= 10; ++k) {
        Texture2D* texture = cache_->getTextureForKey(names[k - 1]);
        ASSERT_NE(texture, nullptr) << names[k - 1];
        EXPECT_EQ(texture->getContentSize(), Size(static_cast<float>(k), static_cast<float>(11 - k)));
        EXPECT_EQ(texture->getPath(), folder_.file(names[k - 1])) << "rebuilt from its file after a lost context";
        EXPECT_EQ(cache_->addImage(names[k - 1]), texture);
    }
    EXPECT_EQ(cache_->getTextureForKey(names[2]), already) << "a stored picture is not loaded again";
    // Asked for, the bad ones are reported as ever: once each.
    EXPECT_TRUE(cache_->isPlaceholder(cache_->addImage("ruined.png")));
    // Nothing was logged for the two bad names in the background, so these first direct requests
    // are the ones that must report them.
    EXPECT_TRUE(cache_->isPlaceholder(cache_->addImage("content/elsewhere.png")));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("texture: missing asset: ruined.png"));
    EXPECT_TRUE(log.contains("texture: missing asset: content/elsewhere.png"));
}

TEST_F(TextureCacheTest, APictureAskedForBeforeItsBackgroundLoadLandsIsLoadedAtOnceAndKept)
{
    std::vector<std::string> names;
    for (int k = 0; k < 8; ++k) {
        names.push_back("big" + std::to_string(k) + ".png");
        // Widths run from 400 to 407, so the last picture can be told from the others by its size.
        writePicture(names.back(), 400 + k, 300);
    }
    cache_->addImagesInBackground(names);
    // Asks for the last name in the request while its load may still be under way. The RefPtr
    // keeps the texture alive, so the pointer comparison below cannot match a new object at a
    // freed address.
    RefPtr<Texture2D> last = cache_->addImage(names[7]);
    ASSERT_FALSE(cache_->isPlaceholder(last.get()));
    EXPECT_EQ(last->getContentSize(), Size(407, 300));
    cache_->finishBackgroundLoads();
    EXPECT_EQ(cache_->getTextureForKey(names[7]), last.get()) << "the one shown stays; the late copy is dropped";
    // The early request and its background load together make one entry, not a ninth.
    EXPECT_EQ(cache_->getTextureCount(), 8u);
}

TEST_F(TextureCacheTest, DroppingTexturesDropsTheBackgroundLoadsUnderWay)
{
    std::vector<std::string> names;
    for (int k = 0; k < 12; ++k) {
        names.push_back("big" + std::to_string(k) + ".png");
        writePicture(names.back(), 500, 400);
    }
    RefPtr<Texture2D> kept = cache_->addImage(names[0]);
    // References still waiting in the pool would count as use; after the drain the RefPtr is the
    // one user outside the cache.
    AutoreleasePool::current().drain();

    cache_->addImagesInBackground(names);
    // Called between the request and its completion, so it has to drop the eleven pending loads as
    // well as spare the stored picture in use.
    cache_->removeUnusedTextures();
    cache_->finishBackgroundLoads();
    EXPECT_EQ(cache_->getTextureCount(), 1u) << "a picture still loading has no user";
    EXPECT_EQ(cache_->getTextureForKey(names[0]), kept.get());

    cache_->addImagesInBackground(names);
    // One pending load is dropped by short name and the next by full path. Twelve names less these
    // two leaves ten, counting names[0], which was stored all along.
    cache_->removeTextureForKey(names[5]);
    cache_->removeTextureForKey(folder_.file(names[6]));
    cache_->finishBackgroundLoads();
    EXPECT_EQ(cache_->getTextureCount(), 10u);
    EXPECT_EQ(cache_->getTextureForKey(names[5]), nullptr);
    EXPECT_EQ(cache_->getTextureForKey(names[6]), nullptr);

    // Empties the cache first, so all twelve names have to be loaded anew and the second call has
    // pending loads to drop.
    cache_->removeAllTextures();
    cache_->addImagesInBackground(names);
    cache_->removeAllTextures();
    cache_->finishBackgroundLoads();
    EXPECT_EQ(cache_->getTextureCount(), 0u);
}

// With a GL context and the director's frames: the worker uploads what it decodes in a loader
// context; without one, a landed picture goes to GL one a frame, never in the frame that stored it
// nor in one that asked for a picture.
class TextureCacheFrameTest : public GLTest {
protected:
    // The base comes first: it prepares the GL side that the tests draw with.
    void SetUp() override
    {
        GLTest::SetUp();
        FileUtils::getInstance()->addSearchPath(folder_.path() + "/", true);
    }
    // Textures go while the GL fixture is still up, hence the base call at the end. Background
    // uploading is switched on again because one test turns it off on the shared cache.
    void TearDown() override
    {
        TextureCache::getInstance()->removeAllTextures();
        TextureCache::getInstance()->setUploadingInBackground(true);
        FileUtils::getInstance()->resetSearchPaths();
        GLTest::TearDown();
    }
    // Pictures of 16 x 8 pixels: the top half red, the bottom half half-transparent blue.
    std::vector<std::string> writeTwoColourPictures(int count)
    {
        // Returns the short names, k = 2 giving "two2.png"; all the files hold the same 512 bytes
        // of pixels.
        std::vector<std::string> names;
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                rgba.insert(rgba.end(), y < 4 ? std::initializer_list<std::uint8_t>{255, 0, 0, 255}
                                              : std::initializer_list<std::uint8_t>{0, 0, 255, 128});
            }
        }
        for (int k = 0; k < count; ++k) {
            names.push_back("two" + std::to_string(k) + ".png");
            RefPtr<Image> image = Image::create();
            // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns
            // void.
            EXPECT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), 16, 8));
            EXPECT_TRUE(image->saveToFile(folder_.file(names.back())));
        }
        return names;
    }
    // The texture's top and bottom rows as drawn, premultiplied.
    std::pair<Color4B, Color4B> drawnRows(Texture2D* texture)
    {
        RefPtr<RenderTarget> target = RenderTarget::create(16, 8, false);
        // Draws go to the target until the pop, which comes before the pixels are read back.
        renderer_->pushRenderTarget(target.get());
        Quad quad = test::quadAt(0, 0, 16, 8);
        renderer_->drawQuads(texture, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
        renderer_->popRenderTarget();
        const std::vector<std::uint8_t> pixels = target->readPixels();
        // Rows are counted from the bottom, so row 7 of 8 is the top of the picture and comes
        // first in the pair. Any column would do, as a row has one colour throughout.
        return {test::pixelAt(pixels, 16, 3, 7), test::pixelAt(pixels, 16, 3, 0)};
    }
    TempFolder folder_;
};

TEST_F(TextureCacheFrameTest, BackgroundLoadsLandUploadedByTheWorkerAndDrawTheirPictures)
{
    TextureCache* cache = TextureCache::getInstance();
    runEmptyScene();
    const std::vector<std::string> names = writeTwoColourPictures(3);
    cache->addImagesInBackground(names);
    // Waits for the worker; no frame has been stepped when the textures are checked.
    cache->finishBackgroundLoads();
    // Colours come back multiplied by alpha: blue 255 at alpha 128 gives 255 x 128 / 255 = 128,
    // while opaque red is unchanged.
    const std::pair<Color4B, Color4B> expected = {{255, 0, 0, 255}, {0, 0, 128, 128}};
    for (const std::string& name : names) {
        Texture2D* texture = cache->getTextureForKey(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->getGLBytes(), 16u * 8 * 4) << name << " lands in GL, no frame needed";
        EXPECT_EQ(drawnRows(texture), expected) << name;
    }
    FrameProfile& profile = *FrameProfile::getInstance();
    profile.setEnabled(true);
    // Taken after the draws above, so the difference covers the two frames below and nothing else.
    const std::uint64_t uploads = profile.getCount(FrameWork::UPLOAD);
    driver.step();
    driver.step();
    EXPECT_EQ(profile.getCount(FrameWork::UPLOAD), uploads) << "the frames have nothing left to upload";
    profile.setEnabled(false);
}

// Pictures the worker made, or was handed to make, in a context that then ended never reach a
// texture: their names died with it (a new texture may have one of them). Every picture still
// draws, from pixels given back or from its file read again, and the worker uploads again in the
// new context.
TEST_F(TextureCacheFrameTest, ALostContextDropsWhatTheWorkerMadeInItAndTheNextOneGetsALoaderAgain)
{
    TextureCache* cache = TextureCache::getInstance();
    runEmptyScene();
    const std::vector<std::string> names = writeTwoColourPictures(8);
    const std::pair<Color4B, Color4B> expected = {{255, 0, 0, 255}, {0, 0, 128, 128}};
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "a batch" : "background loads");
        if (batch) {
            cache->addImages(names);
        } else {
            cache->addImagesInBackground(names);
        }
        // The context is lost before anything waits for the worker, so its pictures may be at any
        // stage: queued, half made or finished.
        ASSERT_TRUE(gl_->loseContext());
        // Made in the new context, where it may be given a GL name that a lost picture had. If a
        // stale name were still in use, this texture's green or a picture's colours would come out
        // wrong below.
        RefPtr<Texture2D> madeAfter = test::solidTexture({0, 255, 0, 255});
        cache->finishBackgroundLoads();
        // Uses addImage rather than a lookup, so a picture that did not land is read from its file
        // instead of giving null.
        for (const std::string& name : names) EXPECT_EQ(drawnRows(cache->addImage(name)), expected) << name;
        EXPECT_EQ(drawnRows(madeAfter.get()).first, Color4B(0, 255, 0, 255));
        EXPECT_EQ(cache->getBackgroundLoadCount(), 0u);
        // Without this the second round would find the names stored and load nothing.
        cache->removeAllTextures();
    }

    cache->addImagesInBackground({names[0]});
    cache->finishBackgroundLoads();
    ASSERT_NE(cache->getTextureForKey(names[0]), nullptr);
    // Read before the draw below, so that draw cannot be what put the pixels into GL.
    EXPECT_GT(cache->getTextureForKey(names[0])->getGLBytes(), 0u);
    EXPECT_EQ(drawnRows(cache->getTextureForKey(names[0])), expected);
}

// A batch's pictures go to the worker to be uploaded as the batch returns: the frames after take
// them as GL textures, and one drawn before that draws all the same.
TEST_F(TextureCacheFrameTest, ABatchIsUploadedByTheWorkerAndOneDrawnBeforeThatDrawsAllTheSame)
{
    TextureCache* cache = TextureCache::getInstance();
    runEmptyScene();
    const std::vector<std::string> names = writeTwoColourPictures(6);
    cache->addImages(names);
    const std::pair<Color4B, Color4B> expected = {{255, 0, 0, 255}, {0, 0, 128, 128}};
    // Drawn before finishBackgroundLoads, when the worker may not have finished with it. The last
    // of the batch is taken.
    EXPECT_EQ(drawnRows(cache->getTextureForKey(names[5])), expected) << "drawn at once";

    FrameProfile& profile = *FrameProfile::getInstance();
    profile.setEnabled(true);
    // The baseline follows the draw above, so an upload that draw may have needed is not held
    // against the frame.
    const std::uint64_t uploads = profile.getCount(FrameWork::UPLOAD);
    cache->finishBackgroundLoads();
    driver.step();
    EXPECT_EQ(profile.getCount(FrameWork::UPLOAD), uploads) << "the main thread uploads none of them";
    profile.setEnabled(false);
    for (const std::string& name : names) {
        Texture2D* texture = cache->getTextureForKey(name);
        // No texture may still be waiting for the worker's result, including the one drawn early.
        EXPECT_FALSE(texture->isBeingMade()) << name;
        EXPECT_EQ(texture->getGLBytes(), 16u * 8 * 4) << name;
        EXPECT_EQ(drawnRows(texture), expected) << name;
    }
    EXPECT_EQ(cache->getBackgroundLoadCount(), 0u);
}

TEST_F(TextureCacheFrameTest, WithoutUploadingInBackgroundLandedPicturesAreUploadedOneAFrameOutsideFramesThatAsk)
{
    TextureCache* cache = TextureCache::getInstance();
    // Set before anything is requested, so the worker decodes these pictures but leaves their
    // upload to the frames.
    cache->setUploadingInBackground(false);
    runEmptyScene();
    std::vector<std::string> names;
    for (int k = 0; k < 3; ++k) {
        names.push_back("p" + std::to_string(k) + ".png");
        std::vector<std::uint8_t> rgba(64 * 32 * 4, 90);
        RefPtr<Image> image = Image::create();
        ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), 64, 32));
        ASSERT_TRUE(image->saveToFile(folder_.file(names.back())));
    }
    std::vector<std::string> icons = {"icon.png"};
    {
        std::vector<std::uint8_t> rgba(8 * 8 * 4, 90);
        RefPtr<Image> image = Image::create();
        ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), 8, 8));
        ASSERT_TRUE(image->saveToFile(folder_.file("icon.png")));
    }
    cache->addImagesInBackground(names);
    cache->finishBackgroundLoads();
    // Counts the pictures that have bytes in GL, each comparison adding 0 or 1. It dereferences
    // the lookup, so it may be called only once the pictures are stored.
    auto uploaded = [&] {
        int count = 0;
        for (const std::string& name : names) count += cache->getTextureForKey(name)->getGLBytes() > 0;
        return count;
    };
    driver.step();
    EXPECT_EQ(uploaded(), 0) << "not in the frame that stored them";
    driver.step();
    EXPECT_EQ(uploaded(), 1);
    EXPECT_GT(cache->getTextureForKey(names[0])->getGLBytes(), 0u) << "oldest first";
    // Asking for a new picture makes the next frame a busy one. By frame the count goes 0, 1, 1,
    // then 2 and 3 over the following two.
    cache->addImage("icon.png");
    driver.step();
    EXPECT_EQ(uploaded(), 1) << "a frame that builds something uploads nothing more";
    driver.step();
    driver.step();
    EXPECT_EQ(uploaded(), 3);
    // One more frame with nothing to upload lets the scheduled callback end itself.
    driver.step();
    EXPECT_FALSE(director()->getScheduler()->isScheduled("TextureCache.storeBackgroundLoads", cache))
        << "nothing left to do";
}
TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsTheOnesInUse)
{
    writePicture("kept.png", 2, 2);
    writePicture("dropped.png", 2, 2);
    RefPtr<Texture2D> kept = cache_->addImage("kept.png");
    cache_->addImage("dropped.png");
    // Both textures are stored at this point, but after the drain just kept.png has a user besides
    // the cache.
    AutoreleasePool::current().drain();
    cache_->removeUnusedTextures();
    EXPECT_EQ(cache_->getTextureForKey("kept.png"), kept.get());
    EXPECT_EQ(cache_->getTextureForKey("dropped.png"), nullptr);

    cache_->removeTextureForKey("kept.png");
    EXPECT_EQ(cache_->getTextureCount(), 0u);
    // The cache has given up its reference and the pool is empty, so the RefPtr here is the one
    // left.
    EXPECT_EQ(kept->getReferenceCount(), 1u) << "the owner still has it";
}

TEST_F(TextureCacheTest, SheetFramesCarryRectangleRotationOffsetAndSourceSize)
{
    writePicture("sheet.png", 64, 32);
    // Builds an entry with the keys "frame", "offset", "rotated" and "sourceSize"; newer.png below
    // spells the same four facts with other keys, and both must read alike.
    auto frame = [](const char* rect, const char* offset, bool rotated, const char* source) {
        return Value(ValueMap{{"frame", rect}, {"offset", offset}, {"rotated", rotated}, {"sourceSize", source}});
    };
    ValueMap frames = {
        {"plain.png", frame("{{0,0},{16,8}}", "{0,0}", false, "{16,8}")},
        {"turned.png", frame("{{16,0},{10,20}}", "{1,-2}", true, "{14,26}")},
        {"newer.png", Value(ValueMap{{"textureRect", "{{40,4},{6,6}}"},
                                     {"spriteOffset", "{0.5,0}"},
                                     {"textureRotated", false},
                                     {"spriteSourceSize", "{8,8}"}})},
        {"broken.png", frame("{{1,2},{3}}", "{0,0}", false, "{3,3}")},
    };
    ValueMap sheet = {{"frames", Value(frames)}, {"metadata", Value(ValueMap{{"textureFileName", "sheet.png"}})}};
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(sheet, folder_.file("sheet.plist")));

    auto* frameCache = SpriteFrameCache::getInstance();
    ScopedLogCapture log;
    frameCache->addSpriteFramesWithFile("sheet.plist");
    // The rectangle "{{1,2},{3}}" lacks a height. That entry is left out with one line, and the
    // three others still load.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("broken.png"));

    SpriteFrame* plain = frameCache->getSpriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    // The metadata's textureFileName leads to the same cache entry as asking for the picture by
    // name.
    EXPECT_EQ(plain->getTexture(), cache_->getTextureForKey("sheet.png"));
    EXPECT_EQ(plain->getRect(), Rect(0, 0, 16, 8));

    SpriteFrame* turned = frameCache->getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // The rectangle of a rotated frame stays as written, 10 x 20; its sides are not swapped on
    // reading.
    EXPECT_EQ(turned->getRect(), Rect(16, 0, 10, 20));
    EXPECT_EQ(turned->getOffset(), Vec2(1, -2));
    EXPECT_EQ(turned->getOriginalSize(), Size(14, 26));

    SpriteFrame* newer = frameCache->getSpriteFrameByName("newer.png");
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(newer->getRect(), Rect(40, 4, 6, 6));
    EXPECT_EQ(newer->getOffset(), Vec2(0.5f, 0));
    EXPECT_EQ(newer->getOriginalSize(), Size(8, 8));

    EXPECT_EQ(frameCache->getSpriteFrameByName("broken.png"), nullptr);
    EXPECT_EQ(frameCache->getSpriteFrameByName("never.png"), nullptr);

    // Removal by file drops the frames and also the record that the sheet is loaded, as the last
    // check shows.
    frameCache->removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(frameCache->getSpriteFrameByName("plain.png"), nullptr);
    EXPECT_FALSE(frameCache->isSpriteFramesWithFileLoaded("sheet.plist"));
}

TEST_F(TextureCacheTest, ASheetWithoutTextureNameUsesItsOwnNameAndAMissingSheetLogs)
{
    writePicture("items.png", 8, 8);
    // The entry has a rectangle and nothing else: items.plist then leads to items.png, and the
    // source size falls back to the rectangle's 8 x 8.
    ValueMap sheet = {{"frames", Value(ValueMap{{"a.png", Value(ValueMap{{"frame", "{{0,0},{8,8}}"}})}})}};
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(sheet, folder_.file("items.plist")));
    auto* frameCache = SpriteFrameCache::getInstance();
    frameCache->addSpriteFramesWithFile("items.plist");
    SpriteFrame* frame = frameCache->getSpriteFrameByName("a.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), cache_->getTextureForKey("items.png"));
    EXPECT_EQ(frame->getOriginalSize(), Size(8, 8));

    ScopedLogCapture log;
    frameCache->addSpriteFramesWithFile("nowhere.plist");
    EXPECT_TRUE(log.contains("nowhere.plist"));
}

TEST_F(TextureCacheTest, FramesDroppedOneByOneComeBackWhenTheSheetIsLoadedAgain)
{
    writePicture("pair.png", 16, 8);
    ValueMap frames = {{"left.png", Value(ValueMap{{"frame", "{{0,0},{8,8}}"}})},
                       {"right.png", Value(ValueMap{{"frame", "{{8,0},{8,8}}"}})}};
    ASSERT_TRUE(
        FileUtils::getInstance()->writeValueMapToFile(ValueMap{{"frames", Value(frames)}}, folder_.file("pair.plist")));
    auto* frameCache = SpriteFrameCache::getInstance();
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to a plain function pointer and take
        // the cache as argument.
        void (*drop)(SpriteFrameCache*);
        // Dropping left.png by name leaves right.png alone; dropping the unused takes both, as the
        // test holds neither.
        bool rightStays;
    };
    const Case cases[] = {
        {"by name", [](SpriteFrameCache* c) { c->removeSpriteFrameByName("left.png"); }, true},
        {"unused",
         [](SpriteFrameCache* c) {
             // Frames still referenced from the pool would count as used and stay.
             AutoreleasePool::current().drain();
             c->removeUnusedSpriteFrames();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frameCache->addSpriteFramesWithFile("pair.plist");
        ASSERT_NE(frameCache->getSpriteFrameByName("left.png"), nullptr);
        c.drop(frameCache);
        EXPECT_EQ(frameCache->getSpriteFrameByName("left.png"), nullptr);
        EXPECT_EQ(frameCache->getSpriteFrameByName("right.png") != nullptr, c.rightStays);
        // The sheet was loaded before and may still have one frame, yet a second load must bring
        // back what is gone.
        frameCache->addSpriteFramesWithFile("pair.plist");
        EXPECT_NE(frameCache->getSpriteFrameByName("left.png"), nullptr);
        EXPECT_NE(frameCache->getSpriteFrameByName("right.png"), nullptr);
        // Starts the next case from an empty frame cache.
        frameCache->removeSpriteFrames();
    }
}

}  // namespace
}  // namespace engine
