// Picture files of every kind written from known samples straight through libpng and libjpeg, for
// tests and benches that check or time the reader on kinds the engine itself never writes.
// Both answer empty bytes when the library refuses the description.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct PngPicture {
    enum class ColourSpace { UNMARKED, SRGB, GAMMA };

    int width = 0;
    int height = 0;
    // PNG's own numbers: 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA.
    int colourType = 6;
    int bitDepth = 8;
    bool isInterlaced = false;
    // One sample per channel per pixel, rows top-down; palette indices for type 3.
    std::vector<std::uint16_t> samples;
    // Type 3: RGB triples, and the alpha of the first entries (tRNS).
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> paletteAlpha;
    // Types 0 and 2: the one colour that is transparent (tRNS), one or three samples; empty for none.
    std::vector<std::uint16_t> transparentColour;
    ColourSpace colourSpace = ColourSpace::UNMARKED;
    // The file's gAMA, the exponent that encoded the samples (1 / 2.2 for a typical screen).
    double gamma = 1 / 2.2;
};

struct JpegPicture {
    enum class Colour { GREY, YCBCR, CMYK, YCCK };
    enum class Coding { BASELINE, PROGRESSIVE, ARITHMETIC };
    struct Scan {
        std::vector<int> components;
        int Ss = 0, Se = 0, Ah = 0, Al = 0;
    };

    int width = 0;
    int height = 0;
    // GREY takes one sample per pixel, YCBCR three (RGB, converted by libjpeg), CMYK and YCCK four
    // (stored as given: an inverted file gets inverted samples).
    Colour colour = Colour::YCBCR;
    // The first component's sampling factors; the others are 1 x 1 (2 x 2 is 4:2:0).
    int lumaWide = 1;
    int lumaHigh = 1;
    Coding coding = Coding::BASELINE;
    // The Adobe marker, which libjpeg writes for CMYK unless told not to (always there for YCCK).
    bool hasAdobeMarker = true;
    int quality = 95;
    std::vector<std::uint8_t> samples;
    // A progressive scan script of our own instead of libjpeg's standard one.
    std::vector<Scan> scans;
};

std::vector<std::uint8_t> writePng(const PngPicture& picture);
std::vector<std::uint8_t> writeJpeg(const JpegPicture& picture);

}  // namespace engine
