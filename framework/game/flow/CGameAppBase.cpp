#include "framework/game/flow/CGameAppBase.h"

namespace QVGame {

void CGameAppBase::InitHook()
{
    QVCommon::CQvAppBase::InitHook();
}

void CGameAppBase::ShutdownHook()
{
    // Widgets the stage manager let go of are deleted before the framework's services.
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
