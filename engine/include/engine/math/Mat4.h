// 4×4 matrices, column-major as OpenGL takes them (m[12..14] is the translation).
#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Mat4 IDENTITY;

    static Mat4 translation(float x, float y, float z);
    static Mat4 scale(float x, float y, float z);
    // Rotations in degrees, exact at multiples of 90°. About z, positive turns clockwise on a screen
    // with y up (the engine's 2D convention); about x and y they follow the right-hand rule.
    static Mat4 rotationX(float degrees);
    static Mat4 rotationY(float degrees);
    static Mat4 rotationZ(float degrees);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    static Mat4 fromAffine(const AffineTransform& t);

    // this · other: `other` is applied first.
    Mat4 operator*(const Mat4& other) const;
    bool operator==(const Mat4& other) const;

    Vec3 transformPoint(const Vec3& p) const;
    // The point's projection onto the xy plane (orthographic: z is dropped).
    Vec2 transformPoint(const Vec2& p) const;
    // The inverse; a singular matrix answers the identity.
    Mat4 getInverse() const;
    // The xy part, as drawn orthographically.
    AffineTransform toAffine() const;
};

}  // namespace engine
