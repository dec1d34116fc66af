#pragma once
// The screen as the minigames see it: the logical screen's size, the part of
// it the player sees, the margin between the two on the right and whether
// the layout is the wide one. Without an application: the whole 1366 by 800
// screen, wide, no margins.
#include "framework/common/graphics/geometry.h"

namespace QVGame {

struct MinigameScreen {
    int width = 1366;
    int height = 800;
    QVCommon::Rect visible{0, 0, 1366, 800};
    int rightMargin = 0;
    bool wide = true;

    int VisibleBottom() const { return visible.y + visible.height; }
};

MinigameScreen CurrentMinigameScreen();

} // namespace QVGame
