#pragma once
// Where the HUD's pieces stand. Every place is fixed for two views of the
// logical 1366 x 800 scene, the whole of it and a 1024 x 768 view (visible x
// 171), and the HUD puts each piece between the two by how much of the scene
// the player sees: tx from the visible x, ty from the visible height.
#include "framework/common/graphics/geometry.h"

namespace Game {

// The part of the scene the player sees, with the screen margins around it.
struct HudView {
    QVCommon::Rect visible{0, 0, 1366, 800};
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int screenWidth = 1366;
    // 0 for the whole scene, 1 for the 1024 x 768 view.
    float tx = 0.0f;
    float ty = 0.0f;
};

// The application's view now; the whole scene without an application.
HudView CurrentHudView();

// (1 - t) a + t b, truncated.
int Lerp(int a, int b, float t);

// A place of the whole scene's view (x0, y0) and of the narrow one (x1, y1).
struct HudPlace {
    int x0;
    int x1;
    int y0;
    int y1;

    QVCommon::Point At(const HudView &view) const { return {Lerp(x0, x1, view.tx), Lerp(y0, y1, view.ty)}; }
};

inline constexpr HudPlace kMenuPlace{0, 159, 754, 724};
// The hint and skip buttons, their fills and frame, and the no-hint cover.
inline constexpr HudPlace kHintPlace{1209, 1062, 684, 653};
inline constexpr HudPlace kGuidePlace{1180, 1035, 754, 722};
inline constexpr HudPlace kMapPlace{0, 161, 615, 591};
inline constexpr HudPlace kGoalsPlace{134, 276, 660, 633};
inline constexpr HudPlace kOwlPlace{1113, 982, 661, 631};
inline constexpr HudPlace kBackHintPlace{1121, 987, 656, 624};
inline constexpr HudPlace kBackMenuPlace{0, 149, 636, 603};
// The cover's pieces: the place of the picture's top-left corner, which
// the pivot is added to.
inline constexpr HudPlace kCoverChainPlace{1194, 1045, 681, 651};
inline constexpr HudPlace kCoverLockPlace{1258, 1108, 715, 685};
inline constexpr HudPlace kCoverPatchLockPlace{1261, 1111, 715, 685};
inline constexpr HudPlace kCoverPatchChainPlace{1267, 1116, 711, 682};

} // namespace Game
