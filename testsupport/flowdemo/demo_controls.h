#pragma once
// The plain look of the demo screens: window-picture buttons with a
// localised caption, and the window picture itself.
#include "framework/common/ui/UIButton.h"

#include <string>

namespace flowdemo {

// A button of the window button set with the text of captionKey.
QVCommon::UIButton *MakeButton(int id, QVCommon::IUIButtonListener *listener, const std::wstring &captionKey,
                               int x, int y);

// The window picture's id and where a demo dialog shows it: centred
// horizontally in the upper part of the screen, like the message box.
inline const wchar_t *const kWindowImage = L"IMAGE_UI_WINDOW_BACK_FULL";
void WindowPlace(int *x, int *y, int *width, int *height);

} // namespace flowdemo
