#include "testsupport/flowdemo/demo_controls.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/game/dialogs/dialog_text.h"

namespace flowdemo {

QVCommon::UIButton *MakeButton(int id, QVCommon::IUIButtonListener *listener, const std::wstring &captionKey,
                               int x, int y)
{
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

void WindowPlace(int *x, int *y, int *width, int *height)
{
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
