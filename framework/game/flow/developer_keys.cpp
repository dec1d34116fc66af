/*
 * Turns key events into developer actions on the controller and its game container.
 * RunDeveloperKey first rules out the console, then sends presses to OnPress and releases to
 * OnRelease. The returned effect names the branch that was taken, and None means that the key did
 * nothing here.
 */
#include "framework/game/flow/developer_keys.h"

#include "engine/window/KEvent.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/tasks/CTaskBase.h"

namespace QVGame {

namespace {

bool DeveloperMode(const CController &controller)
{
    const int both = CController::kDeveloperMode | CController::kDeveloperCommands;
    // Both bits have to be set; comparing with the whole mask keeps one bit alone from passing.
    return (controller.GetDebugFlags() & both) == both;
}

DeveloperKeyEffect OnPress(CController &controller, int keyCode)
{
    if (keyCode < K_VK_F1 || keyCode > K_VK_F12 || !DeveloperMode(controller))
        return DeveloperKeyEffect::None;
    // The number in the file name is derived from the key code itself, so changing the K_VK values
    // would change which checkpoints are loaded.
    controller.LoadCheckpoint(L"checkpoint_" + std::to_wstring(keyCode - 9) + L".xml");
    return DeveloperKeyEffect::LoadCheckpoint;
}

DeveloperKeyEffect OnRelease(CController &controller, int keyCode)
{
    // Tab is handled before the developer mode test below, so it works without that mode.
    if (keyCode == K_VK_TAB) {
        const bool developer = (controller.GetDebugFlags() & CController::kDeveloperMode) != 0;
        const bool view = (controller.GetDebugFlags() & CController::kDeveloperView) != 0;
        // With the mode bit set Tab flips the view bit; without it Tab can only switch the view
        // on.
        controller.SetDebugFlag(CController::kDeveloperView, developer ? !view : true);
        return DeveloperKeyEffect::ToggleView;
    }
    if (!DeveloperMode(controller))
        return DeveloperKeyEffect::None;
    CGameContainer *container = controller.GetGameContainer();
    switch (keyCode) {
    case K_VK_SPACE:
        // Space and Enter act on a running task, so without a container or an active task they
        // report None.
        if (!container || !container->GetActiveTask())
            return DeveloperKeyEffect::None;
        container->GetActiveTask()->CompleteAll();
        return DeveloperKeyEffect::CompleteTask;
    case K_VK_RETURN:
        if (!container || !container->GetActiveTask())
            return DeveloperKeyEffect::None;
        container->StartBenderPlayer(1, 1, 1);
        return DeveloperKeyEffect::StartRobot;
    case K_VK_A:
        controller.RunDebugCommand(6);
        return DeveloperKeyEffect::RobotCommand;
    // Letters are written as offsets from A and rely on consecutive key codes: A + 7 is the eighth
    // letter, H.
    case K_VK_A + 7:  // H
    case K_VK_A + 17: // R
    case K_VK_A + 18: // S
        if (!container)
            return DeveloperKeyEffect::None;
        container->DoDeveloperAction(0);
        return DeveloperKeyEffect::UseHint;
    case K_VK_A + 20: // U
        if (ProfilesManager *profiles = controller.GetProfiles())
            profiles->SetExtras(true);
        return DeveloperKeyEffect::SetExtras;
    case K_VK_OEM_3:
    case K_VK_HOME:
        controller.ShowConsole();
        return DeveloperKeyEffect::ShowConsole;
    default:
        return DeveloperKeyEffect::None;
    }
}

} // namespace

DeveloperKeyEffect RunDeveloperKey(CController &controller, QVCommon::Stage *stage, int keyCode, bool pressed)
{
    if (stage && stage->GetTopName() == L"Console")
        return DeveloperKeyEffect::None;
    return pressed ? OnPress(controller, keyCode) : OnRelease(controller, keyCode);
}

} // namespace QVGame
