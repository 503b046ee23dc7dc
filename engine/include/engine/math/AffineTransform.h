// 2D affine transforms: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static const AffineTransform IDENTITY;

    Vec2 applyToPoint(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box of the four transformed corners.
    Rect applyToRect(const Rect& r) const;

    // This transform followed by `then`.
    AffineTransform concat(const AffineTransform& then) const;
    // The inverse; a singular transform (a collapsed axis) answers the identity.
    AffineTransform getInverse() const;

    AffineTransform translated(float x, float y) const;
    // Rotates by `degrees` clockwise (the engine's positive direction) before this transform.
    AffineTransform rotated(float degrees) const;
    AffineTransform scaled(float sx, float sy) const;

    bool operator==(const AffineTransform& o) const
    {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

}  // namespace engine
