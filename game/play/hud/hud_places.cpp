/*
 * Gathers the application's margins, visible area and screen width into one view and derives the
 * two blend factors with which Lerp sets a piece between its wide and narrow places.
 */
#include "game/play/hud/hud_places.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"

namespace Game {

namespace {

// The narrow view's x and the height it loses against the whole scene.
constexpr float kNarrowVisibleX = 171.0f;
constexpr float kLogicalHeight = 800.0f;
constexpr float kPerLostRow = 0.03125f;

} // namespace

HudView CurrentHudView()
{
    HudView view;
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase()) {
        application->GetScreenMargins(&view.left, &view.top, &view.right, &view.bottom);
        if (const QVCommon::Rect *visible = application->GetVisibleRect())
            view.visible = *visible;
        view.screenWidth = application->GetScreenWidth();
    }
    view.tx = static_cast<float>(view.visible.x) / kNarrowVisibleX;
    // A visible height of 800 gives 0 and 768 gives 32 * 0.03125 = 1. Neither factor is clamped,
    // so a view beyond these two carries pieces past their end places.
    view.ty = (kLogicalHeight - static_cast<float>(view.visible.height)) * kPerLostRow;
    return view;
}

int Lerp(int a, int b, float t)
{
    return static_cast<int>((1.0f - t) * static_cast<float>(a) + t * static_cast<float>(b));
}

} // namespace Game
