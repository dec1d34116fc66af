/*
 * Fills 4x4 matrices with the identity, a product, a Z rotation or a scaling, overwriting all 16
 * elements each time.
 */
#include "engine/core/KMatrix4.h"

#include <cmath>

void KMatrix4::identity()
{
    // The diagonal sits at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void KMatrix4::multiply(KMatrix4 &out, const KMatrix4 &other) const
{
    out.identity();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[4 * r + k] * other.m[4 * k + c];
            out.m[4 * r + c] = sum;
        }
}

void KMatrix4::rotationZ(float radians)
{
    // Sets the elements that the four assignments below leave alone.
    identity();
    float c = std::cos(radians), s = std::sin(radians);
    m[0] = c;
    m[1] = s;
    m[4] = -s;
    m[5] = c;
}

void KMatrix4::scaling(float sx, float sy, float sz)
{
    for (float &v : m)
        v = 0.0f;
    m[0] = sx;
    m[5] = sy;
    m[10] = sz;
    m[15] = 1.0f;
}
