// MyRenderTexture: the transparency measure over the texture's read-back pixels, read into one
// buffer that every measuring texture shares.
#include "MyRenderTexture.h"

#include <bit>
#include <cstring>

#include "engine/base/Log.h"

using namespace engine;

namespace {

// The alpha byte of an RGBA pixel read as a word in this machine's byte order.
constexpr std::uint32_t kAlphaMask = std::endian::native == std::endian::little ? 0xff000000u : 0x000000ffu;

// 1 when the RGBA pixel's alpha is 0: the pixel read as one word.
std::uint8_t isTransparent(const std::uint8_t* pixel)
{
    std::uint32_t word;
    std::memcpy(&word, pixel, sizeof word);
    return static_cast<std::uint8_t>((word & kAlphaMask) == 0);
}

// The transparent pixels among `count`, counted in blocks of a fixed length: loops the compiler
// vectorises at -O2, where one loop over an unknown count stays scalar (5x slower on a screen).
std::size_t countTransparent(const std::uint8_t* pixels, std::size_t count)
{
    constexpr std::size_t kBlock = 64;
    std::size_t transparent = 0, k = 0;
    for (; k + kBlock <= count; k += kBlock) {
        std::uint32_t inBlock = 0;
        for (std::size_t j = 0; j < kBlock; ++j) inBlock += isTransparent(pixels + (k + j) * 4);
        transparent += inBlock;
    }
    for (; k < count; ++k) transparent += isTransparent(pixels + k * 4);
    return transparent;
}

std::shared_ptr<std::vector<std::uint8_t>> sharedReadBackBuffer()
{
    static std::weak_ptr<std::vector<std::uint8_t>> shared;
    std::shared_ptr<std::vector<std::uint8_t>> buffer = shared.lock();
    if (!buffer) {
        buffer = std::make_shared<std::vector<std::uint8_t>>();
        shared = buffer;
    }
    return buffer;
}

}  // namespace

MyRenderTexture* MyRenderTexture::create(int width, int height)
{
    auto* texture = createAutoreleased<MyRenderTexture>();
    if (texture &&
        !texture->initWithWidthAndHeight(width, height, Texture2D::PixelFormat::RGBA8888, DepthStencilFormat::NONE)) {
        return nullptr;
    }
    return texture;
}

bool MyRenderTexture::readBack(int x, int y, int width, int height, const char* operation)
{
    if (getTexture()->getPixelFormat() != Texture2D::PixelFormat::RGBA8888) {
        log("only RGBA8888 can be saved as image");
    }
    if (width <= 0 || height <= 0) {
        // An empty texture has no share to report; dividing by its zero area would answer NaN.
        log("rendertexture: %s of an empty %dx%d texture", operation, width, height);
        return false;
    }
    if (!readBack_) readBack_ = sharedReadBackBuffer();
    readPixels(x, y, width, height, *readBack_);
    if (readBack_->size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log("rendertexture: %s could not read the %dx%d pixels back", operation, width, height);
        return false;
    }
    return true;
}

void MyRenderTexture::prepareToMeasure()
{
    if (!readBack_) readBack_ = sharedReadBackBuffer();
    const Size size = getTexture()->getContentSize();
    const auto bytes = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
    if (readBack_->size() < bytes) readBack_->resize(bytes);
}

float MyRenderTexture::getPercentageTransparent()
{
    Size size = getTexture()->getContentSize();
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    if (!readBack(0, 0, width, height, "transparency")) return -1.0f;
    const std::size_t total = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t transparent = countTransparent(readBack_->data(), total);
    return static_cast<float>(transparent) / static_cast<float>(total) * 100.0f;
}

float MyRenderTexture::getAlphaWithLocation(const Vec2& point)
{
    Size size = getTexture()->getContentSize();
    auto width = static_cast<int>(size.width);
    auto height = static_cast<int>(size.height);
    if (point.x < 0.0f || point.x > static_cast<float>(width - 1) || point.y < 0.0f ||
        point.y > static_cast<float>(height - 1)) {
        return 0.0f;
    }
    // Read-back rows run bottom-up, like the point: one pixel is all it takes.
    if (!readBack(static_cast<int>(point.x), static_cast<int>(point.y), 1, 1, "alpha")) return -1.0f;
    return static_cast<float>((*readBack_)[3]);
}
