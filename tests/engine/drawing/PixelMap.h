// Pictures as text for the drawing tests: textures made from rows of palette letters, and what a
// node draws into a small render target read back as rows of the same letters (top row first).
// Palette: '.' transparent, 'R' red, 'G' green, 'B' blue, 'W' white, 'K' black, all opaque; any
// other pixel reads as '?'.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/io/Image.h"
#include "engine/math/Mat4.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine::test {

inline Color4B paletteColour(char letter)
{
    switch (letter) {
        case 'R':
            return {255, 0, 0, 255};
        case 'G':
            return {0, 255, 0, 255};
        case 'B':
            return {0, 0, 255, 255};
        case 'W':
            return {255, 255, 255, 255};
        case 'K':
            return {0, 0, 0, 255};
        default:
            return {0, 0, 0, 0};
    }
}

inline char paletteLetter(Color4B c)
{
    if (c.a == 0) return '.';
    for (char letter : {'R', 'G', 'B', 'W', 'K'}) {
        if (paletteColour(letter) == c) return letter;
    }
    return '?';
}

// An image from rows of letters, top row first.
inline RefPtr<Image> imageFromRows(const std::vector<std::string>& rows)
{
    std::vector<std::uint8_t> rgba;
    for (const std::string& row : rows) {
        for (char letter : row) {
            Color4B c = paletteColour(letter);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    RefPtr<Image> image = Image::create();
    image->initWithRawData(rgba.data(), rgba.size(), static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    return image;
}

inline RefPtr<Texture2D> textureFromRows(const std::vector<std::string>& rows)
{
    return Texture2D::createWithImage(imageFromRows(rows).get());
}

// What a target holds, read back.
struct Drawn {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bottomUp;

    Color4B at(int x, int y) const
    {
        const std::uint8_t* p = &bottomUp[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        for (int y = height - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < width; ++x) row += paletteLetter(at(x, y));
            out.push_back(row);
        }
        return out;
    }
};

inline Drawn readBack(RenderTarget* target)
{
    return {target->getPixelsWide(), target->getPixelsHigh(), target->readPixels()};
}

// Visits the node with an identity parent transform into a fresh target (with a stencil buffer).
inline Drawn drawNode(Renderer* renderer, Node* node, int width, int height)
{
    RefPtr<RenderTarget> target = RenderTarget::create(width, height, true);
    renderer->pushRenderTarget(target.get());
    node->visit(renderer, Mat4::IDENTITY, true);
    renderer->popRenderTarget();
    return readBack(target.get());
}

}  // namespace engine::test
