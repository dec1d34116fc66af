/*
 * Makes the buttons and labels that give the demo screens one look, and places and paints their
 * window picture. Texts come in as keys and are localised here. WindowPlace computes the place and
 * size that a dialog can then use for DrawWindow and for its controls.
 */
#include "testsupport/flowdemo/demo_controls.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"

namespace flowdemo {

QVCommon::UIButton *MakeButton(int id, QVCommon::IUIButtonListener *listener, const std::wstring &captionKey,
                               int x, int y)
{
    // Nothing here keeps or frees the button, so the caller has to pass it to an owner.
    auto *button = new QVCommon::UIButton(id, listener);
    button->SetImages(L"IMAGE_UI_WINDOW_BTN");
    button->font = QVCommon::GetControlFont(L"FONT_DEFAULT");
    button->caption = QVGame::GetLocalText(captionKey);
    button->SetColor({240, 232, 200, 255}, false, 6);
    button->SetColor({140, 140, 140, 255}, false, QVCommon::UIButton::kDisabled);
    button->SetSounds(L"global_button_click", L"");
    button->SetPosition(x, y);
    return button;
}

QVCommon::UILabel *MakeLabel(const std::wstring &name, const std::wstring &textKey, int x, int y, int width,
                             int justification)
{
    // The box is always 40 high; only the width is the caller's choice.
    auto *label = new QVCommon::UILabel(name, L"FONT_DEFAULT", width, 40, false);
    label->SetText(QVGame::GetLocalText(textKey));
    label->SetHorizontalAlign(justification);
    label->SetColor({240, 232, 200, 255});
    label->x = x;
    label->y = y;
    return label;
}

void DrawWindow(QVCommon::Graphics *g, QVCommon::CSpriteImage *window, int x, int y, int alpha)
{
    if (!window)
        return;
    // Colorizing is switched on just for this picture and off again, so that later drawing is not
    // faded with it.
    g->SetColorizeImages(true);
    g->SetColor({255, 255, 255, alpha});
    window->DrawXY(g, x, y);
    g->SetColorizeImages(false);
}

void WindowPlace(int *x, int *y, int *width, int *height)
{
    // All four pointers must be valid, as each is written. On a 1366 by 800 screen a 600 by 500
    // picture lands at x (1366 - 600) / 2 = 383 and y (800 - 500) / 3 = 100. A missing picture or
    // application counts as size 0.
    QVCommon::CSpriteImage *window = QVCommon::GetControlImage(kWindowImage);
    *width = window ? window->GetWidth() : 0;
    *height = window ? window->GetHeight() : 0;
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    const int screenWidth = application ? application->GetScreenWidth() : 0;
    const int screenHeight = application ? application->GetScreenHeight() : 0;
    *x = (screenWidth - *width) / 2;
    *y = (screenHeight - *height) / 3;
}

} // namespace flowdemo
