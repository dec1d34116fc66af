#pragma once
// The transform that keeps the engine's 4x4 world matrix in step with the 3x3
// one; only this kind sits on the drawing context's transform stack and
// reaches the window. The engine matrix takes translations as (-x, y) in
// elements 12 and 13.
#include "engine/core/KMatrix4.h"
#include "framework/common/graphics/QvTransform.h"

namespace QVCommon {

class QvTransformDidor : public QvTransform {
public:
    QvTransformDidor();

    void UpdateMatrix() override;
    void MatrixTranslate(float dx, float dy) override;
    void MatrixRotate(float radians) override;
    void MatrixScale(float sx, float sy) override;

    // Brought up to date first, like GetMatrix.
    const KMatrix4 &GetEngineMatrix();

    // The transform stack's entry for second applied after first: both are
    // brought up to date; the result is in matrix mode.
    static QvTransformDidor Compose(QvTransformDidor &first, QvTransformDidor &second);

private:
    void PremultiplyEngine(const KMatrix4 &operation);

    KMatrix4 m_engineMatrix;
};

} // namespace QVCommon
