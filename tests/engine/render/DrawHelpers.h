// Small drawing helpers for the render tests: quads at pixel positions, textures of one colour or
// of given pixels, and reading one pixel of a bottom-up read-back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/io/Image.h"
#include "engine/math/Color.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"

namespace engine::test {

// A quad over the whole texture; `color` must be premultiplied.
inline Quad quadAt(float x, float y, float width, float height, Color4B color = Color4B::WHITE)
{
    Quad q;
    q.bottomLeft = {{x, y}, color, {0, 1}};
    q.bottomRight = {{x + width, y}, color, {1, 1}};
    q.topLeft = {{x, y + height}, color, {0, 0}};
    q.topRight = {{x + width, y + height}, color, {1, 0}};
    return q;
}

// A texture of straight-alpha RGBA pixels, rows top-down.
inline RefPtr<Texture2D> textureOf(const std::vector<std::uint8_t>& rgba, int width, int height)
{
    RefPtr<Image> image = Image::create();
    image->initWithRawData(rgba.data(), rgba.size(), width, height);
    return Texture2D::createWithImage(image.get());
}

inline RefPtr<Texture2D> solidTexture(Color4B straight, int width = 4, int height = 4)
{
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {straight.r, straight.g, straight.b, straight.a});
    return textureOf(rgba, width, height);
}

// Pixel (x, y) of a read-back whose rows run bottom-up, y = 0 at the bottom.
inline Color4B pixelAt(const std::vector<std::uint8_t>& bottomUp, int width, int x, int y)
{
    const std::uint8_t* p = &bottomUp[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine::test
