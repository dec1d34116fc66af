/*
 * Builds and combines 3x3 matrices. Each in-place operation makes a small matrix of its own and
 * multiplies it onto the left of the caller's matrix, so it acts on the result of the earlier
 * operations. The inverse is computed separately, in double precision. Angles are in radians, and
 * no state is kept between calls.
 */
#include "framework/common/graphics/Matrix3.h"

#include <cmath>

namespace QVCommon {

namespace {

void premultiply(Matrix3 &m, const Matrix3 &operation)
{
    // The order matters: translating by 5 and then scaling by 2 puts the origin at 10, the reverse
    // order at 5.
    m = Matrix3Multiply(operation, m);
}

// Sines and cosines are taken in double precision and stored as floats.
float sine(float radians)
{
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}

float cosine(float radians)
{
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}

} // namespace

Matrix3 Matrix3Multiply(const Matrix3 &a, const Matrix3 &b)
{
    // The product is built in a local, so premultiply can pass the matrix it is about to
    // overwrite.
    Matrix3 product;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k)
                sum += a.m[3 * row + k] * b.m[3 * k + column];
            product.m[3 * row + column] = sum;
        }
    return product;
}

void Matrix3::Translate(Matrix3 &m, float tx, float ty)
{
    premultiply(m, Matrix3{{1, 0, tx, 0, 1, ty, 0, 0, 1}});
}

void Matrix3::RotateZ(Matrix3 &m, float radians)
{
    const float c = cosine(radians);
    const float s = sine(radians);
    // With this sign a quarter turn takes the point (1, 0) to (0, -1).
    premultiply(m, Matrix3{{c, s, 0, -s, c, 0, 0, 0, 1}});
}

void Matrix3::Scale(Matrix3 &m, float sx, float sy)
{
    premultiply(m, Matrix3{{sx, 0, 0, 0, sy, 0, 0, 0, 1}});
}

void Matrix3::Scale3(Matrix3 &m, float sx, float sy, float sz)
{
    premultiply(m, Matrix3{{sx, 0, 0, 0, sy, sz, 0, 0, 1}});
}

void Matrix3::RotateX(Matrix3 &m, float radians)
{
    const float c = cosine(radians);
    const float s = sine(radians);
    premultiply(m, Matrix3{{1, 0, 0, 0, c, -s, 0, s, c}});
}

void Matrix3::RotateY(Matrix3 &m, float radians)
{
    const float c = cosine(radians);
    const float s = sine(radians);
    premultiply(m, Matrix3{{c, 0, s, 0, 1, 0, -s, 0, c}});
}

Matrix3 Matrix3::Inverse(const Matrix3 &matrix)
{
    const auto e = [&](int i) { return static_cast<double>(matrix.m[i]); };
    const double d = (e(4) * e(8) - e(7) * e(5)) * e(0) - (e(3) * e(8) - e(6) * e(5)) * e(1) +
                     (e(3) * e(7) - e(6) * e(4)) * e(2);
    // Dividing by a tiny determinant would blow up the entries. A scale of 0.05 in both directions
    // has determinant 0.0025 and so yields the identity.
    if (std::fabs(d) < 0.01)
        return Matrix3();
    // These are the cofactors, already transposed, so dividing by the determinant gives the
    // inverse directly. For a scale of 2 by 4 the determinant is 8, and the first entry is 4 / 8 =
    // 0.5.
    const double adjugate[9] = {
        e(4) * e(8) - e(5) * e(7), e(2) * e(7) - e(1) * e(8), e(1) * e(5) - e(2) * e(4),
        e(5) * e(6) - e(3) * e(8), e(0) * e(8) - e(2) * e(6), e(2) * e(3) - e(0) * e(5),
        e(3) * e(7) - e(4) * e(6), e(1) * e(6) - e(0) * e(7), e(0) * e(4) - e(1) * e(3),
    };
    Matrix3 inverse;
    for (int i = 0; i < 9; ++i)
        inverse.m[i] = static_cast<float>(adjugate[i] / d);
    return inverse;
}

} // namespace QVCommon
