#pragma once
// 4x4 float matrix, row-major: element (row r, column c) is m[4r + c]. Vectors
// are rows multiplied from the left (v' = v x M), so A x B applies A first.

class KMatrix4 {
public:
    float m[16] = {};

    void identity();
    // out := this x other. out is reset first, so it must not be an operand.
    void multiply(KMatrix4 &out, const KMatrix4 &other) const;
    void rotationZ(float radians);
    void scaling(float sx, float sy, float sz);
};
