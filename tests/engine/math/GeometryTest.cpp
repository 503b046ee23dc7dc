/*
 * Checks the 2D and matrix math against values worked out by hand. Angles passed to rotations are
 * in degrees and turn clockwise with y pointing up, a convention the affine and matrix tests both
 * pin down. Results that must be exact are compared with EXPECT_EQ, while those that pass through
 * rounding get a tolerance. Degenerate input, such as a zero vector or a scale of 0, must give a
 * defined result and not NaN.
 */
#include <gtest/gtest.h>

#include "engine/math/AffineTransform.h"
#include "engine/math/Mat4.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

using namespace engine;

namespace {

TEST(MathUtil, QuarterTurnsAreExact)
{
    struct Case {
        float degrees, sin, cos;
    };
    // Converting 90 degrees to radians and taking the cosine would leave a tiny remainder instead
    // of 0, hence the exact comparison. 450 is one full turn plus 90, and -720 is two full turns
    // backwards.
    for (Case c : {Case{0, 0, 1}, Case{90, 1, 0}, Case{180, 0, -1}, Case{270, -1, 0}, Case{360, 0, 1}, Case{-90, -1, 0},
                   Case{450, 1, 0}, Case{-720, 0, 1}}) {
        EXPECT_EQ(sinDegrees(c.degrees), c.sin) << c.degrees;
        EXPECT_EQ(cosDegrees(c.degrees), c.cos) << c.degrees;
    }
    EXPECT_NEAR(sinDegrees(30), 0.5f, 1e-7f);
    EXPECT_NEAR(cosDegrees(60), 0.5f, 1e-7f);
}

TEST(Vec2, SignedAngleAndDistance)
{
    EXPECT_FLOAT_EQ(Vec2(3, 4).distance(Vec2::ZERO), 5.0f);
    EXPECT_FLOAT_EQ(Vec2::angleRadians({1, 0}, {0, 1}), kPi / 2);
    EXPECT_FLOAT_EQ(Vec2::angleRadians({1, 0}, {0, -1}), -kPi / 2);
    // Opposite vectors could give either sign; the positive one is expected.
    EXPECT_FLOAT_EQ(Vec2::angleRadians({1, 0}, {-1, 0}), kPi);
    EXPECT_EQ(Vec2::angleRadians({1, 0}, Vec2::ZERO), 0.0f);
    EXPECT_EQ(Vec2::ZERO.getNormalized(), Vec2::ZERO);
}

TEST(Rect, ContainsItsEdgesAndTheZeroRectHoldsOnlyTheOrigin)
{
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    // The far corner is origin plus size: 10 + 30 = 40 and 20 + 40 = 60. It belongs to the rect,
    // and so a rect that merely touches it intersects.
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 60}));
    EXPECT_FALSE(r.containsPoint({9.99f, 30}));
    EXPECT_TRUE(Rect::ZERO.containsPoint(Vec2::ZERO));
    EXPECT_FALSE(Rect::ZERO.containsPoint({0, 0.001f}));
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));
    EXPECT_EQ(r.unionWithRect(Rect(0, 0, 1, 1)), Rect(0, 0, 40, 60));
}

TEST(AffineTransform, RotationIsClockwiseAndInverseUndoesIt)
{
    AffineTransform t = AffineTransform::IDENTITY.rotated(90);
    EXPECT_EQ(t.applyToPoint({1, 0}), Vec2(0, -1));
    EXPECT_EQ(t.applyToPoint({0, 1}), Vec2(1, 0));

    AffineTransform m = AffineTransform::IDENTITY.translated(5, 7).rotated(30).scaled(2, -3);
    Vec2 p = m.getInverse().applyToPoint(m.applyToPoint({3, 4}));
    EXPECT_TRUE(p.fuzzyEquals({3, 4}, 1e-4f));
    // A scale of 0 flattens x and cannot be undone, so the identity is returned.
    EXPECT_EQ(AffineTransform::IDENTITY.scaled(0, 1).getInverse(), AffineTransform::IDENTITY);
}

TEST(AffineTransform, BoundingBoxOfARotatedRect)
{
    Rect box = AffineTransform::IDENTITY.rotated(90).applyToRect(Rect(0, 0, 20, 10));
    // Clockwise, the corner (20, 0) goes to (0, -20) and (0, 10) goes to (10, 0). The box
    // therefore starts at (0, -20) and its width and height swap to 10 and 20.
    EXPECT_EQ(box, Rect(0, -20, 10, 20));
    Rect diamond = AffineTransform::IDENTITY.rotated(45).applyToRect(Rect(-1, -1, 2, 2));
    // A square of side 2 turned by 45 degrees is as wide as its diagonal, 2 times the square root
    // of 2.
    EXPECT_NEAR(diamond.size.width, 2 * std::sqrt(2.0f), 1e-5f);
}

TEST(Mat4, ProductsInversesAndTheOrthographicFlip)
{
    Mat4 m = Mat4::translation(10, 20, 0) * Mat4::rotationZ(90) * Mat4::scale(2, 3, 1);
    // The rightmost factor acts first: (1, 0) is scaled to (2, 0), turned to (0, -2), then moved
    // to (10, 18).
    EXPECT_EQ(m.transformPoint(Vec2(1, 0)), Vec2(10, 18));
    Mat4 identity = m * m.getInverse();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(identity.m[i], Mat4::IDENTITY.m[i], 1e-5f) << i;

    // About y, a quarter turn is edge-on and a half turn mirrors x.
    EXPECT_EQ(Mat4::rotationY(90).toAffine().a, 0.0f);
    EXPECT_EQ(Mat4::rotationY(180).transformPoint(Vec2(5, 2)), Vec2(-5, 2));
    EXPECT_EQ(Mat4::rotationX(180).transformPoint(Vec2(5, 2)), Vec2(5, -2));

    AffineTransform a = AffineTransform::IDENTITY.translated(1, 2).rotated(33).scaled(4, 5);
    EXPECT_EQ(Mat4::fromAffine(a).toAffine(), a);

    Mat4 ortho = Mat4::orthographic(0, 960, 0, 640, -1, 1);
    EXPECT_EQ(ortho.transformPoint(Vec2(960, 640)), Vec2(1, 1));
    EXPECT_EQ(ortho.transformPoint(Vec2(0, 0)), Vec2(-1, -1));
}

TEST(Mat4, PlanarProductsTakeTheShortPathWithTheSameResult)
{
    // Every term of the full product, in its order; the short path must match it bit for bit.
    auto fullProduct = [](const Mat4& a, const Mat4& b) {
        Mat4 r;
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                // Matrices are stored by column, so the entry at row and col is m[col * 4 + row].
                // The order of k matters because float addition is rounded at each step.
                for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
                r.m[col * 4 + row] = sum;
            }
        }
        return r;
    };
    const Mat4 planar[] = {
        Mat4::IDENTITY,
        Mat4::translation(10.5f, -20.25f, 0) * Mat4::rotationZ(33) * Mat4::scale(-2, 3, 1),
        Mat4::fromAffine(AffineTransform::IDENTITY.translated(1, 2).rotated(-71).scaled(0.3f, 7)),
    };
    // Turning about y mixes x with z, so this matrix is not planar. It is multiplied from both
    // sides, to check products where just one factor is planar.
    const Mat4 turned = Mat4::rotationY(40) * Mat4::translation(3, 4, 5);
    for (const Mat4& a : planar) {
        EXPECT_TRUE(a.isPlanar());
        for (const Mat4& b : planar) EXPECT_EQ(a * b, fullProduct(a, b));
        EXPECT_EQ(a * turned, fullProduct(a, turned));
        EXPECT_EQ(turned * a, fullProduct(turned, a));
    }
    EXPECT_FALSE(turned.isPlanar());
    // A shift or a scale along z alone is enough to make a matrix not planar.
    EXPECT_FALSE(Mat4::translation(0, 0, 1).isPlanar());
    EXPECT_FALSE(Mat4::scale(1, 1, 2).isPlanar());
}

}  // namespace
