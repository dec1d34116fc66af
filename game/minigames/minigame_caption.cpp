/*
 * Passes a text key to the play screen's message bar, with no picture and -1 as the time, and does
 * nothing when the minigame has no container or the container no bar.
 */
#include "game/minigames/minigame_caption.h"

#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/play/CGameContainer.h"

namespace Game {

void ShowMinigameCaption(QVGame::MinigameBase &minigame, const std::wstring &key)
{
    QVGame::CGameContainer *container = minigame.GetContainer();
    if (QVGame::BlackBarTextBase *bar = container ? container->GetMessageBar() : nullptr)
        bar->ShowTextWithImage(key, std::wstring(), -1);
}

} // namespace Game
