#pragma once
// The demo's screen factory: the framework's factory with the demo screens
// in place of the bare main menu, name entry, difficulty choice and pause menu.
#include "framework/game/flow/CGameStaffCreatorBase.h"

namespace flowdemo {

class DemoStaffCreator : public QVGame::CGameStaffCreatorBase {
public:
    QVGame::MainMenuBase *CreateMainMenu() override;
    QVGame::CGameDialogBase *CreateDialog(const std::wstring &name, QVGame::IGameDialogListener *listener) override;
};

} // namespace flowdemo
