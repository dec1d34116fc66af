#pragma once
// The adventure framework's application layer. On top of the framework's
// managers it owns the one stage of named screens, the platform-services
// container, the controller and the game cursor: its start-up hook makes
// them (the controller loads and checks the profiles) and opens the splash
// sequence or the main menu; its shut-down hook saves first and then takes
// them down in order. It pauses the game when the window loses focus, drives
// and draws the cursor, keeps the full-screen choice in the profile list and
// offers the developer keys.
#include "framework/common/app/CQvAppBase.h"

namespace QVCommon {
class Stage;
}

namespace QVGame {

class CGameStaffCreatorBase;
class CThirdPartySdkManager;
class MinigameManagerBase;

class CGameAppBase : public QVCommon::CQvAppBase {
public:
    CGameAppBase() = default;
    // An application that started up but never shut down (its loop was never
    // entered) takes down what its start-up made, unsaved, while the
    // managers those hold on to are still there.
    ~CGameAppBase() override;

    void InitHook() override;
    void ShutdownHook() override;
    // Audio resumes unless the pause menu is open.
    void GotFocus() override;
    // The pause menu opens over a running game; otherwise audio pauses.
    void LostFocus() override;
    // The cursor's 10 ms, then the framework's tick.
    void Update() override;
    // The widget tree, then the software cursor over everything.
    void Draw(QVCommon::Graphics *graphics) override;
    // Also writes the choice into the profile list and its CRC files.
    void SetWindowed(bool windowed) override;
    // The developer keys: releases, and presses of F1 to F12.
    void OnKeyUp(int keyCode) override;
    void OnKeyDown(int keyCode) override;

    virtual CGameStaffCreatorBase *CreateStaffCreator();       // 106
    virtual MinigameManagerBase *CreateMinigameManager();      // 107
    virtual bool IsSurveyMode();                               // 108

private:
    // The stage, the controller, the platform-services container and the
    // cursor, in that order.
    void TakeDownFlow();

    bool m_flowMade = false;
};

// The one stage; null before the start-up hook and after the shut-down hook.
QVCommon::Stage *GetStage();
// The platform-services container; null outside the same span.
CThirdPartySdkManager *GetThirdPartySdkManager();
// Puts another platform-services container in place (not owned; tests
// record what reaches the adapters) and gives back the one it replaced.
CThirdPartySdkManager *ReplaceThirdPartySdkManager(CThirdPartySdkManager *manager);

} // namespace QVGame
