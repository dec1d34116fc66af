#pragma once
// The application's screen and its visible part, for the in-game screens
// (1366 x 800 while there is no application, as in tests without one).
#include "framework/common/graphics/geometry.h"

namespace Game {

QVCommon::Rect VisibleArea();
QVCommon::Rect ScreenArea();

} // namespace Game
