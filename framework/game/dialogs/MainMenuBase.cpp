/*
 * Passes drawing and mouse input on to the shared button-list helpers and reports the menu's
 * opening, pausing and resuming to the platform services. The presses themselves reach the derived
 * menu through the listener interface.
 */
#include "framework/game/dialogs/MainMenuBase.h"

#include "framework/game/dialogs/button_list.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CThirdPartySdkManager.h"
#include "framework/game/flow/CursorImplBase.h"

namespace QVGame {

namespace {

// Tells the first mobile system's adapter, and through the container's
// translation the second's, about the menu.
void NotifyPlatforms(int methodId)
{
    if (CThirdPartySdkManager *sdks = GetThirdPartySdkManager())
        sdks->CallMethod(2, methodId, 0, 0, std::wstring(), 0, 0);
}

} // namespace

MainMenuBase::MainMenuBase()
{
    // The owner keeps the menu and may show it again, so removal from the stage must not delete
    // it.
    deleteOnRemove = false;
    fullScreen = true;
    runWhilePaused = false;
}

MainMenuBase::~MainMenuBase()
{
    DeleteButtons(m_buttons);
}

void MainMenuBase::SetPaused(bool paused)
{
    // The old value is not compared, so a repeated call sends the notice again.
    m_paused = paused;
    NotifyPlatforms(paused ? 1008 : 1007);
}

void MainMenuBase::Draw(QVCommon::Graphics *g)
{
    DrawButtonList(m_buttons, g, 1.0f);
}

void MainMenuBase::MouseMove(int px, int py)
{
    MoveOverButtons(m_buttons, px, py);
}

void MainMenuBase::MouseDown(int px, int py, int, int)
{
    // The mouse button is ignored: any of them presses.
    PressButtonsAt(m_buttons, px, py);
}

void MainMenuBase::MouseUp(int px, int py, int, int)
{
    ReleaseButtons(m_buttons, px, py);
}

void MainMenuBase::OnAddedToManager()
{
    if (CursorImplBase *cursor = GetGameCursor())
        cursor->SetCursorKind(CursorImplBase::kPointer);
    NotifyPlatforms(1016);
}

} // namespace QVGame
