// The unit the renderer batches: four vertices with a position in points (already transformed to
// the world, z dropped), a colour premultiplied by alpha, and texture coordinates (0..1, t = 0 at
// the texture's first row).
#pragma once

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

static_assert(sizeof(QuadVertex) == 20, "QuadVertex is uploaded as it stands");
static_assert(sizeof(Quad) == 4 * sizeof(QuadVertex), "Quads are uploaded as arrays of vertices");

}  // namespace engine
