#pragma once
// The demo's screen factory: the framework's factory with the demo screens
// in place of the bare main menu, name entry, difficulty choice, pause menu,
// options and player list, the splash sequence the game will show, a HUD
// with diary, hint and menu buttons, and a tutorial window that shows its steps.
#include "framework/game/flow/CGameStaffCreatorBase.h"

namespace flowdemo {

class DemoStaffCreator : public QVGame::CGameStaffCreatorBase {
public:
    QVGame::MainMenuBase *CreateMainMenu() override;
    QVGame::LogoWidget *CreateLogoWidget() override;
    QVGame::CGameDialogBase *CreateDialog(const std::wstring &name, QVGame::IGameDialogListener *listener) override;
    QVGame::CHudBase *CreateHud() override;
    QVGame::TutorialDialogBase *CreateTutorialDialog(QVGame::IGameDialogListener *listener) override;
};

} // namespace flowdemo
