/*
 * Keeps one off-screen image and a drawing context on it, both made by the first BeginRender and
 * reused by later ones. The owner draws between BeginRender and EndRender, then puts the picture
 * on screen with one of the draw methods.
 */
#include "framework/common/ui/ControlRenderTarget.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/CImageBase.h"
#include "framework/common/media/ImageManager.h"

namespace QVCommon {

ControlRenderTarget::ControlRenderTarget(int width, int height) : m_width(width), m_height(height) {}

ControlRenderTarget::~ControlRenderTarget()
{
    // The context draws into the image, so it goes first; the image must also stop being the
    // current target before its memory is released.
    m_graphics.reset();
    if (m_image && Graphics::GetCurrentRenderTarget() == m_image.get())
        Graphics::EndCurrentTarget();
}

Graphics *ControlRenderTarget::BeginRender()
{
    if (!m_image && !m_failed) {
        std::unique_ptr<CImageBase> image(ImageManager::CreateEmptyImage());
        if (image && image->MakeRenderTarget(m_width, m_height, true, true, false)) {
            // The image is kept only once it has become a render target; otherwise the local
            // pointer frees it and m_failed prevents another try.
            m_image = std::move(image);
            m_graphics.reset(CreateGraphics(m_image.get()));
        } else {
            m_failed = true;
        }
    }
    if (!m_image)
        return nullptr;
    m_image->MarkForClear();
    return m_graphics.get();
}

void ControlRenderTarget::EndRender()
{
    if (!m_image)
        return;
    if (Graphics::GetCurrentRenderTarget() == m_image.get())
        Graphics::EndCurrentTarget();
    m_image->SetHighQuality(false);
}

void ControlRenderTarget::Draw(Graphics *g, int x, int y)
{
    g->DrawImageXY(m_image.get(), x, y);
}

void ControlRenderTarget::DrawWithTransform(Graphics *g, QvTransform &transform, float x, float y)
{
    g->DrawImageTransformedWhole(m_image.get(), &transform, x, y);
}

} // namespace QVCommon
