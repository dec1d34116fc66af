/*
 * Runs the button as a small state machine and paints it. The state picks one image, and that same
 * image serves both painting and hit testing, so a point is tested against the picture now shown.
 * Pointer moves switch between normal and hover; a release over a pressed button returns it to
 * hover and reports the click, while the press itself is a state set from outside. SetImages also
 * sets width and height, on which the caption layout, the sound position and the hit test without
 * an image rely.
 */
#include "framework/common/ui/UIButton.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVCommon {

namespace {

// A caption scale left at its default of 0 lies below this limit, so GetCaptionScale fits the text
// instead.
constexpr float kSmallestCaptionScale = 0.001f;
// The fitted caption takes at most this share of the width and of the
// height (measured by the font's ascent).
constexpr float kCaptionWidthShare = 0.7f;
constexpr float kCaptionHeightShare = 0.45f;

float radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

} // namespace

UIButton::~UIButton()
{
    // After the fallbacks in SetImages several of the four pointers can be the same sprite, and
    // without images they are null, so the unload call has to bear repeats and null.
    for (CSpriteImage *image : {normalImage, hoverImage, pressedImage, disabledImage})
        UnloadControlSprite(image);
}

void UIButton::SetImages(const std::wstring &base)
{
    normalImage = GetControlImage(base + L"_N");
    hoverImage = GetControlImage(base + L"_A");
    pressedImage = GetControlImage(base + L"_P");
    disabledImage = GetControlImage(base + L"_D");
    // The order matters: the pressed image falls back on a hover image that is already settled, so
    // with just "_N" ready all four end up as the normal image. Without a normal image nothing is
    // replaced.
    if (normalImage) {
        if (!hoverImage || !hoverImage->IsReady())
            hoverImage = normalImage;
        if (!pressedImage || !pressedImage->IsReady())
            pressedImage = hoverImage;
        if (!disabledImage || !disabledImage->IsReady())
            disabledImage = normalImage;
    }
    // The size is that of the image itself; scaleX and scaleY do not enter width and height, so
    // GetRect reports the unscaled box.
    for (CSpriteImage *image : {normalImage, hoverImage, pressedImage, disabledImage}) {
        if (image) {
            width = image->GetWidth();
            height = image->GetHeight();
            break;
        }
    }
}

void UIButton::SetSounds(const std::wstring &click, const std::wstring &hover)
{
    clickSound = click;
    hoverSound = hover;
}

void UIButton::SetPosition(int newX, int newY)
{
    x = newX;
    y = newY;
}

void UIButton::SetColor(const Color &colour, bool withOutline, int index)
{
    if (index >= 0 && index < 6)
        captionColors[index] = colour;
    else if (index == 6)
        std::fill(std::begin(captionColors), std::end(captionColors), colour);
    else
        return;
    // One outline flag serves all states, whatever the index. An index outside 0 to 6 has returned
    // before this, so it leaves the flag alone too.
    outline = withOutline;
}

void UIButton::GetRect(int *outX, int *outY, int *outWidth, int *outHeight) const
{
    if (outX)
        *outX = x;
    if (outY)
        *outY = y;
    if (outWidth)
        *outWidth = width;
    if (outHeight)
        *outHeight = height;
}

CSpriteImage *UIButton::GetStateImage() const
{
    switch (state) {
    case kNormal:
        return normalImage;
    case kHover:
        return hoverImage;
    case kPressed:
    case kHeld:
        return pressedImage;
    case kDisabled:
        return disabledImage;
    // Hidden ends here, and so does a number outside the table, since SetState takes any int.
    // HitTest then falls back on the plain rectangle for such a number.
    default:
        return nullptr;
    }
}

bool UIButton::HitTest(int px, int py)
{
    if (state == kHidden)
        return false;
    // Without an image the rectangle counts both its edges: x 10 and width 100 accept 10 to 110.
    CSpriteImage *image = GetStateImage();
    if (!image)
        return px >= x && px <= x + width && py >= y && py <= y + height;
    // Into image pixels: the steps of the drawing transform undone in reverse.
    if (scaleX == 0.0f || scaleY == 0.0f)
        return false;
    // The zero scales had to be turned away first because of the divisions here. With the button
    // at (100, 50), scale 2, no angle and no pivot, the point (140, 70) becomes (40, 20) and then
    // image pixel (20, 10).
    QvTransform toImage;
    toImage.Translate(static_cast<float>(-x), static_cast<float>(-y));
    toImage.Scale(1.0f / scaleX, 1.0f / scaleY);
    toImage.RotateRad(-radians(angle));
    toImage.Translate(pivotX, pivotY);
    float mappedX = 0.0f, mappedY = 0.0f;
    toImage.GetMatrix().Apply(static_cast<float>(px), static_cast<float>(py), mappedX, mappedY);
    // The hit area below is compared in whole image pixels with both edges included: x 5 and width
    // 10 accept 5 to 15. An area with a zero side counts as not set.
    const int lx = TruncateToInt(mappedX);
    const int ly = TruncateToInt(mappedY);
    if (hitTestMode == 0 && hitArea.width != 0 && hitArea.height != 0)
        return lx >= hitArea.x && lx <= hitArea.x + hitArea.width && ly >= hitArea.y &&
               ly <= hitArea.y + hitArea.height;
    return image->HitTest(lx, ly, hitTestMode == 1 ? CSpriteImage::HitAnyAlpha : CSpriteImage::HitBounds);
}

void UIButton::PlaySound(const std::wstring &eventName) const
{
    // The button's horizontal middle goes along with the sound: x 100 and width 80 give 140.
    if (!eventName.empty() && g_soundController)
        g_soundController->PlaySound(eventName, x + width / 2);
}

bool UIButton::MouseMove(int px, int py)
{
    if (state == kHeld || state == kDisabled || state == kHidden)
        return false;
    if (!HitTest(px, py)) {
        // A pressed button loses its press here, so coming back and releasing over it makes no
        // click.
        state = kNormal;
        return false;
    }
    // The pointer was already inside, so the hover sound and the listener call below happen once
    // per entry and not on each move.
    if (state == kHover || state == kPressed)
        return true;
    state = kHover;
    PlaySound(hoverSound);
    if (listener)
        listener->OnButtonHover(id);
    return true;
}

bool UIButton::MouseUp(int px, int py)
{
    if (state == kPressed) {
        if (!HitTest(px, py)) {
            state = kNormal;
            return false;
        }
        // The state changes before the listener is called, so a state that the listener sets in
        // its callback stays.
        state = kHover;
        PlaySound(clickSound);
        if (listener)
            listener->OnButtonPressed(id);
        return true;
    }
    // A held button reports the click but keeps its state and plays no sound.
    if (state == kHeld && HitTest(px, py)) {
        if (listener)
            listener->OnButtonPressed(id);
        return true;
    }
    return false;
}

float UIButton::GetCaptionScale() const
{
    if (captionScale >= kSmallestCaptionScale)
        return captionScale;
    // A caption with its own rectangle is not fitted; it is written at full size unless a scale
    // was set.
    if (captionWidth > 0 && captionHeight > 0)
        return 1.0f;
    float widthFit = 1.0f;
    float heightFit = 1.0f;
    // Without a font, or with text that measures 0, the fit stays 1 and the division is skipped.
    const int textWidth = font ? font->GetStringWidth(caption) : 0;
    if (textWidth > 0)
        widthFit = std::min(kCaptionWidthShare * static_cast<float>(width) / static_cast<float>(textWidth), 1.0f);
    const int ascent = font ? font->GetAscent() : 0;
    if (ascent > 0)
        heightFit = std::min(kCaptionHeightShare * static_cast<float>(height) / static_cast<float>(ascent), 1.0f);
    // The tighter limit wins. A 200 by 60 button with text 280 wide and an ascent of 30 gives 0.7
    // * 200 / 280 = 0.5 and 0.45 * 60 / 30 = 0.9, so the scale is 0.5.
    return std::min(widthFit, heightFit);
}

void UIButton::Draw(Graphics *g, float opacity)
{
    if (!g || state == kHidden)
        return;
    if (CSpriteImage *image = GetStateImage()) {
        const int imageWidth = image->GetWidth();
        const int imageHeight = image->GetHeight();
        QvTransform placement;
        // Offsets applied before the turn are turned and scaled along with the image; the final
        // move to x and y is not. Swapping these steps would shift a turned or scaled button.
        placement.Translate(-pivotX, -pivotY);
        placement.Translate(static_cast<float>(imageWidth / 2), static_cast<float>(imageHeight / 2));
        placement.RotateRad(radians(angle));
        placement.Scale(mirrorX ? -scaleX : scaleX, mirrorY ? -scaleY : scaleY);
        // A negative scale flips the image to the other side of its origin, and this shift brings
        // it back: at width 100 and scale 2 the span from -200 to 0 becomes 0 to 200.
        const float dx = mirrorX ? static_cast<float>(imageWidth) * scaleX : 0.0f;
        const float dy = mirrorY ? static_cast<float>(imageHeight) * scaleY : 0.0f;
        placement.Translate(static_cast<float>(x) + dx, static_cast<float>(y) + dy);
        g->SetColor(Color(255, 255, 255, static_cast<int>(opacity * 255.0f * alpha)));
        g->SetColorizeImages(true);
        image->DrawTransform(g, &placement, 0.0f, 0.0f);
        g->SetColorizeImages(false);
    }
    if (!caption.empty() && font)
        DrawCaption(g, opacity);
}

bool UIButton::CaptionMayShow(Graphics *g, const Rect &rect, float scale)
{
    // Every line fits the rectangle: a caption on one line is shrunk to its
    // width, a wrapped one broken inside it; only a glyph wider than the
    // whole rectangle (a glyph is at most a line high and wide) overflows
    // it. A glyph's ink reaches less than half a line past its pen, the
    // outline a little further.
    const float line = static_cast<float>(font->GetLineHeight()) * scale;
    const float overflow = std::max(line - static_cast<float>(rect.width), 0.0f) / 2.0f;
    const float reach = overflow + line / 2.0f + 2.0f * std::max(scale, 1.0f);
    return g->ColumnsMayShow(static_cast<float>(rect.x) - reach, static_cast<float>(rect.x + rect.width) + reach);
}

void UIButton::DrawCaption(Graphics *g, float opacity)
{
    const float scale = GetCaptionScale();
    const bool ownRect = captionWidth > 0 && captionHeight > 0;
    const Rect rect = ownRect ? Rect(x + captionOffsetX, y + captionOffsetY, captionWidth, captionHeight)
                              : Rect(x, y, width, height);
    // A tab slid out keeps its caption past the screen's edge: laying out
    // and drawing glyphs that all fall outside costs as much as visible ones.
    if (!CaptionMayShow(g, rect, scale))
        return;
    // Owners set the state directly; one outside the table writes as normal.
    const bool known = state >= kNormal && state <= kHidden;
    const Color &colour = captionColors[known ? state : kNormal];
    const int captionAlpha = static_cast<int>(static_cast<float>(colour.a) * opacity * alpha);
    if (outline) {
        // The offset grows in whole steps of the scale and is at least one pixel: 0.5 gives 1, 1.7
        // gives 2 and 2.3 gives 4. CaptionMayShow allows for it with its last term.
        const int o = std::max(TruncateToInt(2.0 * std::trunc(scale)), 1);
        const Point offsets[] = {{o, o}, {o, -o}, {-o, o}, {-o, -o}};
        // The four black copies go first so that the coloured caption lies over them; they share
        // its alpha and fade with it.
        g->SetColor(Color(0, 0, 0, captionAlpha));
        for (const Point &offset : offsets) {
            const Rect moved(rect.x + offset.x, rect.y + offset.y, rect.width, rect.height);
            font->DrawTextInRect(g, moved, caption, -1, 0, 0, scale, false, true);
        }
    }
    g->SetColor(Color(colour.r, colour.g, colour.b, captionAlpha));
    if (wrapCaption)
        font->DrawTextInRect(g, rect, caption, -1, 0, 0, scale, false, true);
    else
        font->DrawText(g, caption, rect.x, rect.y + rect.height / 2, rect.width, 0, 0, scale, true);
}

} // namespace QVCommon
