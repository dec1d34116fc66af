/*
 * Supplies the demo's screens wherever the framework asks its factory for one. The main menu,
 * logo, HUD and tutorial window each have their own override, while dialogs are picked by
 * comparing the requested name. Each call makes a new object and keeps no reference to it.
 */
#include "testsupport/flowdemo/DemoStaffCreator.h"

#include "testsupport/flowdemo/DemoFrontEnd.h"
#include "testsupport/flowdemo/DemoHud.h"
#include "testsupport/flowdemo/DemoTutorialDialog.h"
#include "testsupport/flowdemo/DemoScreens.h"

namespace flowdemo {

QVGame::MainMenuBase *DemoStaffCreator::CreateMainMenu()
{
    return new DemoMainMenu;
}

QVGame::LogoWidget *DemoStaffCreator::CreateLogoWidget()
{
    return MakeDemoLogo();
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
    if (name == L"Options")
        return new DemoOptionsDialog(name, listener);
    if (name == L"ProfilesMenu")
        return new DemoProfilesDialog(name, listener);
    // Names without a demo dialog fall through to the framework's factory, so a new demo dialog
    // needs its case above this line.
    return CGameStaffCreatorBase::CreateDialog(name, listener);
}

QVGame::CHudBase *DemoStaffCreator::CreateHud()
{
    return new DemoHud;
}

QVGame::TutorialDialogBase *DemoStaffCreator::CreateTutorialDialog(QVGame::IGameDialogListener *listener)
{
    return new DemoTutorialDialog(listener);
}

} // namespace flowdemo
