#pragma once
// A horizontal slider with a value from 0 to 1: a track drawn filled up to
// the value, a thumb centred on the value's point, optional background and
// overlay images, a hover look ("_A" images, falling back to "_N") and
// dragging. Not a widget: its owner places it, forwards the pointer to it
// and draws it. Every change of the value and every release is reported.
//
// States: 0 normal, 1 hover, 2 disabled (drawn, takes no input), 3 hidden.
#include "framework/common/ui/WidgetInterfaces.h"

#include <string>

namespace QVCommon {

class CSpriteImage;

class IUISliderListener {
public:
    virtual void OnSliderChanged(int id, double value) = 0;

protected:
    ~IUISliderListener() = default;
};

class UISlider : public IMouseTarget, public IUpdateable {
public:
    enum State { kNormal = 0, kHover = 1, kDisabled = 2, kHidden = 3 };

    UISlider(int sliderId, IUISliderListener *sliderListener) : listener(sliderListener), id(sliderId) {}
    // Lets the images' pictures go; the sprites stay registered.
    virtual ~UISlider();
    UISlider(const UISlider &) = delete;
    UISlider &operator=(const UISlider &) = delete;

    // Track and thumb from base + "_N" and "_A"; background and overlay by
    // their ids when not empty.
    void SetImages(const std::wstring &trackBase, const std::wstring &thumbBase, const std::wstring &backgroundId,
                   const std::wstring &overlayId);
    // The track's width; the larger of the track's and the thumb's heights.
    void UpdateSize();
    void SetState(int newState) { state = newState; }
    // Clamped to 0..1; reported when it changed. Marks the slider changed either way.
    void SetValue(double newValue);

    // Points are in the owner's coordinates; the box's edges count as inside.
    void MouseMove(int px, int py) override;
    // On the thumb: starts dragging it; elsewhere on the track: jumps there.
    void MouseDown(int px, int py, int button, int clicks) override;
    // Reports the value on every release.
    void MouseUp(int px, int py, int button, int clicks) override;
    void MouseDrag(int px, int py) override;
    virtual void Draw(Graphics *g, float opacity);
    void Update(int) override {}

    IUISliderListener *listener;
    double value = 0.0;
    bool changed = false; // cleared by the owner
    int id;
    CSpriteImage *track = nullptr;
    CSpriteImage *thumb = nullptr;
    CSpriteImage *trackHover = nullptr;
    CSpriteImage *thumbHover = nullptr;
    CSpriteImage *background = nullptr;
    CSpriteImage *overlay = nullptr;
    bool dragging = false;
    int grabOffset = 0; // pointer x minus the thumb's left edge at the press
    int state = kNormal;
    float alpha = 1.0f;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

private:
    bool Inside(int px, int py) const;
    // State 0 inside becomes 1, state 1 outside becomes 0.
    void UpdateHover(int px, int py);
};

} // namespace QVCommon
