/*
 * Writes a text either straight to the screen or into a render target that is then drawn as an
 * image. Both draw methods first work out the colour with its alpha, then try RenderIntoCache, and
 * write directly when that reports false. The text is rendered again on each cached draw, so
 * changes to text or colour need no invalidation.
 */
#include "framework/common/ui/UILabel.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteRenderTarget.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/ControlSprites.h"

#include <cmath>

namespace QVCommon {

namespace {

// The transform's scale along each axis, whether or not it also turns: the
// lengths of the matrix's columns.
void scaleOf(QvTransform &transform, float &scaleX, float &scaleY)
{
    // Taking the column length keeps the scale right under a turn: a quarter turn at scale 2 has
    // m[0] near 0 and m[3] near 2 or -2, and the length is still 2.
    const Matrix3 &matrix = transform.GetMatrix();
    scaleX = std::hypot(matrix.m[0], matrix.m[3]);
    scaleY = std::hypot(matrix.m[1], matrix.m[4]);
}

} // namespace

UILabel::UILabel(const std::wstring &cacheName, const std::wstring &fontId, int boxWidth, int boxHeight,
                 bool useCache)
    : font(GetControlFont(fontId)), width(boxWidth), height(boxHeight), cached(useCache)
{
    SpriteManager *sprites = GetSpriteManager();
    // The target is requested at the box size given here; a later SetWidth changes the layout
    // width and not this request.
    if (cached && sprites)
        cache = sprites->GetRenderTargetSprite(cacheName, width, height, true);
    if (cache)
        cache->highQualityAfterRender = false;
    QvAppBaseDidor *application = GetAppBase();
    // The cache pointer may stay set after this, which is why RenderIntoCache tests both the flag
    // and the pointer, and the destructor still unloads the sprite.
    if (application && application->GetGraphicsCompatibilityLevel() > 0)
        cached = false;
    if (text.empty() && cached)
        text = L" ";
}

UILabel::~UILabel()
{
    UnloadControlSprite(font);
    UnloadControlSprite(cache);
}

void UILabel::SetText(const std::wstring &newText, int start, int count)
{
    const int length = static_cast<int>(newText.size());
    const bool startInside = start >= 0 && start < length;
    // With "HELLO", start 0 and count 3 give "HEL", start 2 and count -1 give "LLO", and start 1
    // and count 3 give "ELL". Start 3 with count 4 would run past the end, matches no branch and
    // keeps the old text.
    if (start == 0 && count == -1)
        text = newText;
    else if (start == 0 && length > 0 && count >= 0 && count <= length)
        text = newText.substr(0, static_cast<size_t>(count));
    else if (start != 0 && count == -1 && startInside)
        text = newText.substr(static_cast<size_t>(start));
    else if (start != 0 && startInside && count >= 0 && start + count <= length)
        text = newText.substr(static_cast<size_t>(start), static_cast<size_t>(count));
    // Keeps the constructor's rule that a cached label holds a space in place of an empty text.
    if (text.empty() && cached)
        text = L" ";
}

Color UILabel::ColorFor(float alpha) const
{
    Color colour = color;
    if (alpha != 1.0f)
        colour.a = static_cast<int>(static_cast<float>(colour.a) * alpha);
    return colour;
}

int UILabel::WriteText(Graphics *g, int x, int y, const Color &colour, bool draw, bool lineAtTop)
{
    if (!font)
        return 0;
    // The colour set here stays on the graphics object afterwards, whereas the colour tags are
    // switched off again before returning.
    g->SetColor(colour);
    g->SetColorTagsEnabled(true);
    int textHeight = 0;
    if (multiLine) {
        textHeight =
            font->DrawTextInRect(g, Rect(x, y, width, height), text, -1, justification, alignment, scale, false, draw);
    } else {
        // One line reports its scaled line height without measuring the text. For direct drawing
        // in a box 40 high the offset is 20 when centred, 40 at the bottom and 0 at the top.
        textHeight = TruncateToInt(static_cast<float>(font->GetLineHeight()) * scale);
        int offset = 0;
        if (!lineAtTop)
            offset = alignment == 0 ? height / 2 : alignment == 1 ? height : 0;
        font->DrawText(g, text, x, y + offset, width, justification, alignment, scale, draw);
    }
    g->SetColorTagsEnabled(false);
    return textHeight;
}

bool UILabel::RenderIntoCache(const Color &colour, bool draw, int &textHeight)
{
    // Once a target is returned, EndRender has to follow, so no early return may come between the
    // two.
    Graphics *target = cached && cache ? cache->BeginRender() : nullptr;
    if (!target)
        return false;
    textHeight = WriteText(target, 0, 0, colour, draw, true);
    cache->EndRender();
    return true;
}

int UILabel::Draw(Graphics *g, int x, int y, float alpha, bool draw)
{
    if (!g)
        return 0;
    const Color colour = ColorFor(alpha);
    int textHeight = 0;
    // The alpha is already part of the colour written into the cache, so the cache is drawn
    // without a further one. With draw false the text is still laid out to obtain its height, but
    // the cache is not put on screen.
    if (RenderIntoCache(colour, draw, textHeight)) {
        if (draw)
            cache->Draw(g, x, y);
        return textHeight;
    }
    return WriteText(g, x, y, colour, draw, false);
}

int UILabel::DrawTransformed(Graphics *g, QvTransform &transform, float alpha)
{
    if (!g)
        return 0;
    // A copy, because the calls below change the colour; it is put back at the end on both paths.
    const Color saved = *g->GetColor();
    const Color colour = ColorFor(alpha);
    int textHeight = 0;
    if (RenderIntoCache(colour, true, textHeight)) {
        // The cached text is handed the whole transform; the direct path below takes just its
        // position and scale.
        cache->DrawWithTransform(g, &transform, 0.0f, 0.0f);
    } else if (font) {
        float originX = 0.0f, originY = 0.0f;
        // The transformed origin is the middle of the box: origin x 400, width 200 and scale 0.5
        // give a box 100 wide starting at 350.
        transform.GetMatrix().Apply(0.0f, 0.0f, originX, originY);
        float scaleX = 1.0f, scaleY = 1.0f;
        scaleOf(transform, scaleX, scaleY);
        // A scene's transforms come from data and may place the label
        // beyond any int.
        const int boxWidth = TruncateToInt(static_cast<double>(width) * scaleX);
        const int boxHeight = TruncateToInt(static_cast<double>(height) * scaleY);
        const Rect box(TruncateToInt(static_cast<double>(originX) - boxWidth / 2),
                       TruncateToInt(static_cast<double>(originY) - boxHeight / 2), boxWidth, boxHeight);
        g->SetColor(colour);
        g->SetColorTagsEnabled(true);
        if (multiLine) {
            textHeight = font->DrawTextInRect(g, box, text, -1, justification, alignment, scale, false, true);
        } else {
            textHeight = TruncateToInt(static_cast<float>(font->GetLineHeight()) * scale);
            font->DrawText(g, text, box.x, box.y, width, justification, alignment, scale, true);
        }
        g->SetColorTagsEnabled(false);
    }
    g->SetColor(saved);
    return textHeight;
}

} // namespace QVCommon
