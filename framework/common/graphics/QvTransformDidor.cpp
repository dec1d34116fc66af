/*
 * Mirrors the base transform's steps on a 4x4 matrix for the engine. UpdateMatrix rebuilds that
 * matrix from the stored fields, while the Matrix calls multiply one more operation onto it.
 * m_engineMatrix may be out of date until GetMatrix has run, so GetEngineMatrix and Compose call
 * that before they read it.
 */
#include "framework/common/graphics/QvTransformDidor.h"

namespace QVCommon {

namespace {

KMatrix4 engineTranslation(float dx, float dy)
{
    KMatrix4 translation;
    translation.identity();
    translation.m[12] = -dx;
    translation.m[13] = dy;
    return translation;
}

KMatrix4 engineRotation(float radians)
{
    KMatrix4 rotation;
    rotation.rotationZ(radians);
    return rotation;
}

KMatrix4 engineScaling(float sx, float sy)
{
    KMatrix4 scaling;
    scaling.scaling(sx, sy, 1.0f);
    return scaling;
}

} // namespace

QvTransformDidor::QvTransformDidor()
{
    m_engineMatrix.identity();
}

void QvTransformDidor::PremultiplyEngine(const KMatrix4 &operation)
{
    KMatrix4 product;
    // The result goes to a separate matrix because m_engineMatrix is still being read as the
    // operand.
    operation.multiply(product, m_engineMatrix);
    m_engineMatrix = product;
}

void QvTransformDidor::UpdateMatrix()
{
    QvTransform::UpdateMatrix();
    m_engineMatrix = engineTranslation(m_x, m_y);
    if (m_scaled)
        PremultiplyEngine(engineScaling(m_scaleX, m_scaleY));
    else if (m_rotated)
        PremultiplyEngine(engineRotation(m_angle));
    // The post offset comes after the scaling and is not scaled itself: m_x 10, m_scaleX 2 and
    // m_postX 5 give -(10 * 2) - 5 = -25 in element 12.
    if (m_postX != 0.0f || m_postY != 0.0f)
        PremultiplyEngine(engineTranslation(m_postX, m_postY));
}

void QvTransformDidor::MatrixTranslate(float dx, float dy)
{
    QvTransform::MatrixTranslate(dx, dy);
    PremultiplyEngine(engineTranslation(dx, dy));
}

void QvTransformDidor::MatrixRotate(float radians)
{
    QvTransform::MatrixRotate(radians);
    PremultiplyEngine(engineRotation(radians));
}

void QvTransformDidor::MatrixScale(float sx, float sy)
{
    QvTransform::MatrixScale(sx, sy);
    PremultiplyEngine(engineScaling(sx, sy));
}

const KMatrix4 &QvTransformDidor::GetEngineMatrix()
{
    GetMatrix();
    return m_engineMatrix;
}

QvTransformDidor QvTransformDidor::Compose(QvTransformDidor &first, QvTransformDidor &second)
{
    QvTransformDidor composed;
    composed.m_matrix = Matrix3Multiply(second.GetMatrix(), first.GetMatrix());
    second.m_engineMatrix.multiply(composed.m_engineMatrix, first.m_engineMatrix);
    // Must not be dirty: UpdateMatrix would rebuild the engine matrix from the default fields and
    // lose the product.
    composed.m_dirty = false;
    composed.m_matrixMode = true;
    return composed;
}

} // namespace QVCommon
