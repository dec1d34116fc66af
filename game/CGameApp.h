#pragma once
// The game's application class: the sample game's title, user data folder,
// logical screen of 1366 by 800 and full volumes.
#include "framework/game/flow/CGameAppBase.h"

namespace Game {

class CGameApp : public QVGame::CGameAppBase {
public:
    CGameApp();
    ~CGameApp() override = default;

    // Ends the game at the next tick once the system asked the program to stop.
    void Update() override;
};

} // namespace Game
