/*
 * Gathers translations, a rotation or a scale as separate parts and turns them into a matrix when
 * one is asked for. A dirty flag marks the matrix as behind the parts. Once an operation does not
 * fit the parts, they are folded into the matrix and later operations multiply into it directly,
 * until Reset returns to parts.
 */
#include "framework/common/graphics/QvTransform.h"

namespace QVCommon {

void QvTransform::UpdateMatrix()
{
    m_matrix = Matrix3();
    Matrix3::Translate(m_matrix, m_x, m_y);
    if (m_scaled) {
        // Scaled parts never have a first translation.
        m_matrix.m[0] = m_scaleX;
        m_matrix.m[4] = m_scaleY;
    } else if (m_rotated) {
        Matrix3::RotateZ(m_matrix, m_angle);
    }
    if (m_postX != 0.0f || m_postY != 0.0f)
        Matrix3::Translate(m_matrix, m_postX, m_postY);
}

void QvTransform::MatrixTranslate(float dx, float dy)
{
    Matrix3::Translate(m_matrix, dx, dy);
}

void QvTransform::MatrixRotate(float radians)
{
    Matrix3::RotateZ(m_matrix, radians);
}

void QvTransform::MatrixScale(float sx, float sy)
{
    Matrix3::Scale(m_matrix, sx, sy);
}

void QvTransform::Reset()
{
    m_matrix = Matrix3();
    m_dirty = true;
    m_matrixMode = false;
    m_rotated = false;
    m_scaled = false;
    m_x = m_y = 0.0f;
    m_postX = m_postY = 0.0f;
    m_scaleX = m_scaleY = 1.0f;
    m_angle = 0.0f;
    m_hasRotationOrScale = false;
}

void QvTransform::SwitchToMatrixMode()
{
    m_matrixMode = true;
    if (m_dirty) {
        // The parts are folded in once, before the first direct multiplication. From then on they
        // are no longer updated, so setting the dirty flag in matrix mode would rebuild from old
        // parts and lose the later operations.
        m_dirty = false;
        UpdateMatrix();
    }
}

void QvTransform::Translate(float dx, float dy)
{
    if (m_matrixMode) {
        MatrixTranslate(dx, dy);
        return;
    }
    m_dirty = true;
    // A translation after a rotation or scale must not be turned or scaled by it. Moving by 5,
    // rotating and moving by 3 leaves 5 in m_x and 3 in m_postX.
    if (m_rotated || m_scaled) {
        m_postX += dx;
        m_postY += dy;
    } else {
        m_x += dx;
        m_y += dy;
    }
}

void QvTransform::RotateRad(float radians)
{
    if (radians != 0.0f)
        m_hasRotationOrScale = true;
    // The parts apply the second translation last, so a rotation that comes
    // after one must go into the matrix.
    if (m_matrixMode || m_scaled || m_postX != 0.0f || m_postY != 0.0f) {
        SwitchToMatrixMode();
        MatrixRotate(radians);
        return;
    }
    // Rotations in a row simply add up: 30 and then 15 degrees are kept as one angle of 45.
    m_angle += radians;
    m_rotated = true;
    m_dirty = true;
}

void QvTransform::RotateDeg(float degrees)
{
    RotateRad(degrees * 3.1415927f / 180.0f);
}

void QvTransform::Scale(float sx, float sy)
{
    // The flag records that such an operation took place, so scaling by 2 and then by 0.5 leaves
    // it set.
    if (sx != 1.0f || sy != 1.0f)
        m_hasRotationOrScale = true;
    // A plain mirror (scaleX 1, sx -1) stays in the parts.
    const bool fitsParts = !m_rotated && m_x == 0.0f && m_y == 0.0f && m_postX == 0.0f && m_postY == 0.0f &&
                           sy >= 0.0f && (sx >= 0.0f || m_scaleX * sx == -1.0f);
    // Scale(-1, 1) on a fresh transform stays in the parts, but after Scale(2, 1) the product is
    // -2 and the matrix takes over.
    if (m_matrixMode || !fitsParts) {
        SwitchToMatrixMode();
        MatrixScale(sx, sy);
        return;
    }
    m_scaleX *= sx;
    m_scaleY *= sy;
    m_scaled = true;
    m_dirty = true;
}

const Matrix3 &QvTransform::GetMatrix()
{
    if (m_dirty) {
        m_dirty = false;
        UpdateMatrix();
    }
    return m_matrix;
}

} // namespace QVCommon
