/*
 * Answers questions about the running application and falls back to a fixed value when there is
 * none, so callers need no null checks of their own.
 */
#include "game/extras/extras_screen.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/game/flow/CGameAppBase.h"

namespace Game {

namespace {

constexpr int kCloseButtonRight = 1262;

} // namespace

ScreenMargins CurrentMargins()
{
    ScreenMargins margins;
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
        application->GetScreenMargins(&margins.left, &margins.top, &margins.right, &margins.bottom);
    return margins;
}

int ApplicationTime()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    return application ? application->GetTime() : 0;
}

bool ApplicationHasFocus()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    return !application || application->HasFocus();
}

bool SurveyModeOn()
{
    // The cast also gives null when the application is no CGameAppBase, and survey mode then
    // counts as off.
    auto *application = dynamic_cast<QVGame::CGameAppBase *>(QVCommon::GetAppBase());
    return application && application->IsSurveyMode();
}

int CloseButtonX()
{
    // Reads the margins on each call; a right margin of 20 gives 1242.
    return kCloseButtonRight - CurrentMargins().right;
}

} // namespace Game
