#pragma once
// The 4x4 helpers of the Direct3D renderers, over plain 16-float matrices laid
// out as KMatrix4 is: row-major, for row vectors (p' = p x M).

// out := a x b; out may be a, b or both.
void matrixMultiply(float *out, const float *a, const float *b);
void matrixScaling(float *out, float sx, float sy, float sz);
// The identity with the last row (x, y, z, 1).
void matrixTranslation(float *out, float x, float y, float z);
// Rows (cos, sin, 0, 0), (-sin, cos, 0, 0), (0, 0, 1, 0), (0, 0, 0, 1).
void matrixRotationZ(float *out, float radians);
// Left-handed orthographic projection of a width x height view centred on the
// origin, depth near..far onto 0..1.
void matrixOrthoLH(float *out, float width, float height, float zNear, float zFar);
