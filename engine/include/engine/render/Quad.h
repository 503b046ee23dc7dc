// The unit the renderer batches: four vertices with a position in points (already transformed to
// the world, z dropped), a colour premultiplied by alpha, and texture coordinates (0..1, t = 0 at
// the texture's first row).
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

struct QuadVertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

struct Quad {
    QuadVertex bottomLeft;
    QuadVertex bottomRight;
    QuadVertex topLeft;
    QuadVertex topRight;
};

// A displayed colour and opacity as the renderer wants it: premultiplied, rounded.
constexpr Color4B premultipliedColor(const Color3B& color, std::uint8_t opacity)
{
    return {static_cast<std::uint8_t>((color.r * opacity + 127) / 255),
            static_cast<std::uint8_t>((color.g * opacity + 127) / 255),
            static_cast<std::uint8_t>((color.b * opacity + 127) / 255), opacity};
}

static_assert(sizeof(QuadVertex) == 20, "QuadVertex is uploaded as it stands");
static_assert(sizeof(Quad) == 4 * sizeof(QuadVertex), "Quads are uploaded as arrays of vertices");

}  // namespace engine
