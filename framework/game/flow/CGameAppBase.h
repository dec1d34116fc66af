#pragma once
// The adventure framework's application layer. It will own the stage
// manager, the platform-services container, the controller and the cursor;
// none of them is built yet, so its hooks only pass on to the framework.
#include "framework/common/app/CQvAppBase.h"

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

} // namespace QVGame
