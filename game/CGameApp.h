#pragma once
// The game's application class: the sample game's title, user data folder,
// logical screen of 1366 by 800 and full volumes. Its screens are still the
// plain demo screens of the framework's game flow, made by the game's factory.
#include "framework/game/flow/CGameAppBase.h"

namespace Game {

class CGameApp : public QVGame::CGameAppBase {
public:
    CGameApp();
    // The text macro table goes with the object that made it.
    ~CGameApp() override;

    // Ends the game at the next tick once the system asked the program to stop.
    void Update() override;
    // The framework's layout macros, then a new "@" text macro table with the
    // narrator's voice SEX = "MALE", which string ids and sound events name.
    void InitMacros() override;
    // The game's factory (on the demo screens until the game's own exist).
    QVGame::CGameStaffCreatorBase *CreateStaffCreator() override;
};

} // namespace Game
