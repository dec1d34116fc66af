#pragma once
// The framework's 2D affine transform. The common cases are kept as parts (a
// translation, one rotation or one scale, and a second translation) and the
// matrix is built only when asked for; an operation the parts cannot hold
// switches the transform to matrix mode, where every operation multiplies
// into the matrix at once. Each operation applies after the earlier ones.
#include "framework/common/graphics/Matrix3.h"

namespace QVCommon {

class QvTransform {
public:
    QvTransform() = default;
    QvTransform(const QvTransform &) = default;
    QvTransform &operator=(const QvTransform &) = default;

    virtual void UpdateMatrix();
    virtual void MatrixTranslate(float dx, float dy);
    virtual void MatrixRotate(float radians);
    virtual void MatrixScale(float sx, float sy);
    virtual ~QvTransform() = default;
    virtual void Reset();
    virtual void Translate(float dx, float dy);
    virtual void RotateRad(float radians);
    virtual void RotateDeg(float degrees);
    virtual void Scale(float sx, float sy);
    // Rebuilt first when the parts changed.
    virtual const Matrix3 &GetMatrix();

    bool IsMatrixMode() const { return m_matrixMode; }
    // A non-zero rotation or a scale other than 1 since the last reset.
    bool HasRotationOrScale() const { return m_hasRotationOrScale; }

protected:
    void SwitchToMatrixMode();

    Matrix3 m_matrix;
    bool m_dirty = true;
    bool m_matrixMode = false;
    bool m_rotated = false;
    bool m_scaled = false;
    float m_x = 0.0f; // first translation, before the rotation or scale
    float m_y = 0.0f;
    float m_postX = 0.0f; // second translation, after it
    float m_postY = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_angle = 0.0f; // radians
    bool m_hasRotationOrScale = false;
};

} // namespace QVCommon
