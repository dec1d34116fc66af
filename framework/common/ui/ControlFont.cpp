/*
 * Measures and draws text in a font known by its id. The real font is looked up through the
 * application's resource manager on each call, so a ControlFont can exist before the resources do
 * and outlast them; without a font, measures are 0 and drawing does nothing. DrawText builds a
 * one-line box and hands it to DrawTextInRect, which measures, lets AlignVertically move the box,
 * then draws.
 */
#include "framework/common/ui/ControlFont.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/CFontBase.h"
#include "framework/common/resources/ResourceManager.h"

#include <map>
#include <memory>

namespace QVCommon {

// The same id gives the same object, made on first request. The static map owns it, so callers
// must not delete it.
ControlFont *GetControlFont(const std::wstring &fontId)
{
    static std::map<std::wstring, std::unique_ptr<ControlFont>> fonts;
    std::unique_ptr<ControlFont> &font = fonts[fontId];
    if (!font)
        font = std::make_unique<ControlFont>(fontId);
    return font.get();
}

CFontBase *ControlFont::GetFont() const
{
    QvAppBaseDidor *application = GetAppBase();
    ResourceManager *resources = application ? application->GetResourceManager() : nullptr;
    // Resources are null whenever the application is, so this order keeps IsQuitting from being
    // called on a null application.
    if (!resources || application->IsQuitting())
        return nullptr;
    return resources->GetFont(m_id).Get();
}

int ControlFont::GetStringWidth(const std::wstring &text) const
{
    CFontBase *font = GetFont();
    return font ? font->StringWidth(text) : 0;
}

int ControlFont::GetCharWidth(wchar_t character) const
{
    CFontBase *font = GetFont();
    return font ? font->CharWidth(character) : 0;
}

int ControlFont::GetLineHeight() const
{
    CFontBase *font = GetFont();
    return font ? font->GetHeight() : 0;
}

int ControlFont::GetAscent() const
{
    CFontBase *font = GetFont();
    return font ? font->GetBaseline() : 0;
}

int ControlFont::GetDescent() const
{
    CFontBase *font = GetFont();
    return font ? font->GetDescent() : 0;
}

void ControlFont::DrawText(Graphics *g, const std::wstring &text, int x, int y, int width, int justification,
                           int alignment, float scale, bool draw) const
{
    CFontBase *font = GetFont();
    if (!g || !font)
        return;
    g->SetFont(font);
    const int textWidth = font->StringWidth(text);
    if (width == -1) {
        // A width of -1 means the text's own width plus room for one "_": 100 + 8 at scale 0.5
        // gives 54.
        width = static_cast<int>(static_cast<float>(textWidth + font->StringWidth(L"_")) * scale);
    } else if (textWidth > 0) {
        // Text too wide for the box is shrunk, never enlarged: 100 wide in 80 caps the scale at
        // 0.8, while a scale of 0.5 stays. The test for textWidth above 0 avoids dividing by zero
        // on empty text.
        const float fitting = static_cast<float>(width) / static_cast<float>(textWidth);
        if (scale > fitting)
            scale = fitting;
    }
    // The scaled height is rounded and one is added: 21 at scale 0.5 gives 12.
    const Rect rect(x, y, width, static_cast<int>(static_cast<float>(font->GetHeight()) * scale + 0.5f) + 1);
    DrawTextInRect(g, rect, text, -1, justification, alignment, scale, true, draw);
}

int ControlFont::DrawTextInRect(Graphics *g, const Rect &rect, const std::wstring &text, int lineSpacing,
                                int justification, int alignment, float scale, bool singleLine, bool draw) const
{
    CFontBase *font = GetFont();
    if (!g || !font)
        return 0;
    g->SetFont(font);
    // This first pass only measures, because the placing below needs the wrapped height.
    const int height = g->WriteWordWrappedColored(rect, text, lineSpacing, justification, false, scale, singleLine);
    if (!draw)
        return height;
    Rect placed = rect;
    AlignVertically(placed, height, singleLine, alignment, scale);
    return g->WriteWordWrappedColored(placed, text, lineSpacing, justification, true, scale, singleLine);
}

void ControlFont::AlignVertically(Rect &rect, int textHeight, bool singleLine, int alignment, float scale) const
{
    // The descent is left out, so text is placed by its baseline.
    const int descent = static_cast<int>(static_cast<float>(GetDescent()) * scale);
    const int ink = textHeight - descent;
    if (singleLine) {
        // For a single line, y is the line to align to, not a box top: an ink of 20 moves up 10 to
        // centre on y, or 20 to stand on it.
        if (alignment == 0)
            rect.y -= ink / 2;
        else if (alignment == 1)
            rect.y -= ink;
    } else if (alignment == 0) {
        // In a box 60 high, an ink of 20 moves down 20 to the middle or 40 to the bottom; other
        // alignments leave it at the top. Ink taller than the box moves up instead.
        rect.y += (rect.height - ink) / 2;
    } else if (alignment == 1) {
        rect.y += rect.height - ink;
    }
}

} // namespace QVCommon
