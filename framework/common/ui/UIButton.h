#pragma once
// The push button of dialogs, menus and minigames. It is not a widget: its
// owner places it, hands it the pointer moves and releases, sets it pressed
// (state 2) on a press that hits it, and draws it. The button shows one of
// four state images made from a base resource id ("_N" normal, "_A" hover,
// "_P" pressed, "_D" disabled, with fallbacks), an optional caption, plays
// a hover and a click sound, and tells its listener when the pointer enters
// it and when it is clicked. Owners set many fields directly.
//
// States: 0 normal, 1 hover, 2 pressed, 3 held (clicks on every release
// inside, stays held, silent), 4 disabled, 5 hidden (neither drawn nor hit).
#include "framework/common/graphics/geometry.h"

#include <string>

namespace QVCommon {

class CSpriteFont;
class CSpriteImage;
class Graphics;

class IUIButtonListener {
public:
    virtual void OnButtonPressed(int id) = 0;
    virtual void OnButtonHover(int) {}

protected:
    ~IUIButtonListener() = default;
};

class UIButton {
public:
    enum State { kNormal = 0, kHover = 1, kPressed = 2, kHeld = 3, kDisabled = 4, kHidden = 5 };

    UIButton(int buttonId, IUIButtonListener *buttonListener) : id(buttonId), listener(buttonListener) {}
    // Lets the state images' pictures go; the sprites stay registered.
    ~UIButton();
    UIButton(const UIButton &) = delete;
    UIButton &operator=(const UIButton &) = delete;

    void SetImages(const std::wstring &base);
    void SetSounds(const std::wstring &click, const std::wstring &hover);
    void SetPosition(int newX, int newY);
    // index 0 to 5 sets one state's caption colour, 6 all of them; any other
    // index changes nothing.
    void SetColor(const Color &colour, bool withOutline, int index);
    void SetState(int newState) { state = newState; }
    void SetHitTestMode(int mode) { hitTestMode = mode; }
    void SetHitArea(const Rect &area) { hitArea = area; }
    void GetRect(int *outX, int *outY, int *outWidth, int *outHeight) const;
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    // Points are in the owner's drawing coordinates, like x and y.
    bool HitTest(int px, int py);
    // Whether the pointer is on the button; leaving it (also while pressed)
    // goes back to normal without a click.
    bool MouseMove(int px, int py);
    // Whether the release clicked.
    bool MouseUp(int px, int py);
    void Draw(Graphics *g, float opacity);

    // The caption's text scale: the caption scale when set, else fitted to
    // the button (at most 1).
    float GetCaptionScale() const;
    // The image of the current state; null when hidden or not set.
    CSpriteImage *GetStateImage() const;

    bool wrapCaption = false;
    int id;
    IUIButtonListener *listener;
    int x = 0;
    int y = 0;
    int width = 0; // from the first state image found
    int height = 0;
    std::wstring caption;
    int state = kNormal;
    bool mirrorX = false;
    bool mirrorY = false;
    CSpriteImage *normalImage = nullptr;
    CSpriteImage *hoverImage = nullptr;
    CSpriteImage *pressedImage = nullptr;
    CSpriteImage *disabledImage = nullptr;
    CSpriteFont *font = nullptr;
    int captionOffsetX = 0; // the caption rectangle, when both sizes are above 0
    int captionOffsetY = 0;
    int captionWidth = 0;
    int captionHeight = 0;
    float alpha = 1.0f;
    float angle = 0.0f; // degrees
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    Color captionColors[6] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255},
                              {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
    bool outline = false;
    float captionScale = 0.0f; // below 0.001: fitted
    int hitTestMode = 0;       // 0 hit area or bounds, 1 any alpha, others bounds
    Rect hitArea;              // in image pixels
    std::wstring clickSound;
    std::wstring hoverSound;

private:
    void DrawCaption(Graphics *g, float opacity);
    // Whether a glyph of the caption, centred in the rectangle at that
    // scale, can land inside the drawing area.
    bool CaptionMayShow(Graphics *g, const Rect &rect, float scale);
    void PlaySound(const std::wstring &eventName) const;
};

} // namespace QVCommon
