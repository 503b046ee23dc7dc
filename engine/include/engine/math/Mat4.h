// 4×4 matrices, column-major as OpenGL takes them (m[12..14] is the translation).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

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

    // this · other: `other` is applied first. Inline for the planar case every node visit takes.
    Mat4 operator*(const Mat4& other) const
    {
        if (isPlanar() && other.isPlanar()) return planarProduct(other);
        return generalProduct(other);
    }
    // Whether the matrix only moves points within the xy plane (a 2D affine transform, as every
    // node without a 3D turn has): products of two such take a short path.
    static_assert(std::endian::native == std::endian::little, "isPlanar reads float pairs as words");
    // Compared as bits, five pairs at a time (a -0 in the z row only takes the long path).
    bool isPlanar() const
    {
        auto pair = [this](int i) {
            std::uint64_t bits;
            std::memcpy(&bits, &m[i], sizeof bits);
            return bits;
        };
        constexpr std::uint64_t kOneZero = 0x3f800000u;          // m[10] = 1, m[11] = 0
        constexpr std::uint64_t kZeroOne = 0x3f800000ull << 32;  // m[14] = 0, m[15] = 1
        return (pair(2) | pair(6) | pair(8) | (pair(10) ^ kOneZero) | (pair(14) ^ kZeroOne)) == 0;
    }
    bool operator==(const Mat4& other) const;

    Vec3 transformPoint(const Vec3& p) const;
    // The point's projection onto the xy plane (orthographic: z is dropped).
    Vec2 transformPoint(const Vec2& p) const;
    // The inverse; a singular matrix answers the identity.
    Mat4 getInverse() const;
    // The xy part, as drawn orthographically.
    AffineTransform toAffine() const;

private:
    // The full product's terms in the same order, without those that are zero.
    Mat4 planarProduct(const Mat4& o) const
    {
        Mat4 r;
        r.m[0] = m[0] * o.m[0] + m[4] * o.m[1];
        r.m[1] = m[1] * o.m[0] + m[5] * o.m[1];
        r.m[4] = m[0] * o.m[4] + m[4] * o.m[5];
        r.m[5] = m[1] * o.m[4] + m[5] * o.m[5];
        r.m[12] = m[0] * o.m[12] + m[4] * o.m[13] + m[12];
        r.m[13] = m[1] * o.m[12] + m[5] * o.m[13] + m[13];
        return r;
    }
    Mat4 generalProduct(const Mat4& other) const;
};

}  // namespace engine
