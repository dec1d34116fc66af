#include "framework/game/flow/CGameAppBase.h"

#include "engine/core/log.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/WidgetManager.h"

namespace QVGame {

namespace {

QVCommon::Stage *g_stage = nullptr;

} // namespace

QVCommon::Stage *GetStage()
{
    return g_stage;
}

void CGameAppBase::InitHook()
{
    QVCommon::CQvAppBase::InitHook();
    logMessage("[GameAppBase::InitHook] Initialize stage manager.");
    delete g_stage;
    g_stage = new QVCommon::Stage;
    if (QVCommon::WidgetManager *widgets = GetWidgetManager())
        widgets->AddWidget(g_stage);
}

void CGameAppBase::ShutdownHook()
{
    logMessage("[GameAppBase::ShutdownHook] Shutdown stage manager.");
    if (g_stage) {
        // Leaving the tree pops every screen; those made for one use are
        // queued for deletion and go with the list below.
        if (QVCommon::WidgetManager *widgets = GetWidgetManager())
            widgets->RemoveWidget(g_stage);
        delete g_stage;
        g_stage = nullptr;
    }
    PerformSafeDeleteList();
    QVCommon::CQvAppBase::ShutdownHook();
}

CGameStaffCreatorBase *CGameAppBase::CreateStaffCreator()
{
    return nullptr;
}

MinigameManagerBase *CGameAppBase::CreateMinigameManager()
{
    return nullptr;
}

bool CGameAppBase::IsSurveyMode()
{
    return false;
}

} // namespace QVGame
