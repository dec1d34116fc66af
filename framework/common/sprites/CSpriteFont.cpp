/*
 * Measures and draws text with a font that is fetched on first use and handed back to the resource
 * manager on unload. Measuring and drawing go through UsedFont, which loads the font and resets
 * the idle time. DrawText turns a point and a width into a rectangle for DrawTextInRect, which
 * measures, looks up a remembered fit, then tries tighter lines and last smaller scales before it
 * aligns and draws.
 */
#include "framework/common/sprites/CSpriteFont.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/CFontBase.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteImageQualityTable.h"
#include "framework/common/sprites/sprite_services.h"

#include <algorithm>

namespace QVCommon {

namespace {

constexpr float kShrinkStep = 0.05f;
// A layout's scale may be any number: the search steps down from no higher
// than this, so that it ends after a bounded number of measurements.
constexpr float kHighestShrinkStart = 20.0f;

int Rounded(float value)
{
    return TruncateToInt(value + 0.5f);
}

} // namespace

std::map<std::wstring, FontFitCache::Fit> &FontFitCache::Entries()
{
    static std::map<std::wstring, Fit> entries;
    return entries;
}

std::wstring FontFitCache::KeyOf(const std::wstring &text, const Rect &rect)
{
    return text + L"_" + std::to_wstring(rect.x) + L"." + std::to_wstring(rect.y) + L"." + std::to_wstring(rect.width) +
           L"." + std::to_wstring(rect.height);
}

// The pointer leads into the map and stays valid, since later insertions do not move map nodes. A
// Store under the same key overwrites the fit it points to.
const FontFitCache::Fit *FontFitCache::Find(const std::wstring &text, const Rect &rect)
{
    auto found = Entries().find(KeyOf(text, rect));
    return found == Entries().end() ? nullptr : &found->second;
}

void FontFitCache::Store(const std::wstring &text, const Rect &rect, int lineSpacing, float scale)
{
    Entries()[KeyOf(text, rect)] = Fit{text, rect, lineSpacing, scale};
}

CSpriteFont::~CSpriteFont()
{
    CSpriteFont::Unload();
}

void CSpriteFont::Unload()
{
    // Without this check a second Unload, such as the destructor's, would release the font's
    // record twice for one load.
    if (!m_font)
        return;
    m_font = nullptr;
    if (ResourceManager *resources = GetSpriteResources())
        resources->ReleaseFont(m_name);
}

void CSpriteFont::Load()
{
    if (m_font || IsApplicationQuitting())
        return;
    // The manifest's record keeps the font until ReleaseFont.
    if (ResourceManager *resources = GetSpriteResources())
        m_font = resources->GetFont(m_name).Get();
}

int CSpriteFont::IdleLimit()
{
    return SpriteImageQualityTable::Get(SpriteImageQualityTable::FontIdleLimit);
}

CFontBase *CSpriteFont::UsedFont()
{
    if (!EnsureLoaded())
        return nullptr;
    ResetIdleTime();
    return m_font;
}

int CSpriteFont::GetStringWidth(const std::wstring &text)
{
    CFontBase *font = UsedFont();
    return font ? font->StringWidth(text) : 0;
}

int CSpriteFont::GetCharWidth(wchar_t character)
{
    CFontBase *font = UsedFont();
    return font ? font->CharWidth(character) : 0;
}

int CSpriteFont::GetLineHeight()
{
    CFontBase *font = UsedFont();
    return font ? font->GetHeight() : 0;
}

int CSpriteFont::GetAscent()
{
    CFontBase *font = UsedFont();
    return font ? font->GetBaseline() : 0;
}

int CSpriteFont::GetDescent()
{
    CFontBase *font = UsedFont();
    return font ? font->GetDescent() : 0;
}

void CSpriteFont::DrawText(Graphics *g, const std::wstring &text, int x, int y, int width, int justification,
                           int alignment, float scale, bool draw)
{
    CFontBase *font = UsedFont();
    if (!g || !font)
        return;
    g->SetFont(font);
    const int textWidth = font->StringWidth(text);
    // Width -1 keeps the scale and sizes the box to the text. Otherwise the scale is capped: a
    // text 200 wide in a width of 100 at scale 1 is drawn at 0.5.
    if (width == -1)
        width = TruncateToInt(static_cast<float>(textWidth + font->StringWidth(L"_")) * scale);
    else if (textWidth > 0 && scale > static_cast<float>(width) / static_cast<float>(textWidth))
        scale = static_cast<float>(width) / static_cast<float>(textWidth);
    const Rect rect(x, y, width, Rounded(static_cast<float>(font->GetHeight()) * scale) + 1);
    DrawTextInRect(g, rect, text, -1, justification, alignment, scale, true, draw);
    ResetIdleTime();
}

// For a single line y is the anchor and the rectangle's height is not used; for wrapped text the
// block is placed inside the rectangle. With a text height of 40 and a scaled descent of 8, d is
// 32: centring moves a single line up by 16, and a block in a height of 100 down by 34.
void CSpriteFont::AlignVertically(Rect &rect, int textHeight, bool singleLine, int alignment, float scale)
{
    const int d = textHeight - TruncateToInt(static_cast<float>(GetDescent()) * scale);
    if (alignment == AlignCentre)
        rect.y += singleLine ? -(d / 2) : (rect.height - d) / 2;
    else if (alignment == AlignBottom)
        rect.y += singleLine ? -d : rect.height - d;
}

// Spreads the overshoot over the lines. A line height of 20 and a text height of 100 make 5 lines;
// in a rectangle 90 high each line gives up 10 / 5 = 2, so the spacing is 18 unless the glyphs
// need more.
int CSpriteFont::SqueezedSpacing(int height, const Rect &rect, float scale)
{
    const int line = std::max(1, Rounded(static_cast<float>(GetLineHeight()) * scale));
    const int lines = std::max(1, height / line);
    const int ascent = GetAscent();
    const int descent = GetDescent();
    const int tightest = ascent + descent > 0 ? Rounded(static_cast<float>(ascent) * scale) +
                                                    Rounded(static_cast<float>(descent) * scale)
                                              : line;
    return std::max(line - (height - rect.height) / lines, tightest);
}

int CSpriteFont::DrawTextInRect(Graphics *g, const Rect &rect, const std::wstring &text, int lineSpacing,
                                int justification, int alignment, float scale, bool singleLine, bool draw)
{
    CFontBase *font = UsedFont();
    if (!g || !font)
        return 0;
    g->SetFont(font);
    Rect box = rect;
    auto measure = [&](int spacing, float s) {
        return g->WriteWordWrappedColored(box, text, spacing, justification, false, s, singleLine);
    };
    // Moves box, which measure also reads, so it has to be the last step: each path measures first
    // and returns straight from here.
    auto drawWith = [&](int height, int spacing, float s) {
        AlignVertically(box, height, singleLine, alignment, s);
        const int result = g->WriteWordWrappedColored(box, text, spacing, justification, true, s, singleLine);
        ResetIdleTime();
        return result;
    };

    int height = measure(lineSpacing, scale);
    // A caller that only measures gets the height at the requested spacing and scale, before any
    // squeezing, so it may exceed the rectangle.
    if (!draw)
        return height;
    if (height <= rect.height)
        return drawWith(height, lineSpacing, scale);
    // The fit is stored without its height, which the alignment needs, so the text is measured
    // once more.
    if (const FontFitCache::Fit *fit = FontFitCache::Find(text, rect)) {
        const int spacing = fit->lineSpacing;
        const float s = fit->scale;
        return drawWith(measure(spacing, s), spacing, s);
    }

    const int spacing = SqueezedSpacing(height, rect, scale);
    height = measure(spacing, scale);
    if (height <= rect.height) {
        FontFitCache::Store(text, rect, spacing, scale);
        return drawWith(height, spacing, scale);
    }
    float s = std::min(scale, kHighestShrinkStart);
    // Keeps the spacing in proportion to the glyphs: 18 at scale 1 becomes 17 at 0.95. A scale of
    // 0 or less cannot be divided by and keeps the spacing as it is.
    auto spacingAt = [&](float shrunk) {
        return scale > 0.0f ? Rounded(static_cast<float>(spacing) / scale * shrunk) : spacing;
    };
    while (s > 0.0f) {
        s -= kShrinkStep;
        height = measure(spacingAt(s), s);
        if (height <= rect.height)
            break;
    }
    // When no step fitted, the text is still drawn, at the smallest step, and that result is
    // remembered too.
    if (s <= 0.0f)
        s = kShrinkStep;
    FontFitCache::Store(text, rect, spacingAt(s), s);
    return drawWith(height, spacingAt(s), s);
}

} // namespace QVCommon
