/*
 * Fills and multiplies matrices whose element (row, column) sits at index row * 4 + column. Each
 * builder starts with setDiagonal, which overwrites all 16 elements, and then sets its few others,
 * so out needs no prior contents.
 */
#include "engine/core/matrix_helpers.h"

#include <algorithm>
#include <cmath>

void matrixMultiply(float *out, const float *a, const float *b)
{
    // Collected apart because out may be a or b, whose elements are read until the last sum.
    float product[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[row * 4 + k] * b[k * 4 + column];
            product[row * 4 + column] = sum;
        }
    std::copy(product, product + 16, out);
}

namespace {

void setDiagonal(float *out, float a, float b, float c, float d)
{
    std::fill(out, out + 16, 0.0f);
    out[0] = a;
    out[5] = b;
    out[10] = c;
    out[15] = d;
}

} // namespace

void matrixScaling(float *out, float sx, float sy, float sz)
{
    setDiagonal(out, sx, sy, sz, 1.0f);
}

void matrixTranslation(float *out, float x, float y, float z)
{
    setDiagonal(out, 1.0f, 1.0f, 1.0f, 1.0f);
    out[12] = x;
    out[13] = y;
    out[14] = z;
}

void matrixRotationZ(float *out, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    setDiagonal(out, c, c, 1.0f, 1.0f);
    out[1] = s;
    out[4] = -s;
}

void matrixOrthoLH(float *out, float width, float height, float zNear, float zFar)
{
    setDiagonal(out, 2.0f / width, 2.0f / height, 1.0f / (zFar - zNear), 1.0f);
    // With zNear 1 and zFar 5 the depth scale is 0.25 and this offset -0.25, so depth 1 gives 0
    // and depth 5 gives 1; the two must differ.
    out[14] = -zNear / (zFar - zNear);
}
