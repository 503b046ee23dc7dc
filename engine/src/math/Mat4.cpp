// Column-major 4×4 matrices. Element (row r, column c) is m[c * 4 + r].
#include "engine/math/Mat4.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

// Builds, multiplies, inverts and applies transforms of column vectors, so translation sits in
// m[12] to m[14] and the right-hand factor of a product acts first. The builders start from a
// default Mat4 and write only the cells that differ from the identity, so they depend on that
// default being the identity. Affine transforms pass through fromAffine and toAffine, which use
// the x and y cells alone. No method here changes its operands: results are built in a new matrix
// or returned as values.
const Mat4 Mat4::IDENTITY{};

Mat4 Mat4::translation(float x, float y, float z)
{
    Mat4 t;
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

Mat4 Mat4::scale(float x, float y, float z)
{
    Mat4 t;
    t.m[0] = x;
    t.m[5] = y;
    t.m[10] = z;
    return t;
}

// A positive angle turns +y towards +z: at 90 degrees (0, 1, 0) becomes (0, 0, 1).
Mat4 Mat4::rotationX(float degrees)
{
    float s = sinDegrees(degrees), c = cosDegrees(degrees);
    Mat4 t;
    t.m[5] = c;
    t.m[6] = s;
    t.m[9] = -s;
    t.m[10] = c;
    return t;
}

// A positive angle turns +z towards +x, so -s sits in m[2] here, below the diagonal, where
// rotationX has it above.
Mat4 Mat4::rotationY(float degrees)
{
    float s = sinDegrees(degrees), c = cosDegrees(degrees);
    Mat4 t;
    t.m[0] = c;
    t.m[2] = -s;
    t.m[8] = s;
    t.m[10] = c;
    return t;
}

Mat4 Mat4::rotationZ(float degrees)
{
    // Clockwise: the counter-clockwise rotation by -degrees.
    float s = sinDegrees(degrees), c = cosDegrees(degrees);
    Mat4 t;
    // At 90 degrees (1, 0) becomes (0, -1), the opposite sense to rotationX and rotationY.
    t.m[0] = c;
    t.m[1] = -s;
    t.m[4] = s;
    t.m[5] = c;
    return t;
}

// Maps the box onto -1..1 on each axis. With left 0 and right 800, m[0] is 0.0025 and m[12] is -1,
// so x = 800 gives 2 - 1 = 1. The view looks along -z: z = -zNear gives -1 and z = -zFar gives 1.
// Each pair of bounds must differ, as their difference is a divisor.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Mat4 t;
    t.m[0] = 2.0f / (right - left);
    t.m[5] = 2.0f / (top - bottom);
    t.m[10] = -2.0f / (zFar - zNear);
    t.m[12] = -(right + left) / (right - left);
    t.m[13] = -(top + bottom) / (top - bottom);
    t.m[14] = -(zFar + zNear) / (zFar - zNear);
    return t;
}

Mat4 Mat4::fromAffine(const AffineTransform& a)
{
    Mat4 t;
    t.m[0] = a.a;
    t.m[1] = a.b;
    t.m[4] = a.c;
    t.m[5] = a.d;
    t.m[12] = a.tx;
    t.m[13] = a.ty;
    return t;
}

// `o` acts first: translation(10, 0, 0) times scale(2, 2, 1) takes x = 3 to 16, the reverse order
// to 26.
Mat4 Mat4::generalProduct(const Mat4& o) const
{
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            // Row `row` of this matrix times column `col` of `o`.
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

// Exact comparison without tolerance, so matrices reached by different roundings can differ, and
// one holding a NaN does not equal even itself.
bool Mat4::operator==(const Mat4& o) const
{
    for (int i = 0; i < 16; ++i) {
        if (m[i] != o.m[i]) return false;
    }
    return true;
}

// Takes w as 1 and ignores the bottom row, so there is no perspective divide.
Vec3 Mat4::transformPoint(const Vec3& p) const
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Treats the point as lying at z = 0, which is why column 2 plays no part.
Vec2 Mat4::transformPoint(const Vec2& p) const
{
    return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
}

// Drops all that concerns z and w; what fromAffine stored comes back exactly.
AffineTransform Mat4::toAffine() const
{
    return {m[0], m[1], m[4], m[5], m[12], m[13]};
}

Mat4 Mat4::getInverse() const
{
    // Cofactor expansion; fine for the few inversions a frame needs (touch conversion).
    const float* a = m;
    Mat4 r;
    // Filled with the transposed cofactors, which are the inverse times the determinant.
    float* inv = r.m;
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // First row of the cofactor result times the first column of the source, so it must run before
    // `r` is scaled. For scale(2, 4, 1), inv[0] is 4 and det is 8, giving 4 / 8 = 0.5.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A singular matrix such as scale(1, 1, 0) yields the identity, with no other sign to the
    // caller.
    if (det == 0.0f) return IDENTITY;
    float invDet = 1.0f / det;
    for (float& v : r.m) v *= invDet;
    return r;
}

}  // namespace engine
