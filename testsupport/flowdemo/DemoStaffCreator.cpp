#include "testsupport/flowdemo/DemoStaffCreator.h"

#include "testsupport/flowdemo/DemoScreens.h"

namespace flowdemo {

QVGame::MainMenuBase *DemoStaffCreator::CreateMainMenu()
{
    return new DemoMainMenu;
}

QVGame::CGameDialogBase *DemoStaffCreator::CreateDialog(const std::wstring &name,
                                                        QVGame::IGameDialogListener *listener)
{
    if (name == L"CreateProfile")
        return new DemoNameEntry(name, listener);
    if (name == L"GameModeMenu")
        return new DemoDifficultyDialog(name, listener);
    if (name == L"GameMenu")
        return new DemoPauseMenu(listener);
    return CGameStaffCreatorBase::CreateDialog(name, listener);
}

} // namespace flowdemo
