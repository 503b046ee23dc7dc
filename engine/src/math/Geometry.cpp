// Constants and the out-of-line operations of the small geometry types.
#include <algorithm>
#include <cmath>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

// Defines shared constants, vector normalising and angles, and affine transforms that can be
// combined, inverted and applied to rectangles. The transform builders rest on concat, where
// p.concat(q) applies p first and then q. They put their new step in front of the existing
// transform, so it acts in local coordinates.
const Vec2 Vec2::ZERO{0.0f, 0.0f};
const Vec2 Vec2::ONE{1.0f, 1.0f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
const Size Size::ZERO{0.0f, 0.0f};
const Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};
const AffineTransform AffineTransform::IDENTITY{};

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::TRANSPARENT_BLACK{0, 0, 0, 0};
const Color4F Color4F::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const Color4F Color4F::BLACK{0.0f, 0.0f, 0.0f, 1.0f};

Vec2 Vec2::getNormalized() const
{
    float n = length();
    return n == 0.0f ? Vec2::ZERO : Vec2(x / n, y / n);
}

bool Vec2::fuzzyEquals(const Vec2& o, float tolerance) const
{
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
}

float Vec2::angleRadians(const Vec2& a, const Vec2& b)
{
    if (a.lengthSquared() == 0.0f || b.lengthSquared() == 0.0f) return 0.0f;
    // The lengths need no normalising: cross and dot both scale by the product of the two lengths,
    // which cancels inside atan2.
    return std::atan2(a.cross(b), a.dot(b));
}

Rect AffineTransform::applyToRect(const Rect& r) const
{
    // A rotation can bring a different corner to each extreme, so all four are transformed and the
    // result is their axis-aligned bounds. A unit square turned by 45 degrees gives a box about
    // 1.41 wide.
    Vec2 corners[4] = {applyToPoint({r.getMinX(), r.getMinY()}), applyToPoint({r.getMaxX(), r.getMinY()}),
                       applyToPoint({r.getMinX(), r.getMaxY()}), applyToPoint({r.getMaxX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const
{
    // The first translation passes through t as well: a shift by 10 followed by a scale of 2 gives
    // tx = 10 * 2 + 0 = 20.
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::getInverse() const
{
    float det = a * d - b * c;
    // A transform that flattens an axis, such as scaled(2, 0), has no inverse. The caller gets the
    // identity and no other sign of it.
    if (det == 0.0f) return IDENTITY;
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::translated(float x, float y) const
{
    // On a transform that scales by 2, translated(10, 0) moves the result by 20, not 10.
    return AffineTransform{1, 0, 0, 1, x, y}.concat(*this);
}

AffineTransform AffineTransform::rotated(float degrees) const
{
    float s = sinDegrees(degrees), co = cosDegrees(degrees);
    // Clockwise with y up: (1, 0) turns towards (0, -1).
    return AffineTransform{co, -s, s, co, 0, 0}.concat(*this);
}

AffineTransform AffineTransform::scaled(float sx, float sy) const
{
    return AffineTransform{sx, 0, 0, sy, 0, 0}.concat(*this);
}

}  // namespace engine
