/*
 * Reads the application's screen afresh on every call, starting from the defaults of the struct,
 * so that a missing application or a missing visible rectangle still leaves the minigames usable
 * values to lay out with.
 */
#include "framework/game/minigame/minigame_screen.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"

namespace QVGame {

MinigameScreen CurrentMinigameScreen()
{
    MinigameScreen screen;
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    if (!application)
        return screen;
    screen.width = application->GetScreenWidth();
    screen.height = application->GetScreenHeight();
    if (const QVCommon::Rect *visible = application->GetVisibleRect())
        screen.visible = *visible;
    application->GetScreenMargins(nullptr, nullptr, &screen.rightMargin, nullptr);
    screen.wide = application->IsWideScreen();
    return screen;
}

} // namespace QVGame
