#pragma once
// A 3x3 float matrix, row-major (m[0] m[1] m[2] / m[3] m[4] m[5] / m[6] m[7]
// m[8]), applied to column vectors: x' = m[0] x + m[1] y + m[2],
// y' = m[3] x + m[4] y + m[5]. A translation sits in m[2] and m[5].
namespace QVCommon {

struct Matrix3 {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    static Matrix3 Identity() { return Matrix3(); }

    // Each replaces m by (operation matrix) x m, so the operation applies
    // after what m already does.
    static void Translate(Matrix3 &m, float tx, float ty);
    static void RotateZ(Matrix3 &m, float radians);
    static void Scale(Matrix3 &m, float sx, float sy);
    // [sx 0 0; 0 sy sz; 0 0 1]: the third value lands in row 2, column 3.
    static void Scale3(Matrix3 &m, float sx, float sy, float sz);
    static void RotateX(Matrix3 &m, float radians);
    static void RotateY(Matrix3 &m, float radians);
    // The inverse; the identity when the determinant is below 0.01 in size.
    static Matrix3 Inverse(const Matrix3 &m);

    void Apply(float x, float y, float &outX, float &outY) const
    {
        outX = m[0] * x + m[1] * y + m[2];
        outY = m[3] * x + m[4] * y + m[5];
    }
};

// The product a x b (b applies first).
Matrix3 Matrix3Multiply(const Matrix3 &a, const Matrix3 &b);

} // namespace QVCommon
