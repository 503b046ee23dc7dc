// MyRenderTexture: the transparency measure over the texture's read-back pixels.
#include "MyRenderTexture.h"

#include "engine/base/Log.h"

using namespace engine;

MyRenderTexture* MyRenderTexture::create(int width, int height)
{
    auto* texture = createAutoreleased<MyRenderTexture>();
    if (texture &&
        !texture->initWithWidthAndHeight(width, height, Texture2D::PixelFormat::RGBA8888, DepthStencilFormat::NONE)) {
        return nullptr;
    }
    return texture;
}

// Fills the three outputs for both measures below; `operation` only names the caller in the log.
// Width and height are set even when it returns false, so callers must check the result before
// using the pixels.
bool MyRenderTexture::readBack(std::vector<std::uint8_t>& pixels, int& width, int& height, const char* operation)
{
    if (getTexture()->getPixelFormat() != Texture2D::PixelFormat::RGBA8888) {
        log("only RGBA8888 can be saved as image");
    }
    Size size = getTexture()->getContentSize();
    width = static_cast<int>(size.width);
    height = static_cast<int>(size.height);
    if (width <= 0 || height <= 0) {
        // An empty texture has no share to report; dividing by its zero area would answer NaN.
        log("rendertexture: %s of an empty %dx%d texture", operation, width, height);
        return false;
    }
    pixels = readPixels();
    // Guarantees four bytes for each pixel, which lets the callers index up to the last alpha byte
    // without checks of their own.
    if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log("rendertexture: %s could not read the %dx%d pixels back", operation, width, height);
        return false;
    }
    return true;
}

// Answers 0 to 100, or -1 when the pixels can't be read. Only an alpha of exactly 0 counts, so a
// faint pixel of alpha 1 is not transparent: 50 clear pixels out of 200 give 25.
float MyRenderTexture::getPercentageTransparent()
{
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    if (!readBack(pixels, width, height, "transparency")) return -1.0f;
    std::size_t total = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::size_t transparent = 0;
    for (std::size_t k = 0; k < total; ++k) {
        if (pixels[k * 4 + 3] == 0) ++transparent;
    }
    return static_cast<float>(transparent) / static_cast<float>(total) * 100.0f;
}

// Answers the alpha as 0 to 255, 0 for a point outside, or -1 when the read-back fails. The whole
// texture is read on each call, which makes it costly to ask for many points.
float MyRenderTexture::getAlphaWithLocation(const Vec2& point)
{
    Size size = getTexture()->getContentSize();
    auto width = static_cast<int>(size.width);
    auto height = static_cast<int>(size.height);
    // A width of 100 accepts x from 0 to 99. For an empty texture the upper bound is -1, so each
    // point answers 0 here and never reaches the read-back.
    if (point.x < 0.0f || point.x > static_cast<float>(width - 1) || point.y < 0.0f ||
        point.y > static_cast<float>(height - 1)) {
        return 0.0f;
    }
    std::vector<std::uint8_t> pixels;
    if (!readBack(pixels, width, height, "alpha")) return -1.0f;
    auto column = static_cast<std::size_t>(point.x);
    auto row = static_cast<std::size_t>(point.y);  // read-back rows run bottom-up, like the point
    // Four bytes per pixel with alpha last: at width 100, the point (3.7, 2.2) is column 3, row 2,
    // so byte 203 * 4 + 3 = 815.
    return static_cast<float>(pixels[(row * static_cast<std::size_t>(width) + column) * 4 + 3]);
}
