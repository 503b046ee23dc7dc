// Where a picture lies in its texture, and the texture coordinates of a point of the picture. A
// rotated region holds the picture turned a quarter clockwise (its top towards the texture's
// right), as frame sheets store it.
#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct TextureRegion {
    Rect rect;  // texture pixels, origin top-left; the size is the picture's as shown
    bool rotated = false;

    // (px, py) in picture pixels from its bottom-left corner, y up.
    Vec2 texCoordAt(const Texture2D& texture, float px, float py) const
    {
        float width = static_cast<float>(texture.getPixelsWide());
        float height = static_cast<float>(texture.getPixelsHigh());
        if (rotated) return {(rect.origin.x + py) / width, (rect.origin.y + px) / height};
        return {(rect.origin.x + px) / width, (rect.origin.y + rect.size.height - py) / height};
    }
};

}  // namespace engine
