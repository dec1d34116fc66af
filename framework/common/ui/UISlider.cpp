/*
 * Turns presses and drags into a value from 0 to 1 and paints the track filled up to it. A press
 * on the thumb starts a drag, and one elsewhere on the track jumps to that point; both change the
 * value through SetValue, which limits it and tells the listener. A disabled or hidden slider
 * ignores the pointer.
 */
#include "framework/common/ui/UISlider.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"

#include <algorithm>

namespace QVCommon {

UISlider::~UISlider()
{
    for (CSpriteImage *image : {track, thumb, trackHover, thumbHover, background, overlay})
        UnloadControlSprite(image);
}

void UISlider::SetImages(const std::wstring &trackBase, const std::wstring &thumbBase,
                         const std::wstring &backgroundId, const std::wstring &overlayId)
{
    track = GetControlImage(trackBase + L"_N");
    thumb = GetControlImage(thumbBase + L"_N");
    trackHover = GetControlImage(trackBase + L"_A");
    thumbHover = GetControlImage(thumbBase + L"_A");
    // The destructor can meet the same sprite twice because of these fallbacks.
    if (!trackHover || !trackHover->IsReady())
        trackHover = track;
    if (!thumbHover || !thumbHover->IsReady())
        thumbHover = thumb;
    if (!backgroundId.empty())
        background = GetControlImage(backgroundId);
    if (!overlayId.empty())
        overlay = GetControlImage(overlayId);
    UpdateSize();
}

void UISlider::UpdateSize()
{
    // The size needs both images; if one is missing, width and height keep their former values.
    if (!track || !thumb)
        return;
    width = track->GetWidth();
    height = std::max(track->GetHeight(), thumb->GetHeight());
}

void UISlider::SetValue(double newValue)
{
    const double old = value;
    value = std::clamp(newValue, 0.0, 1.0);
    // Raised on each call, even if the value stays the same; the listener hears of real changes
    // only.
    changed = true;
    if (value != old && listener)
        listener->OnSliderChanged(id, value);
}

bool UISlider::Inside(int px, int py) const
{
    return px >= x && px <= x + width && py >= y && py <= y + height;
}

void UISlider::UpdateHover(int px, int py)
{
    // Moves between normal and hover alone, so other states pass through untouched.
    const bool inside = Inside(px, py);
    if (state == kNormal && inside)
        state = kHover;
    else if (state == kHover && !inside)
        state = kNormal;
}

void UISlider::MouseMove(int px, int py)
{
    if (state == kDisabled || state == kHidden)
        return;
    UpdateHover(px, py);
}

void UISlider::MouseDown(int px, int py, int, int)
{
    if (state == kDisabled || state == kHidden)
        return;
    if (!Inside(px, py)) {
        if (state == kHover)
            state = kNormal;
        return;
    }
    if (state == kNormal)
        state = kHover;
    const int lx = px - x;
    const int thumbWidth = thumb ? thumb->GetWidth() : 0;
    // With width 200, a thumb of 20 and value 0.5 the thumb starts at 90 and is grabbed from 90 to
    // 109.
    const int thumbLeft = static_cast<int>(static_cast<double>(width - thumbWidth) * value);
    if (lx >= thumbLeft && lx < thumbLeft + thumbWidth) {
        dragging = true;
        // Remembers where on the thumb the pointer took hold, so the thumb does not jump when the
        // drag begins.
        grabOffset = lx - thumbLeft;
    } else if (width > 0) {
        // A slider without images has no track to jump on.
        SetValue(static_cast<double>(lx) / static_cast<double>(width));
    }
}

void UISlider::MouseDrag(int px, int)
{
    if (state == kDisabled || state == kHidden || !dragging)
        return;
    // A thumb as wide as the track leaves it nowhere to go.
    const int travel = width - (thumb ? thumb->GetWidth() : 0);
    // With a travel of 180 and a grab offset of 5, a pointer 95 to the right of x gives 90 / 180 =
    // 0.5. Dragging past either end is limited by SetValue.
    if (travel != 0)
        SetValue(static_cast<double>(px - x - grabOffset) / static_cast<double>(travel));
    if (state == kNormal)
        state = kHover;
}

void UISlider::MouseUp(int px, int py, int, int)
{
    if (state == kDisabled || state == kHidden)
        return;
    // Each release reports the value, even without a drag or a change, so the listener also learns
    // when the pointer lets go.
    dragging = false;
    if (listener)
        listener->OnSliderChanged(id, value);
    // A drag may have ended outside the slider, and the hover state is settled here.
    UpdateHover(px, py);
}

void UISlider::Draw(Graphics *g, float opacity)
{
    if (!g || state == kHidden)
        return;
    g->SetColor(Color(255, 255, 255, static_cast<int>(opacity * 255.0f * alpha)));
    g->SetColorizeImages(true);
    // The order gives the layers: background, filled track, overlay, and the thumb on top.
    if (background)
        background->DrawXY(g, x + (width - background->GetWidth()) / 2, y + (height - background->GetHeight()) / 2);
    CSpriteImage *shownTrack = state == kHover ? trackHover : track;
    CSpriteImage *shownThumb = state == kHover ? thumbHover : thumb;
    if (shownTrack && shownThumb) {
        const int trackHeight = shownTrack->GetHeight();
        // The track is cut, not squeezed: width 200 and value 0.25 show its first 50 columns.
        const Rect filled(0, 0, static_cast<int>(static_cast<double>(width) * value), trackHeight);
        shownTrack->DrawSrcXY(g, x, y + (height - trackHeight) / 2, filled);
    }
    if (overlay)
        overlay->DrawXY(g, x + (width - overlay->GetWidth()) / 2, y + (height - overlay->GetHeight()) / 2);
    if (shownThumb) {
        const float thumbX = static_cast<float>(width) * static_cast<float>(value) + static_cast<float>(x) -
                             static_cast<float>(shownThumb->GetWidth()) * 0.5f;
        const float thumbY = static_cast<float>(height - shownThumb->GetHeight()) * 0.5f + static_cast<float>(y);
        shownThumb->DrawWhole(g, thumbX, thumbY);
    }
    g->SetColorizeImages(false);
}

} // namespace QVCommon
