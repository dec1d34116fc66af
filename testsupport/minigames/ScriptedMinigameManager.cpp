#include "testsupport/minigames/ScriptedMinigameManager.h"

#include "framework/game/play/CGameContainer.h"
#include "game/minigames/minigame_handovers.h"

namespace testsupport {

void ScriptedMinigameManager::ShowMinigame(const std::wstring &id, const std::wstring &data, bool reset)
{
    const Game::MinigameHandOver *handOver = Game::FindMinigameHandOver(id);
    QVGame::CGameContainer *container = Container;
    if (!handOver || !container || IsBuilt(id)) {
        MinigameManager::ShowMinigame(id, data, reset);
        return;
    }
    container->PostProgressEvent(QVGame::CGameContainer::kSourceMinigame, nullptr, id, 1);
    Game::PlayHandOver(*handOver, *container, [container](const std::wstring &path) {
        return container->ExecuteAction(path);
    });
    container->PostProgressEvent(QVGame::CGameContainer::kSourceMinigame, nullptr, id, 2);
}

} // namespace testsupport
