#pragma once
// The plain look of the demo screens: window-picture buttons with a
// localised caption, and the window picture itself.
#include "framework/common/ui/UIButton.h"

namespace QVCommon {
class CSpriteImage;
class Graphics;
class UILabel;
} // namespace QVCommon

#include <string>

namespace flowdemo {

// A button of the window button set with the text of captionKey.
QVCommon::UIButton *MakeButton(int id, QVCommon::IUIButtonListener *listener, const std::wstring &captionKey,
                               int x, int y);

// A label with the text of textKey in the demo's text colour; justification
// 0 centres it in its box, -1 puts it on the left.
QVCommon::UILabel *MakeLabel(const std::wstring &name, const std::wstring &textKey, int x, int y, int width,
                             int justification = 0);

// The window picture's id and where a demo dialog shows it: centred
// horizontally in the upper part of the screen, like the message box.
inline const wchar_t *const kWindowImage = L"IMAGE_UI_WINDOW_BACK_FULL";
void WindowPlace(int *x, int *y, int *width, int *height);
// Draws the window picture at (x, y) with the dialog's alpha; nothing without one.
void DrawWindow(QVCommon::Graphics *g, QVCommon::CSpriteImage *window, int x, int y, int alpha);

} // namespace flowdemo
