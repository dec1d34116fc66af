#pragma once
// The flow demo's factory: the game's factory with the plain demo screens
// that the demo's tests click through (main menu, name entry, difficulty,
// pause menu, options, players, a HUD with diary, hint and menu buttons and a
// tutorial window that shows its steps), whatever the game's own screens are.
#include "game/factory/CGameStaffCreator.h"
#include "testsupport/flowdemo/WithDemoPlayScreen.h"

namespace flowdemo {

class FlowDemoStaffCreator : public WithDemoPlayScreen<Game::CGameStaffCreator> {
public:
    QVGame::MainMenuBase *CreateMainMenu() override;
    QVGame::CGameDialogBase *CreateDialog(const std::wstring &name, QVGame::IGameDialogListener *listener) override;
};

} // namespace flowdemo
