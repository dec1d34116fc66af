/*
 * Plays an animation whose frames are separate image resources, holding one current frame in
 * m_frameImage and its id in m_frameId. DrawAnimTransformed turns the caller's time into a frame
 * id, drops the pointer when the id changes and lets Load fetch the new frame. The base picture
 * m_image stays null, so the size, pixel source and rectangle methods are overridden to use the
 * frame.
 */
#include "framework/common/sprites/CSpriteImageAnimation.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/CImageBase.h"
#include "framework/common/sprites/sprite_services.h"

namespace QVCommon {

// "RUNE_%d" with 3 gives "RUNE_3". A pattern without "%d" comes back unchanged, and a second "%d"
// stays in the text.
std::wstring FormatFramePattern(const std::wstring &pattern, int number)
{
    const size_t at = pattern.find(L"%d");
    if (at == std::wstring::npos)
        return pattern;
    return pattern.substr(0, at) + std::to_wstring(number) + pattern.substr(at + 2);
}

CSpriteImageAnimation::CSpriteImageAnimation(const std::wstring &pattern) : CSpriteImage(true, pattern, true, true)
{
    // Has to follow the base constructor, which reads the timing that FrameIdAt uses.
    m_frameId = FrameIdAt(0);
}

CSpriteImageAnimation::~CSpriteImageAnimation()
{
    CSpriteImageAnimation::Unload();
}

std::wstring CSpriteImageAnimation::FrameIdAt(int timeMs) const
{
    // Cels count from 0 and frame ids from 1, so cel 0 is frame 1.
    return FormatFramePattern(m_name, m_resourceInfo.animation.GetCel(timeMs) + 1);
}

// Goes through all frame numbers because frames shown earlier were not released when the pointer
// moved on. m_frameId is kept, so the next Load brings back the same frame.
void CSpriteImageAnimation::Unload()
{
    if (ResourceManager *resources = GetSpriteResources())
        for (int n = 1; n <= m_resourceInfo.animation.frameCount; ++n)
            resources->ReleaseImage(FormatFramePattern(m_name, n));
    m_frameImage = nullptr;
}

void CSpriteImageAnimation::Load()
{
    if (m_frameImage || IsApplicationQuitting() || !LevelAllowed())
        return;
    if (m_frameId.empty())
        m_frameId = FrameIdAt(0);
    if (ResourceManager *resources = GetSpriteResources())
        m_frameImage = resources->GetImage(m_frameId).Get();
    ReadImageMetrics();
}

int CSpriteImageAnimation::GetMemorySize()
{
    return m_frameImage ? m_frameImage->GetWidth() * m_frameImage->GetHeight() * 4 : 0;
}

void CSpriteImageAnimation::ReadImageMetrics()
{
    if (!m_frameImage)
        return;
    const int frames = m_resourceInfo.animation.frameCount;
    const int frameWidth = m_frameImage->GetWidth(), frameHeight = m_frameImage->GetHeight();
    // Eight frames of 64 by 32 are reported as a strip 512 wide and 32 high with 8 columns, from
    // which GetCellSize gets back 64 by 32.
    m_width = frames * frameWidth;
    m_height = frameHeight;
    m_columns = frames;
    m_rows = 1;
    m_frameRect = Rect(0, 0, frameWidth, frameHeight);
    m_frameImage->SetNoFiltering(!m_smooth);
}

void CSpriteImageAnimation::DrawAnimTransformed(Graphics *g, QvTransform *transform, int timeMs, float x, float y)
{
    const std::wstring frameId = FrameIdAt(timeMs);
    // IsLoaded looks at the pointer alone, so it must be cleared, and the new id set, before
    // EnsureLoaded; otherwise the old frame would be drawn again.
    if (frameId != m_frameId) {
        // The frame shown so far stays in use until the sprite unloads.
        m_frameImage = nullptr;
        m_frameId = frameId;
    }
    // Also after an idle unload while the frame stays the same.
    if (!EnsureLoaded() || !g)
        return;
    g->DrawImageTransformedWhole(m_frameImage, transform, x, y);
    ResetIdleTime();
}

// Takes a reference so that the value written by ReadImageMetrics during the load is seen here; a
// size still unknown becomes 0.
int CSpriteImageAnimation::LoadedMetric(const int &cached)
{
    if (cached < 0)
        EnsureLoaded();
    return cached >= 0 ? cached : 0;
}

int CSpriteImageAnimation::GetWidth()
{
    return LoadedMetric(m_width);
}

int CSpriteImageAnimation::GetHeight()
{
    return LoadedMetric(m_height);
}

int CSpriteImageAnimation::GetColumns()
{
    return LoadedMetric(m_columns);
}

int CSpriteImageAnimation::GetRows()
{
    return LoadedMetric(m_rows);
}

// The rectangle starts as a default one and is kept across unloads, so after a failed load it is
// the last one known.
Rect CSpriteImageAnimation::LoadedFrameRect()
{
    EnsureLoaded();
    return m_frameRect;
}

Rect CSpriteImageAnimation::GetAnimCelRect(int)
{
    return LoadedFrameRect();
}

Rect CSpriteImageAnimation::GetCelRect(int)
{
    return LoadedFrameRect();
}

Rect CSpriteImageAnimation::GetCellRectAt(int, int)
{
    return LoadedFrameRect();
}

} // namespace QVCommon
