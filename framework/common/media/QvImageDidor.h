#pragma once
// An image over an engine texture. This is the render-buffer form the
// application's start-up needs: the texture class of the renderer is not
// built yet, so there is no texture object and no render target can be made.
#include "framework/common/media/CImageBase.h"

namespace QVCommon {

class QvImageDidor : public CImageBase {
public:
    QvImageDidor() = default;
    ~QvImageDidor() override = default;

    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    bool MakeRenderTarget(int width, int height, bool quality, bool alpha, bool depth) override;
    void MarkForClear() override {}

private:
    int m_width = 0;
    int m_height = 0;
};

} // namespace QVCommon
