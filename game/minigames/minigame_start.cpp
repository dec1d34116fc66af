#include "game/minigames/minigame_start.h"

#include "engine/core/log.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CObject.h"
#include "game/minigames/minigame_handovers.h"

namespace Game {

bool ShowMinigameInHostScene(QVGame::CGameContainer &container, const std::wstring &id)
{
    const MinigameHandOver *handOver = FindMinigameHandOver(id);
    if (!handOver) {
        logMessage("[Minigames] The game has no minigame %ls.", id.c_str());
        return false;
    }
    if (container.GetTopSceneName() != handOver->hostScene &&
        !container.ChangeScene(handOver->hostScene, nullptr, nullptr, nullptr)) {
        logMessage("[Minigames] The scene %ls of the minigame %ls could not be opened.", handOver->hostScene,
                   id.c_str());
        return false;
    }
    // The story reaches a minigame with its scene's list done: the panel
    // then offers the inventory, where the start items wait.
    const QVGame::CScene *main = container.GetActiveScenes().GetMain();
    if (QVGame::CTaskBase *task = main ? main->GetActiveTask() : nullptr) {
        logMessage("[Minigames] %ls: the task %ls of the scene is completed first.", id.c_str(),
                   task->GetName().c_str());
        task->CompleteAll();
    }
    for (const MinigameStartItem &item : handOver->startItems) {
        if (QVGame::CObject *object = container.FindObject(item.object))
            container.GetInventory()->AddItemWithoutPanel(item.cell, object);
        else
            logMessage("[Minigames] %ls: no start item %ls.", id.c_str(), item.object);
    }
    container.GetMinigameManager()->ShowMinigame(id, std::wstring(), false);
    return true;
}

} // namespace Game
