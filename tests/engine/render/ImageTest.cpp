// Pictures in and out: PNG and JPEG round trips, the choice of format by extension, and bad
// files, each of which must fail with one log line and leave the image empty.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

// Sends pictures through real files: testPixels makes the bytes, imageOf wraps them in an Image,
// and the test saves that into its own TempFolder, loads it again by path and compares.
// Premultiplied pixels and raw buffers are checked with small hand-made arrays instead. The bad
// files are cut or patched from one good PNG and one good JPEG that the test saves first. Failures
// are read from a ScopedLogCapture opened before the call it watches, and the fixture drains the
// autorelease pool after each test.
class ImageTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};

// Every pixel different, alpha included, so a swapped channel or row shows. Smooth enough for JPEG.
std::vector<std::uint8_t> testPixels(int width, int height)
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Both sides must be at least 2, since width - 1 and height - 1 are divisors. The ramp
            // runs from 0 at the first column to 255 at the last.
            rgba.push_back(static_cast<std::uint8_t>(x * 255 / (width - 1)));
            rgba.push_back(static_cast<std::uint8_t>(y * 255 / (height - 1)));
            rgba.push_back(static_cast<std::uint8_t>((x + y) * 255 / (width + height - 2)));
            // On larger pictures the sum passes 255 and the cast wraps it: at 31,31 it is 310, and
            // 255 - 310 = -55 is stored as 201.
            rgba.push_back(static_cast<std::uint8_t>(255 - (x * 7 + y * 3)));
        }
    }
    return rgba;
}

RefPtr<Image> imageOf(const std::vector<std::uint8_t>& rgba, int width, int height, bool premultiplied = false)
{
    RefPtr<Image> image = Image::create();
    // The 8 is the number of bits per channel. EXPECT is used because the ASSERT macros return
    // without a value and so cannot stand in a function that returns one.
    EXPECT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), width, height, 8, premultiplied));
    return image;
}

std::vector<std::uint8_t> readBytes(const std::string& path)
{
    return FileUtils::getInstance()->getDataFromFile(path);
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // The stream is closed when it goes out of scope, so the file is complete on disk once the
    // function returns.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(ImageTest, PngRoundTripKeepsEveryByte)
{
    TempFolder folder;
    auto pixels = testPixels(16, 9);
    ASSERT_TRUE(imageOf(pixels, 16, 9)->saveToFile(folder.file("picture.png")));

    RefPtr<Image> loaded = Image::create();
    ASSERT_TRUE(loaded->initWithImageFile(folder.file("picture.png")));
    EXPECT_EQ(loaded->getWidth(), 16);
    EXPECT_EQ(loaded->getHeight(), 9);
    EXPECT_EQ(loaded->getFileType(), Image::Format::PNG);
    EXPECT_FALSE(loaded->hasPremultipliedAlpha());
    EXPECT_EQ(std::vector<std::uint8_t>(loaded->getData(), loaded->getData() + loaded->getDataLen()), pixels);
}

TEST_F(ImageTest, RgbFormatsDropAlphaAndKeepColour)
{
    struct Case {
        const char* file;
        bool isToRGB;
        int colourTolerance;
        Image::Format format;
    };
    // The PNG loses its alpha only because isToRGB is set. JPEG has no alpha to keep, so there
    // both values of the flag must lead to an opaque picture.
    const Case cases[] = {
        {"opaque.png", true, 0, Image::Format::PNG},
        {"photo.jpg", false, 12, Image::Format::JPG},
        {"photo.jpeg", true, 12, Image::Format::JPG},
    };
    TempFolder folder;
    auto pixels = testPixels(24, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(imageOf(pixels, 24, 16)->saveToFile(folder.file(c.file), c.isToRGB));
        RefPtr<Image> loaded = Image::create();
        ASSERT_TRUE(loaded->initWithImageFile(folder.file(c.file)));
        EXPECT_EQ(loaded->getFileType(), c.format);
        // Dropping alpha changes the file, not the loaded form: the image still has four bytes per
        // pixel, as many as the source.
        ASSERT_EQ(loaded->getDataLen(), pixels.size());
        int worst = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            EXPECT_EQ(loaded->getData()[i + 3], 255) << "pixel " << i / 4;
            for (int channel = 0; channel < 3; ++channel) {
                // The comparison is with the source colours as they were, although their alpha
                // varies. Colours blended or multiplied by alpha on saving would miss the bound.
                worst = std::max(worst, std::abs(loaded->getData()[i + channel] - pixels[i + channel]));
            }
        }
        EXPECT_LE(worst, c.colourTolerance);
    }
}

TEST_F(ImageTest, ExtensionChoosesTheFormatWhateverItsCase)
{
    TempFolder folder;
    RefPtr<Image> image = imageOf(testPixels(4, 4), 4, 4);
    ASSERT_TRUE(image->saveToFile(folder.file("UPPER.PNG")));
    ASSERT_TRUE(image->saveToFile(folder.file("Mixed.JpG")));
    // The second byte of a PNG signature is the letter P, and a JPEG begins with 0xff. These bytes
    // show the format really written, whatever the name says; at() throws on an empty file instead
    // of reading past its end.
    EXPECT_EQ(readBytes(folder.file("UPPER.PNG")).at(1), 'P');
    EXPECT_EQ(readBytes(folder.file("Mixed.JpG")).at(0), 0xff);

    ScopedLogCapture log;
    EXPECT_FALSE(image->saveToFile(folder.file("picture.bmp")));
    EXPECT_FALSE(image->saveToFile(folder.file("no-extension")));
    EXPECT_FALSE(image->saveToFile(folder.file("missing-folder/picture.png")));
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("picture.bmp"));
    EXPECT_TRUE(log.contains("missing-folder/picture.png"));
    // Refusing an unknown extension must not leave an empty file behind.
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(folder.file("picture.bmp")));
}

TEST_F(ImageTest, PremultipliedPixelsAreWrittenStraight)
{
    TempFolder folder;
    // Half-transparent red as a render texture reads it back: (128, 0, 0, 128).
    std::vector<std::uint8_t> premultiplied = {128, 0, 0, 128, 0, 0, 0, 0, 255, 255, 255, 255, 10, 20, 30, 51};
    // Each colour is divided by its alpha on the way out: 128 * 255 / 128 = 255 for the first
    // pixel, and 10 * 255 / 51 = 50 for the last.
    ASSERT_TRUE(imageOf(premultiplied, 2, 2, true)->saveToFile(folder.file("straight.png")));
    RefPtr<Image> loaded = Image::create();
    ASSERT_TRUE(loaded->initWithImageFile(folder.file("straight.png")));
    const std::uint8_t* p = loaded->getData();
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{255, 0, 0, 128}));
    // With an alpha of 0 there is no colour to recover, so only the alpha of this pixel is
    // checked.
    EXPECT_EQ(p[7], 0);
    EXPECT_EQ((std::vector<int>{p[8], p[9], p[10], p[11]}), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ((std::vector<int>{p[12], p[13], p[14], p[15]}), (std::vector<int>{50, 100, 150, 51}));
}

TEST_F(ImageTest, PremultiplyingRoundsAndLeavesOpaquePixelsAlone)
{
    // The first pixel shows the rounding: 128 * 128 / 255 is 64.25 and becomes 64, while 1 * 128 /
    // 255 is 0.502 and becomes 1, where cutting off would give 0.
    std::vector<std::uint8_t> straight = {255, 128, 1, 128, 200, 100, 50, 255, 77, 77, 77, 0};
    RefPtr<Image> image = imageOf(straight, 3, 1);
    image->premultiplyAlpha();
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    const std::uint8_t* p = image->getData();
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{128, 64, 1, 128}));
    EXPECT_EQ((std::vector<int>{p[4], p[5], p[6], p[7]}), (std::vector<int>{200, 100, 50, 255}));
    EXPECT_EQ((std::vector<int>{p[8], p[9], p[10], p[11]}), (std::vector<int>{0, 0, 0, 0}));
    image->premultiplyAlpha();  // a second time changes nothing
    // Multiplying again would have turned this 128 into 64. The pointer was taken before the
    // second call, so the check also relies on the pixels staying where they are.
    EXPECT_EQ(p[0], 128);
}

// A PNG whose header claims `width` × `height`, with a correct checksum so that only our size
// limit can refuse it.
std::vector<std::uint8_t> pngClaiming(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height)
{
    // Signature (8), chunk length (4), "IHDR" (4), then width and height big-endian.
    for (int i = 0; i < 4; ++i) {
        // The highest byte goes first: 100000 is 0x000186A0 and is written as 00 01 86 A0.
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    // The checksum covers the 4 bytes of the chunk name and the 13 bytes of header data, 17 from
    // offset 12, and is stored right behind them at 29.
    uLong crc = crc32(0, &png[12], 17);
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return png;
}

std::vector<std::uint8_t> jpegClaiming(std::vector<std::uint8_t> jpeg, std::uint16_t side)
{
    // Behind the frame marker come two length bytes and the precision, so the height is at i + 5
    // and the width at i + 7, highest byte first. A side of 65000 is written as FD E8 in both.
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {
            jpeg[i + 5] = jpeg[i + 7] = static_cast<std::uint8_t>(side >> 8);
            jpeg[i + 6] = jpeg[i + 8] = static_cast<std::uint8_t>(side & 0xff);
            break;
        }
    }
    return jpeg;
}

TEST_F(ImageTest, BadFilesFailWithOneLogLineAndNoPicture)
{
    TempFolder folder;
    RefPtr<Image> good = imageOf(testPixels(32, 32), 32, 32);
    ASSERT_TRUE(good->saveToFile(folder.file("good.png")));
    ASSERT_TRUE(good->saveToFile(folder.file("good.jpg")));
    const auto png = readBytes(folder.file("good.png"));
    const auto jpeg = readBytes(folder.file("good.jpg"));

    auto damaged = png;
    // XOR with a value other than zero changes every one of the 16 bytes, which overwriting with a
    // constant could not promise. The signature and header at the front stay intact.
    for (std::size_t i = png.size() / 2; i < png.size() / 2 + 16; ++i) damaged[i] ^= 0x5a;
    const std::string text = "<plist>not a picture</plist>";

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty.png", {}},
        {"text.png", std::vector<std::uint8_t>(text.begin(), text.end())},
        {"signature-only.png", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
        {"truncated.png", std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"damaged.png", damaged},
        {"oversized.png", pngClaiming(png, 100000, 100000)},
        {"zero-width.png", pngClaiming(png, 0, 32)},
        {"truncated.jpg", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
        {"header-only.jpg", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 20)},
        {"oversized.jpg", jpegClaiming(jpeg, 65000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(folder.file(c.name), c.bytes);
        // Opened for each case after its file is written, so the single expected line can come
        // only from the load.
        ScopedLogCapture log;
        RefPtr<Image> image = Image::create();
        EXPECT_FALSE(image->initWithImageFile(folder.file(c.name)));
        EXPECT_TRUE(image->isEmpty());
        EXPECT_EQ(image->getWidth(), 0);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.name)) << log.lines()[0];
        EXPECT_EQ(log.lines()[0].rfind("image: ", 0), 0u) << log.lines()[0];
    }

    ScopedLogCapture log;
    RefPtr<Image> image = Image::create();
    // A file that cannot be read follows the same rule as a bad one: a single line that names it.
    EXPECT_FALSE(image->initWithImageFile(folder.file("does-not-exist.png")));
    EXPECT_TRUE(log.contains("does-not-exist.png"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ImageTest, RawDataMustCoverThePicture)
{
    // 4 by 4 pixels of 4 bytes, 64 in all. The refusals below are for 63 bytes, a null pointer, 16
    // bits per channel and a negative width, with one log line each.
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 200);
    ScopedLogCapture log;
    RefPtr<Image> image = Image::create();
    EXPECT_FALSE(image->initWithRawData(pixels.data(), pixels.size() - 1, 4, 4));
    EXPECT_FALSE(image->initWithRawData(nullptr, 64, 4, 4));
    EXPECT_FALSE(image->initWithRawData(pixels.data(), pixels.size(), 4, 4, 16));
    EXPECT_FALSE(image->initWithRawData(pixels.data(), pixels.size(), -4, 4));
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_TRUE(image->isEmpty());

    // The same object accepts good data after the four refusals, so a failed call does not spoil
    // it for later use.
    EXPECT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 4, 4));
    EXPECT_EQ(image->getDataLen(), pixels.size());
    EXPECT_EQ(image->getFileType(), Image::Format::RAW);
}

}  // namespace
}  // namespace engine
