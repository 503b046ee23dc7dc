// Recolouring by hue, saturation and brightness, one pixel at a time against values worked out by
// hand from the whole-number rules (truncating divisions included), and the refusals.
#include "ImageColorSpace.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/io/Image.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Makes a one-pixel picture from four bytes: red, green, blue and alpha. The check inside is an
// EXPECT because the framework's ASSERT macros work only in functions that return nothing.
RefPtr<Image> imageOf(const Pixel& pixel)
{
    RefPtr<Image> image = Image::create();
    EXPECT_TRUE(image->initWithRawData(pixel.data(), pixel.size(), 1, 1));
    return image;
}

// The answers are autoreleased; nothing drains the pool without a director.
class ImageColorSpaceTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};

TEST_F(ImageColorSpaceTest, PixelsFollowTheWholeNumberRules)
{
    struct Case {
        const char* what;
        Pixel in;
        int hue, saturation, brightness;
        Pixel out;
    };
    // Brightness moves a channel towards white by a percentage of the room left, then truncates:
    // 200 + 55 × 50 / 100 = 227.5 gives 227. At -100 saturation each channel becomes the mean of
    // the largest and smallest, (200 + 50) / 2 = 125. With alpha 128, full brightness reaches 128
    // instead of 255.
    const Case table[] = {
        {"black stays black", {0, 0, 0, 255}, 90, 50, 100, {0, 0, 0, 255}},
        {"a third of a turn makes red green", {255, 0, 0, 255}, 120, 0, 0, {0, 255, 0, 255}},
        {"a sixth of a turn, truncated", {255, 0, 0, 255}, 60, 0, 0, {254, 255, 0, 255}},
        {"blue back to green", {0, 0, 255, 255}, -120, 0, 0, {0, 255, 0, 255}},
        {"grey ignores hue and saturation", {100, 100, 100, 255}, 90, 50, 0, {100, 100, 100, 255}},
        {"grey still darkens", {100, 100, 100, 255}, 90, 50, -100, {0, 0, 0, 255}},
        {"no saturation is the lightness", {200, 100, 50, 255}, 0, -100, 0, {125, 125, 125, 255}},
        {"more saturation", {200, 100, 50, 255}, 0, 50, 0, {250, 84, 0, 255}},
        {"no brightness is black", {200, 100, 50, 255}, 0, 0, -100, {0, 0, 0, 255}},
        {"full brightness is white", {200, 100, 50, 255}, 0, 0, 100, {255, 255, 255, 255}},
        {"brightness scales by alpha", {200, 100, 50, 128}, 0, 0, 100, {128, 128, 128, 128}},
        {"half brightness", {200, 100, 50, 255}, 0, 0, 50, {227, 177, 152, 255}},
        {"out of range is held to it", {200, 100, 50, 255}, 0, 0, 2147483647, {255, 255, 255, 255}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        RefPtr<Image> input = imageOf(c.in);
        Image* output = ImageColorSpace::imageWithHSB(input.get(), c.hue, c.saturation, c.brightness);
        ASSERT_NE(output, nullptr);
        // A real change must give a new picture, whereas a call with three zeros hands back its
        // argument.
        EXPECT_NE(output, input.get());
        EXPECT_FALSE(output->hasPremultipliedAlpha());
        // Fatal on purpose, as the next line reads four bytes.
        ASSERT_EQ(output->getDataLen(), 4u);
        const Pixel got = {output->getData()[0], output->getData()[1], output->getData()[2], output->getData()[3]};
        EXPECT_EQ(got, c.out);
        // The input is left as it was.
        EXPECT_EQ(input->getData()[0], c.in[0]);
    }
}

TEST_F(ImageColorSpaceTest, NothingToDoAnswersTheInputAndNoPixelsAnswerNull)
{
    RefPtr<Image> input = imageOf({10, 20, 30, 255});
    // Compares pointers: the very same picture comes back, not an equal copy.
    EXPECT_EQ(ImageColorSpace::imageWithHSB(input.get(), 0, 0, 0), input.get());

    ScopedLogCapture log;
    RefPtr<Image> empty = Image::create();
    // This picture exists but was never given pixels. It is refused like a null pointer, each with
    // one log line, hence the count of two below.
    EXPECT_EQ(ImageColorSpace::imageWithHSB(empty.get(), 10, 0, 0), nullptr);
    EXPECT_EQ(ImageColorSpace::imageWithHSB(nullptr, 10, 0, 0), nullptr);
    // Counted before the texture calls, which are refused as well and could add lines of their
    // own.
    EXPECT_EQ(log.count("Create PixelData error!"), 2u);
    EXPECT_EQ(ImageColorSpace::textureWithHSB(empty.get(), 10, 0, 0), nullptr);
    // A file that cannot be loaded ends in a null texture too, so callers have one result to test
    // for.
    EXPECT_EQ(ImageColorSpace::textureWithHSB("content/no/such.png", 10, 0, 0), nullptr);
}

TEST_F(ImageColorSpaceTest, ATextureTakesTheRecolouredPicture)
{
    Texture2D* texture = ImageColorSpace::textureWithHSB("content/award/bar.png", 120, 0, 0);
    ASSERT_NE(texture, nullptr);
    // Checks the size alone: recolouring keeps the picture's 600 × 90 pixels. The colours are
    // covered by the table above.
    EXPECT_EQ(texture->getPixelsWide(), 600);
    EXPECT_EQ(texture->getPixelsHigh(), 90);
}

}  // namespace
