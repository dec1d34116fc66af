/*
 * Passes mouse input and drawing on to a screen's list of buttons, and frees them. A click takes
 * two calls: PressButtonsAt sets the pressed state and ReleaseButtons lets each button decide what
 * the release means.
 */
#include "framework/game/dialogs/button_list.h"

#include "framework/common/ui/UIButton.h"

namespace QVGame {

using QVCommon::UIButton;

void MoveOverButtons(const ButtonList &buttons, int px, int py)
{
    for (UIButton *button : buttons) {
        if (button)
            button->MouseMove(px, py);
    }
}

void PressButtonsAt(const ButtonList &buttons, int px, int py)
{
    for (UIButton *button : buttons) {
        // These states must survive a press; a held button, such as the selected entry of the
        // profile list, would otherwise lose its mark.
        if (!button || button->state == UIButton::kHeld || button->state == UIButton::kDisabled ||
            button->state == UIButton::kHidden)
            continue;
        if (button->HitTest(px, py))
            button->SetState(UIButton::kPressed);
    }
}

void ReleaseButtons(const ButtonList &buttons, int px, int py)
{
    for (UIButton *button : buttons) {
        if (button)
            button->MouseUp(px, py);
    }
}

void DrawButtonList(const ButtonList &buttons, QVCommon::Graphics *g, float alpha)
{
    for (UIButton *button : buttons) {
        if (button)
            button->Draw(g, alpha);
    }
}

void DeleteButtons(ButtonList &buttons)
{
    for (UIButton *button : buttons)
        delete button;
    // Clearing drops the dangling pointers, so a second call does nothing.
    buttons.clear();
}

} // namespace QVGame
