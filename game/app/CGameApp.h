#pragma once
// The game's application class. By edition (or the survey mode that a
// "survey.txt" beside the program switches on) it chooses the window title
// and the user folder from the string table, lays the 1366 by 800 screen
// out for the desktop by the game's own table of window and scene sizes,
// names the narrator's voice for texts and sounds, and has every screen made
// by the game's factory. In survey mode the first request to close shows
// the survey screen instead, and the survey page opens at shut-down.
#include "framework/game/flow/CGameAppBase.h"
#include "game/app/SurveyPage.h"

namespace Game {

class CGameApp : public QVGame::CGameAppBase {
public:
    static constexpr int kLogicalWidth = 1366;
    static constexpr int kLogicalHeight = 800;

    CGameApp();
    // The text macro table goes with the object that made it.
    ~CGameApp() override;

    // The survey page (once, in survey mode), then the framework's shut-down.
    void ShutdownHook() override;
    // Outside survey mode always. In survey mode the first close request
    // opens the survey screen and keeps the game running; a later request,
    // or one after the survey was shown, quits.
    bool CanQuit() override;
    // The game's table of desktops, see window_geometry.h. Nothing without a window.
    void AutoDetectWindowDimensions(KWindow *window) override;
    // The framework's layout macros, then a new "@" text macro table with the
    // narrator's voice SEX = "MALE", which string ids and sound events name.
    void InitMacros() override;
    QVGame::CGameStaffCreatorBase *CreateStaffCreator() override;
    // The game's manager, which makes the game's minigames.
    QVGame::MinigameManagerBase *CreateMinigameManager() override;
    // Whether "survey.txt" lies in the working folder, decided on the first call.
    bool IsSurveyMode() override;

    // Ends the game at the next tick once the system asked the program to stop.
    void Update() override;

protected:
    // The survey address handed to the opener once, in survey mode only.
    void OpenSurveyPage();
    // One fixed tick of a run that does not wait for real time (the screen
    // gallery, robot runs): the window's and the injected events, the loop's
    // clock moved by ms, the fixed update and its variable step.
    void StepTick(int ms);

private:
    SurveyPage m_survey;
};

} // namespace Game
