#pragma once
// The adventure framework's application layer. It owns the one stage of
// named screens (added to the widget tree at start-up, removed and deleted
// at shut-down); the platform-services container, the controller and the
// cursor it will also own are not built yet.
#include "framework/common/app/CQvAppBase.h"

namespace QVCommon {
class Stage;
}

namespace QVGame {

class CGameStaffCreatorBase;
class MinigameManagerBase;

class CGameAppBase : public QVCommon::CQvAppBase {
public:
    CGameAppBase() = default;
    ~CGameAppBase() override = default;

    void InitHook() override;
    void ShutdownHook() override;

    virtual CGameStaffCreatorBase *CreateStaffCreator();       // 106
    virtual MinigameManagerBase *CreateMinigameManager();      // 107
    virtual bool IsSurveyMode();                               // 108
};

// The one stage; null before the start-up hook and after the shut-down hook.
QVCommon::Stage *GetStage();

} // namespace QVGame
