/*
 * Sets up a menu that skips the fade: the constructor zeroes the fade time, so joining the manager
 * can request the shown state directly.
 */
#include "framework/game/dialogs/GameMenuBase.h"

#include "framework/game/flow/CursorImplBase.h"

namespace QVGame {

GameMenuBase::GameMenuBase(IGameDialogListener *listener) : CGameDialogBase(L"GameMenu", listener, true)
{
    m_fadeTime = 0;
    runWhilePaused = true;
}

void GameMenuBase::OnAddedToManager()
{
    SetState(kShown);
    if (CursorImplBase *cursor = GetGameCursor()) {
        cursor->Show(true);
        cursor->SetCursorKind(CursorImplBase::kPointer);
    }
}

} // namespace QVGame
