#pragma once
// An off-screen picture a control renders into and then draws: a render
// target of a fixed size, made on the first BeginRender. When the device
// cannot make it, BeginRender answers null from then on and the owner draws
// directly.
#include <memory>

namespace QVCommon {

class CImageBase;
class Graphics;
class QvTransform;

class ControlRenderTarget {
public:
    ControlRenderTarget(int width, int height);
    ~ControlRenderTarget();
    ControlRenderTarget(const ControlRenderTarget &) = delete;
    ControlRenderTarget &operator=(const ControlRenderTarget &) = delete;

    // A context whose drawing lands in the target, which starts transparent;
    // null when there is no target.
    Graphics *BeginRender();
    void EndRender();
    // The picture at (x, y), unscaled; nothing before the first render.
    void Draw(Graphics *g, int x, int y);
    // The picture centred on the transformed point (x, y).
    void DrawWithTransform(Graphics *g, QvTransform &transform, float x, float y);

private:
    int m_width;
    int m_height;
    bool m_failed = false;
    std::unique_ptr<CImageBase> m_image;
    std::unique_ptr<Graphics> m_graphics;
};

} // namespace QVCommon
