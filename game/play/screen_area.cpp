/*
 * Gives the in-game screens their rectangles: the visible part comes from the application, and the
 * whole logical screen, with its corner at (0, 0), stands in when that is missing.
 */
#include "game/play/screen_area.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/game/scene/CScene.h"

namespace Game {

QVCommon::Rect VisibleArea()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    const QVCommon::Rect *visible = application ? application->GetVisibleRect() : nullptr;
    return visible ? *visible : ScreenArea();
}

QVCommon::Rect ScreenArea()
{
    int width = 0, height = 0;
    QVGame::GetLogicalScreenSize(width, height);
    return QVCommon::Rect(0, 0, width, height);
}

} // namespace Game
