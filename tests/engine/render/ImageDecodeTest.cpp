// The reader against pictures of every kind, written from known samples through libpng and libjpeg
// here: each must come back as straight RGBA8, exactly for PNG, within a small bound for JPEG. Then
// the valid files it refuses and why, and the bounds on what a hostile file can cost.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/io/Image.h"
#include "engine/testing/PictureWriter.h"

namespace engine {
namespace {

// Encodes computed samples in memory, decodes the bytes through Image and compares the pixels with
// values worked out from the same samples. For PNG, everyPngKind lists the combinations and
// pngCase turns each into a picture plus its expected bytes; the JPEG test builds both in its own
// loop. The later tests start from small or plain grey files, some of them patched byte by byte,
// and read the reason for a refusal from a ScopedLogCapture, which must exist before the decode it
// watches. The fixture drains the autorelease pool after each test.
class ImageDecodeTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};

// Odd sizes, so every interlace pass is partial and packed rows end inside a byte.
constexpr int kWidth = 13;
// At 1 bit per sample a row of 13 pixels ends 5 bits into its second byte, and neither side is a
// multiple of the 8 by 8 interlace pattern.
constexpr int kHeight = 11;

// Scattered samples: a row or pass put in the wrong place cannot come out right by chance.
std::uint16_t scattered(int x, int y, int channel, int maxValue)
{
    // Unsigned arithmetic wraps by definition, so the samples are the same on every platform and
    // run. Adding 1 to the channel keeps channel 0 from contributing nothing to the mix.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(channel + 1) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Dividing by maxValue + 1 lets maxValue itself occur. At 16 bits the remainder is at most
    // 65535, which still fits the return type.
    return static_cast<std::uint16_t>(h % (static_cast<std::uint32_t>(maxValue) + 1));
}

int channelsOf(int colourType)
{
    // Type 2 is RGB, 4 is grey with alpha and 6 is RGBA. Types 0 and 3 store a single sample,
    // which for type 3 is a palette index.
    return colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
}

std::uint8_t to8Bits(unsigned sample, int depth)
{
    // Rounds to the nearest value instead of dropping the low byte: sample 255 gives (65025 +
    // 32767) / 65535 = 1, although its top byte is 0.
    if (depth == 16) return static_cast<std::uint8_t>((sample * 255 + 32767) / 65535);
    // For depths 1, 2, 4 and 8 the divisor is 1, 3, 15 or 255, each a divisor of 255, so nothing
    // is lost: the 4-bit sample 9 becomes 9 * 255 / 15 = 153.
    return static_cast<std::uint8_t>(sample * 255 / ((1u << depth) - 1));
}

// A file whose gAMA says its samples are linear light is shown encoded for the screen (2.2).
std::uint8_t fromLinear(unsigned sample, int depth)
{
    // The sample is scaled to 0..1, bent by the curve and rounded. An 8-bit 64 gives about 0.251,
    // then 0.533 after the power, and so 136; 0 and full scale stay at 0 and 255.
    double maxValue = (1 << depth) - 1;
    return static_cast<std::uint8_t>(std::floor(255 * std::pow(sample / maxValue, 1 / 2.2) + 0.5));
}

// One picture for writePng with the RGBA bytes the decoder must return, four per pixel and rows
// top-down. The tolerance applies to each byte, and the name serves both as the trace text and as
// the file name handed to the decoder.
struct PngCase {
    PngPicture picture;
    std::vector<std::uint8_t> expected;
    // libpng corrects 16-bit samples through a table indexed by their top bits: off by one, by two
    // in the darkest shades, where the curve is steepest.
    int tolerance = 0;
    std::string name;
};

// The expected pixels are derived from the samples alone, never from a decoder. The caller must
// pass a depth that PNG allows for the colour type, and transparency only for types 0, 2 and 3,
// since types 4 and 6 carry their own alpha.
PngCase pngCase(int colourType, int depth, bool hasTransparency, bool isInterlaced, PngPicture::ColourSpace colourSpace,
                double gamma)
{
    PngCase c;
    PngPicture& p = c.picture;
    p.width = kWidth;
    p.height = kHeight;
    p.colourType = colourType;
    p.bitDepth = depth;
    p.isInterlaced = isInterlaced;
    p.colourSpace = colourSpace;
    p.gamma = gamma;
    int maxValue = (1 << depth) - 1;
    int channels = channelsOf(colourType);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int ch = 0; ch < channels; ++ch) p.samples.push_back(scattered(x, y, ch, maxValue));
        }
    }
    // The palette has all 2^depth entries, so no scattered index can point past its end. Row 99
    // lies outside the picture, which keeps these inputs apart from those of the pixels.
    if (colourType == 3) {
        for (int i = 0; i <= maxValue; ++i) {
            for (int ch = 0; ch < 3; ++ch) p.palette.push_back(static_cast<std::uint8_t>(scattered(i, 99, ch, 255)));
        }
        if (hasTransparency) {
            // From depth 2 up the alpha list is shorter than the palette, 9 entries of 16 at depth
            // 4 for instance, so the entries without alpha are tested too. At depth 1 both entries
            // get one.
            for (int i = 0; i < (maxValue + 1) / 2 + 1 && i <= maxValue; ++i) {
                p.paletteAlpha.push_back(static_cast<std::uint8_t>(scattered(i, 77, 0, 255)));
            }
        }
    } else if (hasTransparency) {
        // The colour of the first pixel, so that some pixels are transparent.
        p.transparentColour.assign(p.samples.begin(), p.samples.begin() + channels);
    }

    // Only a gamma of 1.0 is expected to change the colours. Unmarked, sRGB and 1/2.2 pictures
    // must come back with their samples as stored, merely scaled to 8 bits.
    bool isLinear = colourSpace == PngPicture::ColourSpace::GAMMA && gamma == 1.0;
    c.tolerance = isLinear && depth == 16 ? 2 : 0;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const std::uint16_t* s = &p.samples[static_cast<std::size_t>(i) * channels];
        std::uint8_t rgba[4] = {0, 0, 0, 255};
        if (colourType == 3) {
            for (int ch = 0; ch < 3; ++ch) {
                // Palette entries are 8-bit colours whatever the depth of the index, which is why
                // the curve is given 8 here and not depth.
                std::uint8_t entry = p.palette[s[0] * 3 + ch];
                rgba[ch] = isLinear ? fromLinear(entry, 8) : entry;
            }
            // An index past the end of the alpha list keeps the 255 set above, as PNG treats such
            // entries as opaque.
            if (s[0] < p.paletteAlpha.size()) rgba[3] = p.paletteAlpha[s[0]];
        } else {
            bool isColour = colourType == 2 || colourType == 6;
            for (int ch = 0; ch < 3; ++ch) {
                // Grey types repeat their first sample in all three colour channels.
                unsigned sample = s[isColour ? ch : 0];
                rgba[ch] = isLinear ? fromLinear(sample, depth) : to8Bits(sample, depth);
            }
            // Alpha is the last sample of the pixel. It is coverage, not light, so it is scaled
            // plainly even when the colours go through the gamma curve.
            if (colourType == 4 || colourType == 6) rgba[3] = to8Bits(s[channels - 1], depth);
            // The match is made on the samples at full depth. At 16 bits two colours can reduce to
            // the same 8-bit value while only one of them is the transparent one.
            if (hasTransparency && std::equal(s, s + channels, p.transparentColour.begin())) rgba[3] = 0;
        }
        c.expected.insert(c.expected.end(), rgba, rgba + 4);
    }
    // Indexed by the numeric value of the enum, so the order here has to follow the declaration
    // order of ColourSpace.
    const char* spaces[] = {"unmarked", "sRGB", "gAMA"};
    // Gives for example "type 3 depth 4 tRNS interlaced gAMA 1.000"; the gamma is cut to five
    // characters, so 1/2.2 shows as 0.454.
    c.name = "type " + std::to_string(colourType) + " depth " + std::to_string(depth) +
             (hasTransparency ? " tRNS" : "") + (isInterlaced ? " interlaced " : " ") +
             spaces[static_cast<int>(colourSpace)] +
             (colourSpace == PngPicture::ColourSpace::GAMMA ? " " + std::to_string(gamma).substr(0, 5) : "");
    return c;
}

// Crosses type, depth, transparency, interlacing and colour space. The table yields 26
// combinations of the first three, times 2 for interlacing and 4 for the colour spaces: 208
// pictures.
std::vector<PngCase> everyPngKind()
{
    struct Kind {
        int colourType;
        std::vector<int> depths;
        bool mayHaveTransparency;
    };
    // Each type is listed with the depths the PNG standard allows for it. A new row must keep to
    // them, or writePng would be asked for an illegal picture.
    const Kind kinds[] = {
        {0, {1, 2, 4, 8, 16}, true}, {2, {8, 16}, true},  {3, {1, 2, 4, 8}, true},
        {4, {8, 16}, false},         {6, {8, 16}, false},
    };
    struct Space {
        PngPicture::ColourSpace space;
        double gamma;
    };
    const Space spaces[] = {
        {PngPicture::ColourSpace::UNMARKED, 0},
        {PngPicture::ColourSpace::SRGB, 0},
        {PngPicture::ColourSpace::GAMMA, 1 / 2.2},
        {PngPicture::ColourSpace::GAMMA, 1.0},
    };
    std::vector<PngCase> cases;
    for (const Kind& kind : kinds) {
        for (int depth : kind.depths) {
            for (bool transparency : {false, true}) {
                if (transparency && !kind.mayHaveTransparency) continue;
                for (bool interlaced : {false, true}) {
                    for (const Space& space : spaces) {
                        cases.push_back(
                            pngCase(kind.colourType, depth, transparency, interlaced, space.space, space.gamma));
                    }
                }
            }
        }
    }
    return cases;
}

TEST_F(ImageDecodeTest, EveryKindOfPngComesBackExactly)
{
    for (const PngCase& c : everyPngKind()) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> file = writePng(c.picture);
        ASSERT_FALSE(file.empty());
        RefPtr<Image> image = Image::create();
        ASSERT_TRUE(image->initWithImageData(file.data(), file.size(), c.name));
        EXPECT_EQ(image->getFileType(), Image::Format::PNG);
        EXPECT_FALSE(image->hasPremultipliedAlpha());
        ASSERT_EQ(image->getWidth(), kWidth);
        ASSERT_EQ(image->getHeight(), kHeight);
        std::vector<std::uint8_t> got(image->getData(), image->getData() + image->getDataLen());
        ASSERT_EQ(got.size(), c.expected.size());
        int wrong = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // All wrong bytes are counted but only the first three are described, so a picture
            // that is wrong throughout does not flood the output. Byte 57 belongs to pixel number
            // 14 and is reported as pixel 1,1 channel 1.
            if (std::abs(got[i] - c.expected[i]) <= c.tolerance) continue;
            if (++wrong <= 3) {
                ADD_FAILURE() << "pixel " << i / 4 % kWidth << "," << i / 4 / kWidth << " channel " << i % 4 << ": "
                              << int(got[i]) << " instead of " << int(c.expected[i]);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// lumaWide and lumaHigh say how many brightness samples there are for one colour sample in each
// direction: 2 and 2 halve the colour resolution both ways, 1 and 1 keep it whole.
struct JpegCase {
    const char* name;
    JpegPicture::Colour colour;
    int lumaWide, lumaHigh;
    bool hasAdobeMarker;
};

// Smooth samples (JPEG's own kind of picture) that still differ in every direction and channel.
std::uint8_t smooth(int x, int y, int channel)
{
    // None of the casts wraps for the 61 by 45 picture used below: the channels stay within
    // 20..200, 98..230, 40..248 and 10..70. A larger picture could overflow and put a hard edge
    // into samples that must stay smooth.
    switch (channel) {
        case 0:
            return static_cast<std::uint8_t>(20 + x * 3);
        case 1:
            return static_cast<std::uint8_t>(230 - y * 3);
        case 2:
            return static_cast<std::uint8_t>(40 + (x + y) * 2);
        default:
            return static_cast<std::uint8_t>(10 + std::abs(x - y));
    }
}

TEST_F(ImageDecodeTest, EveryKindOfJpegComesBackWithinASmallBound)
{
    using Colour = JpegPicture::Colour;
    const JpegCase kinds[] = {
        {"grey", Colour::GREY, 1, 1, false},
        {"4:4:4", Colour::YCBCR, 1, 1, false},
        {"4:2:2", Colour::YCBCR, 2, 1, false},
        {"4:2:0", Colour::YCBCR, 2, 2, false},
        {"4:4:0", Colour::YCBCR, 1, 2, false},
        {"4:1:1", Colour::YCBCR, 4, 1, false},
        {"4:1:0", Colour::YCBCR, 4, 2, false},
        {"CMYK", Colour::CMYK, 1, 1, false},
        {"CMYK Adobe inverted", Colour::CMYK, 1, 1, true},
        {"YCCK Adobe inverted", Colour::YCCK, 2, 2, true},
    };
    const std::pair<JpegPicture::Coding, const char*> codings[] = {
        {JpegPicture::Coding::BASELINE, "baseline"},
        {JpegPicture::Coding::PROGRESSIVE, "progressive"},
        {JpegPicture::Coding::ARITHMETIC, "arithmetic"},
    };
    // Neither side is a multiple of 8, so the blocks at the right and bottom edges are only partly
    // covered by the picture.
    constexpr int W = 61, H = 45;
    for (const JpegCase& kind : kinds) {
        for (const auto& [coding, codingName] : codings) {
            SCOPED_TRACE(std::string(kind.name) + " " + codingName);
            JpegPicture p;
            p.width = W;
            p.height = H;
            p.colour = kind.colour;
            p.lumaWide = kind.lumaWide;
            p.lumaHigh = kind.lumaHigh;
            p.coding = coding;
            p.hasAdobeMarker = kind.hasAdobeMarker;
            std::vector<std::uint8_t> expected;
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    std::uint8_t rgba[4] = {smooth(x, y, 0), smooth(x, y, 1), smooth(x, y, 2), 255};
                    if (kind.colour == Colour::GREY) {
                        p.samples.push_back(rgba[0]);
                        // A single sample is stored, but the decoder must spread it over red,
                        // green and blue.
                        rgba[1] = rgba[2] = rgba[0];
                    } else if (kind.colour == Colour::YCBCR) {
                        p.samples.insert(p.samples.end(), rgba, rgba + 3);
                    } else {
                        // Ink: cyan, magenta, yellow and black; the paper shows through what is left.
                        std::uint8_t ink[4] = {smooth(x, y, 0), smooth(x, y, 1), smooth(x, y, 2), smooth(x, y, 3)};
                        for (std::uint8_t value : ink) {
                            // With the Adobe marker the stored bytes are inverted while the
                            // expected colour still comes from the plain ink. Both CMYK rows must
                            // therefore decode to the same picture.
                            p.samples.push_back(kind.hasAdobeMarker ? static_cast<std::uint8_t>(255 - value) : value);
                        }
                        for (int ch = 0; ch < 3; ++ch) {
                            // Light left by the ink times light left by the black, rounded. At
                            // pixel 0,0 the first ink is 20 and black is 10, giving (235 * 245 +
                            // 127) / 255 = 226.
                            rgba[ch] = static_cast<std::uint8_t>(((255 - ink[ch]) * (255 - ink[3]) + 127) / 255);
                        }
                    }
                    expected.insert(expected.end(), rgba, rgba + 4);
                }
            }
            std::vector<std::uint8_t> file = writeJpeg(p);
            ASSERT_FALSE(file.empty());
            ScopedLogCapture log;
            RefPtr<Image> image = Image::create();
            // The streamed message is evaluated only when the assertion fails, so at(0) is not
            // reached on an empty log after a successful decode.
            ASSERT_TRUE(image->initWithImageData(file.data(), file.size(), kind.name)) << log.lines().at(0);
            EXPECT_EQ(image->getFileType(), Image::Format::JPG);
            ASSERT_EQ(image->getWidth(), W);
            ASSERT_EQ(image->getHeight(), H);
            ASSERT_EQ(image->getDataLen(), expected.size());
            int worst = 0;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                int difference = std::abs(image->getData()[i] - expected[i]);
                // JPEG stores no alpha, so the 255 is filled in by the reader and has to be exact;
                // the tolerance is for colour alone.
                if (i % 4 == 3) {
                    EXPECT_EQ(difference, 0) << "alpha of pixel " << i / 4;
                } else {
                    worst = std::max(worst, difference);
                }
            }
            EXPECT_LE(worst, 6);
        }
    }
}

// A progressive grey JPEG of `scanCount` scans (at most 127): the DC scan, every AC coefficient on
// its own with its lowest bit held back, then scans that send those bits.
std::vector<std::uint8_t> jpegWithScans(int scanCount)
{
    JpegPicture p;
    p.width = p.height = 16;
    p.colour = JpegPicture::Colour::GREY;
    p.coding = JpegPicture::Coding::PROGRESSIVE;
    for (int i = 0; i < 16 * 16; ++i) p.samples.push_back(static_cast<std::uint8_t>(i * 7));
    // After the component list come the first and last coefficient, then the bit position sent
    // before and the one sent now. The pair 0, 1 holds back the lowest bit and 1, 0 delivers it.
    p.scans.push_back({{0}, 0, 0, 0, 0});
    // The DC scan and this loop give at most 64 scans, and the next loop adds up to 63 more. A
    // count of 100 is the DC scan, 63 first passes and 36 refinements.
    for (int k = 1; k < 64 && static_cast<int>(p.scans.size()) < scanCount; ++k) p.scans.push_back({{0}, k, k, 0, 1});
    for (int k = 1; k < 64 && static_cast<int>(p.scans.size()) < scanCount; ++k) p.scans.push_back({{0}, k, k, 1, 0});
    return writeJpeg(p);
}

TEST_F(ImageDecodeTest, AProgressiveJpegIsReadUpToTheScanLimitAndRefusedPastIt)
{
    std::vector<std::uint8_t> atLimit = jpegWithScans(Image::kMaxJpegScans);
    // The helper runs out at 127 scans, so kMaxJpegScans can be at most 126 for this file to
    // really exceed the limit.
    std::vector<std::uint8_t> pastLimit = jpegWithScans(Image::kMaxJpegScans + 1);
    ASSERT_FALSE(atLimit.empty());
    ASSERT_FALSE(pastLimit.empty());

    ScopedLogCapture log;
    RefPtr<Image> image = Image::create();
    EXPECT_TRUE(image->initWithImageData(atLimit.data(), atLimit.size(), "at-limit.jpg"));
    EXPECT_EQ(image->getWidth(), 16);
    EXPECT_TRUE(log.lines().empty());
    // The same image still holds the accepted picture here, so the isEmpty check below also shows
    // that a refusal clears what was loaded before.
    EXPECT_FALSE(image->initWithImageData(pastLimit.data(), pastLimit.size(), "past-limit.jpg"));
    EXPECT_TRUE(image->isEmpty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "image: unsupported JPEG (more than " + std::to_string(Image::kMaxJpegScans) + " scans) past-limit.jpg");
}

std::vector<std::uint8_t> greyPng(int width, int height)
{
    PngPicture p;
    p.width = width;
    p.height = height;
    p.colourType = 0;
    p.bitDepth = 1;
    // The writer takes one sample per pixel even at a depth of 1 bit, so the count is width times
    // height and not the packed size. The product is taken in size_t.
    p.samples.assign(static_cast<std::size_t>(width) * height, 0);
    return writePng(p);
}

std::vector<std::uint8_t> greyJpeg(int width, int height)
{
    JpegPicture p;
    p.width = width;
    p.height = height;
    p.colour = JpegPicture::Colour::GREY;
    p.samples.assign(static_cast<std::size_t>(width) * height, 128);
    return writeJpeg(p);
}

TEST_F(ImageDecodeTest, PicturesLargerThanTheGameCanUseAreRefusedFromTheirSize)
{
    constexpr int kSide = Image::kMaxFileSide;
    // The division rounds down, so kSide * kRows is within the pixel limit and one more full row
    // is over it.
    constexpr int kRows = static_cast<int>(Image::kMaxFilePixels / kSide);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        bool isAccepted;
    };
    const Case cases[] = {
        {"widest.png", greyPng(kSide, 1), true},
        {"too-wide.png", greyPng(kSide + 1, 1), false},
        {"too-high.png", greyPng(1, kSide + 1), false},
        {"most-pixels.png", greyPng(kSide, kRows), true},
        {"too-many-pixels.png", greyPng(kSide, kRows + 1), false},
        // A few hundred kilobytes that would decode to 256 MB.
        {"8192-square.png", greyPng(8192, 8192), false},
        {"widest.jpg", greyJpeg(kSide, 8), true},
        {"too-wide.jpg", greyJpeg(kSide + 1, 8), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.empty());
        ScopedLogCapture log;
        RefPtr<Image> image = Image::create();
        EXPECT_EQ(image->initWithImageData(c.file.data(), c.file.size(), c.name), c.isAccepted);
        if (c.isAccepted) {
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        ASSERT_EQ(log.lines().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the line begins with this text.
        EXPECT_EQ(log.lines()[0].rfind("image: oversized picture (", 0), 0u) << log.lines()[0];
        EXPECT_TRUE(log.contains(c.name));
    }
}

// Patches the first start-of-frame marker (FFC0) into `marker` with `precision` bits per sample.
std::vector<std::uint8_t> withFrame(std::vector<std::uint8_t> jpeg, std::uint8_t marker, std::uint8_t precision)
{
    // The search starts behind the two-byte start marker. Two length bytes follow the frame
    // marker, which puts the precision at i + 4; the loop bound keeps that write inside the file.
    // Without an FFC0 marker the bytes come back unchanged.
    for (std::size_t i = 2; i + 4 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {
            jpeg[i + 1] = marker;
            jpeg[i + 4] = precision;
            break;
        }
    }
    return jpeg;
}

// A chunk PNG readers must know to show the picture (its name's first letter is upper case).
std::vector<std::uint8_t> withCriticalChunk(std::vector<std::uint8_t> png)
{
    // A length of 1 in big-endian order, the chunk name, and a single byte of data.
    const std::uint8_t chunk[] = {0, 0, 0, 1, 'L', 'A', 'Y', 'R', 7};
    // The checksum has to be right, or the chunk would be rejected as damaged before its unknown
    // name counts. It covers the name and the data but not the length, hence the start at 4.
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 4; i < sizeof chunk; ++i) {
        crc ^= chunk[i];
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied only for set bits, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    crc ^= 0xffffffffu;
    std::vector<std::uint8_t> bytes(chunk, chunk + sizeof chunk);
    // PNG stores its numbers with the highest byte first.
    for (int i = 3; i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    // After the signature (8) and the header chunk (25).
    png.insert(png.begin() + 33, bytes.begin(), bytes.end());
    return png;
}

TEST_F(ImageDecodeTest, ValidFilesTheReaderCannotShowAreUnsupportedAndDamagedOnesCorrupt)
{
    const std::vector<std::uint8_t> png = greyPng(40, 30);
    const std::vector<std::uint8_t> jpeg = greyJpeg(40, 30);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* reason;
    };
    // The unsupported rows spell out the whole reason, while the corrupt rows stop at the bracket
    // and leave the library's wording open. Cutting 30 bytes off the PNG removes its 12-byte end
    // chunk and reaches into the chunk before it.
    const Case cases[] = {
        {"12-bit.jpg", withFrame(jpeg, 0xc1, 12), "unsupported JPEG (Unsupported JPEG data precision 12)"},
        {"lossless.jpg", withFrame(jpeg, 0xc3, 8), "unsupported JPEG (Unsupported JPEG process: SOF type 0xc3)"},
        {"layers.png", withCriticalChunk(png), "unsupported PNG (LAYR: unhandled critical chunk)"},
        {"truncated.jpg", std::vector<std::uint8_t>(jpeg.begin(), jpeg.end() - 40), "corrupt JPEG ("},
        {"truncated.png", std::vector<std::uint8_t>(png.begin(), png.end() - 30), "corrupt PNG ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture log;
        RefPtr<Image> image = Image::create();
        EXPECT_FALSE(image->initWithImageData(c.file.data(), c.file.size(), c.name));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind(std::string("image: ") + c.reason, 0), 0u) << log.lines()[0];
    }
}

}  // namespace
}  // namespace engine
