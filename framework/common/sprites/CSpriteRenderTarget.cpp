/*
 * Keeps an off-screen image together with the drawing context made for it, and builds both anew
 * after an unload or a device loss. The owner calls BeginRender, which loads, clears and hands out
 * the context, then EndRender, and only then draws the result elsewhere. A draw that goes through
 * resets the idle time, which keeps a target in use from being unloaded by the idle accounting.
 * Unloading and a failed creation share ReleaseTarget as their way down.
 */
#include "framework/common/sprites/CSpriteRenderTarget.h"

#include "engine/core/log.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/CImageBase.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/common/sprites/SpriteImageQualityTable.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"

#include <algorithm>
#include <cmath>

namespace QVCommon {

namespace {

// Creations tried again after a failure before the sprite gives up.
constexpr int kCreationRetries = 3;

} // namespace

CSpriteRenderTarget::CSpriteRenderTarget(const std::wstring &name, int width, int height, bool withAlpha)
    : m_width(width), m_height(height), m_name(name), m_withAlpha(withAlpha)
{
}

CSpriteRenderTarget::~CSpriteRenderTarget()
{
    CSpriteRenderTarget::Unload();
}

void CSpriteRenderTarget::Unload()
{
    ReleaseTarget();
    // Cleared here and not in ReleaseTarget, because Load also calls that one after a failed
    // creation. An unload from outside is thus what lets a sprite that gave up try again.
    m_gaveUp = false;
}

void CSpriteRenderTarget::ReleaseTarget()
{
    // Must come first: it compares the current target with m_image, which is deleted below. With
    // both pointers nulled, a second call finds nothing to do.
    EndDrawingInto();
    delete m_graphics;
    m_graphics = nullptr;
    delete m_image;
    m_image = nullptr;
}

bool CSpriteRenderTarget::IsLoaded()
{
    return m_image && !m_image->IsRenderTargetLost() && m_graphics;
}

int CSpriteRenderTarget::IdleLimit()
{
    return SpriteImageQualityTable::Get(SpriteImageQualityTable::RenderTargetIdleLimit);
}

// A driver limit of 4096 stays 4096, one of 16384 is cut to 8192, and an unknown one (0) gives
// 8192 as well. m_sizeRefused silences only the log; the size itself is checked again on each
// load.
bool CSpriteRenderTarget::SizeFits()
{
    // The driver's limit is known once a window is open.
    const int widest = g_maxTextureWidth > 0 ? std::min(g_maxTextureWidth, kLargestSide) : kLargestSide;
    const int highest = g_maxTextureHeight > 0 ? std::min(g_maxTextureHeight, kLargestSide) : kLargestSide;
    if (m_width >= 1 && m_width <= widest && m_height >= 1 && m_height <= highest)
        return true;
    if (!m_sizeRefused)
        logMessage("[RenderTarget] Render target %ls of %dx%d refused: its sides may be 1 to %d by 1 to %d pixels.",
                   m_name.c_str(), m_width, m_height, widest, highest);
    m_sizeRefused = true;
    return false;
}

bool CSpriteRenderTarget::CreateTarget()
{
    delete m_image;
    m_image = ImageManager::CreateEmptyImage();
    m_image->Create(m_width, m_height);
    return m_image->MakeRenderTarget(m_width, m_height, true, m_withAlpha, false);
}

void CSpriteRenderTarget::Load()
{
    if (m_gaveUp || !SizeFits())
        return;
    for (;;) {
        if (IsApplicationQuitting() || IsLoaded())
            return;
        if (CreateTarget()) {
            m_failures = 0;
            break;
        }
        // The count before this failure decides: 0, 1 and 2 retry, 3 stops, so a fresh sprite gets
        // up to four creations. Only a success sets the count back to zero; a sprite unloaded
        // after giving up therefore gets a single attempt per load until one works.
        const int failures = m_failures++;
        const bool retry = failures < kCreationRetries;
        logMessage("[RenderTarget] Unable to create render target %ls (total failures %d). %s", m_name.c_str(), failures,
                   retry ? "Try to collect garbage and recreate." : "Stop trying to create.");
        // An image that is no target would draw onto the screen: none is kept.
        ReleaseTarget();
        if (!retry) {
            m_gaveUp = true;
            return;
        }
        // The purge walks over this sprite too and may unload it; ReleaseTarget has already run,
        // so nothing is left to free.
        if (g_spriteManager)
            g_spriteManager->PurgeIdleSprites();
    }
    m_image->MarkForClear();
    // After a device loss the context of the old image is still here, since CreateTarget replaces
    // the image alone.
    delete m_graphics;
    m_graphics = CreateGraphics(m_image);
}

// The context stays the sprite's own and is deleted along with the image, so the caller must not
// keep it beyond an unload.
Graphics *CSpriteRenderTarget::BeginRender()
{
    if (!EnsureLoaded())
        return nullptr;
    m_rendering = true;
    // A target that was already loaded still holds its last rendering, so the clear is asked for
    // here as well as in Load.
    m_image->MarkForClear();
    // The drawing contexts share which target the device draws into: the
    // context begins the rendering into the image, so that the others know.
    m_graphics->PrepareTarget();
    ResetIdleTime();
    m_graphics->SetColor(Color(255, 255, 255, 0));
    m_graphics->FillRect(0, 0, m_width, m_height);
    return m_graphics;
}

void CSpriteRenderTarget::EndRender()
{
    if (!m_rendering)
        return;
    if (IsLoaded()) {
        EndDrawingInto();
        m_image->SetHighQuality(highQualityAfterRender);
        m_image->SetWrapMode(0);
        ResetIdleTime();
        return;
    }
    // Lost meanwhile: the content is gone.
    EndDrawingInto();
    Unload();
}

void CSpriteRenderTarget::EndDrawingInto()
{
    // Another image may be the current target by now; drawing into that one must not be cut off.
    if (m_image && Graphics::GetCurrentRenderTarget() == m_image)
        Graphics::EndCurrentTarget();
}

void CSpriteRenderTarget::Draw(Graphics *g, int x, int y)
{
    if (!g || !IsLoaded())
        return;
    // Only the anchor point goes through the transform. No size is passed on, so a scaling
    // transform moves the image without stretching it.
    if (useTransform) {
        float tx = 0.0f, ty = 0.0f;
        transform.GetMatrix().Apply(static_cast<float>(x), static_cast<float>(y), tx, ty);
        x = TruncateToInt(tx);
        y = TruncateToInt(ty);
    }
    g->DrawImageXY(m_image, x, y);
    ResetIdleTime();
}

void CSpriteRenderTarget::DrawStretched(Graphics *g, int x, int y, int width, int height)
{
    if (!g || !IsLoaded())
        return;
    if (useTransform) {
        const Matrix3 &m = transform.GetMatrix();
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
        m.Apply(static_cast<float>(x), static_cast<float>(y), x0, y0);
        // The opposite corner needs the untransformed x and y, so both corners are mapped before
        // any is overwritten. Scaled by two, x 10 and width 50 give corners at 20 and 120, hence a
        // width of 100; the absolute value keeps sizes from going negative.
        m.Apply(static_cast<float>(x + width), static_cast<float>(y + height), x1, y1);
        x = TruncateToInt(x0);
        y = TruncateToInt(y0);
        width = TruncateToInt(std::fabs(x1 - x0));
        height = TruncateToInt(std::fabs(y1 - y0));
    }
    g->DrawImageStretched(m_image, x, y, width, height);
    ResetIdleTime();
}

void CSpriteRenderTarget::DrawWithTransform(Graphics *g, QvTransform *given, float x, float y)
{
    if (!g || !given || !IsLoaded())
        return;
    if (useTransform)
        g->DrawImageMatrixWhole(m_image, Matrix3Multiply(transform.GetMatrix(), given->GetMatrix()), x, y);
    else
        g->DrawImageTransformedWhole(m_image, given, x, y);
    ResetIdleTime();
}

void CSpriteRenderTarget::DrawRotated(Graphics *g, const TexturedVertex *mesh, int columns, int rows)
{
    if (!g || !mesh || !IsLoaded())
        return;
    // Push and Pop enclose this one draw, so a shader pushed by surrounding code is active again
    // afterwards.
    if (pixelShader)
        PixelShaderStack::Push(pixelShader);
    g->DrawMesh(m_image, mesh, columns, rows, false);
    if (pixelShader)
        PixelShaderStack::Pop();
    ResetIdleTime();
}

void CSpriteRenderTarget::DrawMesh(Graphics *g, const TexturedVertex *vertices, int columns, int rows)
{
    // A target loaded at this point has not been rendered into yet, so the owner's content is
    // missing until the next BeginRender. The pixelShader member is not applied here.
    if (!g || !EnsureLoaded())
        return;
    g->DrawMesh(m_image, vertices, columns, rows, false);
    ResetIdleTime();
}

} // namespace QVCommon
