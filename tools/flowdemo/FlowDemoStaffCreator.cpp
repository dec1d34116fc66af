/*
 * Puts the demo's main menu and dialogs in front of the game's own.
 */
#include "tools/flowdemo/FlowDemoStaffCreator.h"

#include "testsupport/flowdemo/DemoScreens.h"
#include "testsupport/flowdemo/demo_dialogs.h"

namespace flowdemo {

QVGame::MainMenuBase *FlowDemoStaffCreator::CreateMainMenu()
{
    return new DemoMainMenu;
}

QVGame::CGameDialogBase *FlowDemoStaffCreator::CreateDialog(const std::wstring &name,
                                                            QVGame::IGameDialogListener *listener)
{
    // A name for which the demo makes no dialog gives null and goes on to the game's factory.
    if (QVGame::CGameDialogBase *dialog = MakeDemoDialog(name, listener))
        return dialog;
    return CGameStaffCreator::CreateDialog(name, listener);
}

} // namespace flowdemo
