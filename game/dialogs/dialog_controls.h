#pragma once
// What the game's menus and dialogs share: the gold of their captions and
// texts, buttons and labels made from a short description, the logical
// screen's size, the dialogs they own and hand to the stage, and sounds
// played and stopped by event name.
#include "framework/common/graphics/geometry.h"

#include <string>
#include <utility>

namespace QVCommon {
class CSpriteImage;
class Graphics;
class IUIButtonListener;
class UIButton;
class UILabel;
class WidgetWrapper;
} // namespace QVCommon

namespace Game {

inline const QVCommon::Color kDialogGold{218, 205, 127, 255};
// UIButton::SetColor's index for the caption colour of every state.
constexpr int kAllButtonStates = 6;
// The button's hit-test modes: its hit area when set, else its bounds; or
// the opaque pixels of its state image.
constexpr int kHitAreaOrBounds = 0;
constexpr int kHitOpaquePixels = 1;

struct ButtonLook {
    // images: the state images' base id, empty for a button without a
    // picture; font: empty for a button without a caption.
    ButtonLook(std::wstring imageBase, std::wstring fontId = std::wstring(),
               const QVCommon::Color &caption = kDialogGold, int hitTest = kHitAreaOrBounds,
               std::wstring click = L"global_button_click", std::wstring hover = L"global_button_toggle")
        : images(std::move(imageBase)), font(std::move(fontId)), captionColour(caption), hitTestMode(hitTest),
          clickSound(std::move(click)), hoverSound(std::move(hover))
    {
    }

    std::wstring images;
    std::wstring font;
    QVCommon::Color captionColour;
    int hitTestMode;
    std::wstring clickSound;
    std::wstring hoverSound;
};

// A button at (x, y) with the look; its caption is the text of captionKey
// (none when the key is empty).
QVCommon::UIButton *MakeButton(int id, QVCommon::IUIButtonListener *listener, const ButtonLook &look, int x, int y,
                               const std::wstring &captionKey = std::wstring());

struct LabelLook {
    LabelLook(std::wstring fontId, const QVCommon::Color &textColour = kDialogGold, float textScale = 1.0f,
              int horizontal = -1, int vertical = -1)
        : font(std::move(fontId)), colour(textColour), scale(textScale), justification(horizontal),
          alignment(vertical)
    {
    }

    std::wstring font;
    QVCommon::Color colour;
    float scale;
    int justification;
    int alignment;
};

// A label that is not cached, at (x, y), showing the text of textKey (none
// for an empty key).
QVCommon::UILabel *MakeLabel(const std::wstring &cacheName, const LabelLook &look, int width, int height,
                             const std::wstring &textKey, int x, int y);

// The logical screen's size; 0 by 0 without an application.
QVCommon::Point ScreenSize();
// The top-left corner that centres a picture of that size on the logical screen.
QVCommon::Point CentredOnScreen(int width, int height);

// A picture tinted white with the alpha (0..255), as the dialogs fade their backs.
void DrawImageWithAlpha(QVCommon::Graphics *g, QVCommon::CSpriteImage *image, int x, int y, int alpha);

// Whether the edition (the code the profile list keeps from the game
// description) is the larger one, 101 to 103.
bool IsLargerEdition();

// Plays a sound event panned by a screen x; stops every instance of one.
void PlaySoundAt(const std::wstring &eventName, int screenX);
void StopSound(const std::wstring &eventName);

// Lets go of a dialog its owner made: deleted at once when it is not on the
// stage, otherwise the stage deletes it once it has left.
void ReleaseOwnedDialog(QVCommon::WidgetWrapper *dialog);

} // namespace Game
