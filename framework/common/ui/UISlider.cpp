#include "framework/common/ui/UISlider.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/ui/ControlImages.h"

#include <algorithm>

namespace QVCommon {

UISlider::~UISlider()
{
    for (CSpriteImage *image : {track, thumb, trackHover, thumbHover, background, overlay})
        UnloadControlImage(image);
}

void UISlider::SetImages(const std::wstring &trackBase, const std::wstring &thumbBase,
                         const std::wstring &backgroundId, const std::wstring &overlayId)
{
    track = GetControlImage(trackBase + L"_N");
    thumb = GetControlImage(thumbBase + L"_N");
    trackHover = GetControlImage(trackBase + L"_A");
    thumbHover = GetControlImage(thumbBase + L"_A");
    if (!IsControlImageReady(trackHover))
        trackHover = track;
    if (!IsControlImageReady(thumbHover))
        thumbHover = thumb;
    if (!backgroundId.empty())
        background = GetControlImage(backgroundId);
    if (!overlayId.empty())
        overlay = GetControlImage(overlayId);
    UpdateSize();
}

void UISlider::UpdateSize()
{
    if (!track || !thumb)
        return;
    width = ControlImageWidth(track);
    height = std::max(ControlImageHeight(track), ControlImageHeight(thumb));
}

void UISlider::SetValue(double newValue)
{
    const double old = value;
    value = std::clamp(newValue, 0.0, 1.0);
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
    const int thumbWidth = ControlImageWidth(thumb);
    const int thumbLeft = static_cast<int>(static_cast<double>(width - thumbWidth) * value);
    if (lx >= thumbLeft && lx < thumbLeft + thumbWidth) {
        dragging = true;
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
    const int travel = width - ControlImageWidth(thumb);
    if (travel != 0)
        SetValue(static_cast<double>(px - x - grabOffset) / static_cast<double>(travel));
    if (state == kNormal)
        state = kHover;
}

void UISlider::MouseUp(int px, int py, int, int)
{
    if (state == kDisabled || state == kHidden)
        return;
    dragging = false;
    if (listener)
        listener->OnSliderChanged(id, value);
    UpdateHover(px, py);
}

void UISlider::Draw(Graphics *g, float opacity)
{
    if (!g || state == kHidden)
        return;
    g->SetColor(Color(255, 255, 255, static_cast<int>(opacity * 255.0f * alpha)));
    g->SetColorizeImages(true);
    if (background)
        DrawControlImageXY(g, background, x + (width - ControlImageWidth(background)) / 2,
                           y + (height - ControlImageHeight(background)) / 2);
    CSpriteImage *shownTrack = state == kHover ? trackHover : track;
    CSpriteImage *shownThumb = state == kHover ? thumbHover : thumb;
    if (shownTrack && shownThumb) {
        const int trackHeight = ControlImageHeight(shownTrack);
        const Rect filled(0, 0, static_cast<int>(static_cast<double>(width) * value), trackHeight);
        DrawControlImageSrcXY(g, shownTrack, x, y + (height - trackHeight) / 2, filled);
    }
    if (overlay)
        DrawControlImageXY(g, overlay, x + (width - ControlImageWidth(overlay)) / 2,
                           y + (height - ControlImageHeight(overlay)) / 2);
    if (shownThumb) {
        const float thumbX = static_cast<float>(width) * static_cast<float>(value) + static_cast<float>(x) -
                             static_cast<float>(ControlImageWidth(shownThumb)) * 0.5f;
        const float thumbY =
            static_cast<float>(height - ControlImageHeight(shownThumb)) * 0.5f + static_cast<float>(y);
        DrawControlImageWhole(g, shownThumb, thumbX, thumbY);
    }
    g->SetColorizeImages(false);
}

} // namespace QVCommon
