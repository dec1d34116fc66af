/*
 * Turns a dialog name into a new demo dialog, for callers that do not use DemoStaffCreator. Names
 * must match exactly, case included.
 */
#include "testsupport/flowdemo/demo_dialogs.h"

#include "testsupport/flowdemo/DemoFrontEnd.h"
#include "testsupport/flowdemo/DemoScreens.h"

namespace flowdemo {

QVGame::CGameDialogBase *MakeDemoDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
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
    // Null leaves the choice of another dialog to the caller; there is no base factory to fall
    // back on here.
    return nullptr;
}

} // namespace flowdemo
