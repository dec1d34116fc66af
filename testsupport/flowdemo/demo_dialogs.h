#pragma once
// The demo's front-end dialogs by the names the framework asks for them:
// "Options", "ProfilesMenu", "CreateProfile", "GameModeMenu" and "GameMenu";
// null for every other name.
#include <string>

namespace QVGame {
class CGameDialogBase;
class IGameDialogListener;
} // namespace QVGame

namespace flowdemo {

QVGame::CGameDialogBase *MakeDemoDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);

} // namespace flowdemo
