/*
 * Takes the game from whatever scene is open to a minigame that is ready to play. The minigame's
 * hand-over record names a host scene and start items; the host is entered first, through its
 * parent scene where it has one, and only then are the main scene's task, the inventory and the
 * minigame manager touched. A failed lookup or scene change ends the attempt with false, while a
 * missing start item is logged and passed over.
 */
#include "game/minigames/minigame_start.h"

#include "engine/core/log.h"
#include "framework/game/flow/CController.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CObject.h"
#include "game/minigames/minigame_handovers.h"

namespace Game {

namespace {

bool OpenScene(QVGame::CGameContainer &container, const std::wstring &scene, const std::wstring &id)
{
    if (container.ChangeScene(scene, nullptr, nullptr, nullptr))
        return true;
    logMessage("[Minigames] The scene %ls of the minigame %ls could not be opened.", scene.c_str(), id.c_str());
    return false;
}

// A close-up opens over whatever main scene is below it: the story reaches
// it from its own main scene, whose task and panel then hold.
bool EnterHostScene(QVGame::CGameContainer &container, const std::wstring &host, const std::wstring &id)
{
    if (container.GetTopSceneName() == host)
        return true;
    const QVGame::CController *controller = QVGame::GetController();
    // Without a controller or a description the parent stays empty, and the host is then opened
    // directly.
    const QVGame::CGameDescription *description = controller ? controller->GetGameDescription() : nullptr;
    const std::wstring parent = description ? description->GetSceneParent(host) : std::wstring();
    const QVGame::CScene *main = container.GetActiveScenes().GetMain();
    // The parent is opened only when another main scene, or none, is active. If it opens and the
    // host then fails, the parent stays open: nothing is rolled back.
    if (!parent.empty() && (!main || main->GetName() != parent) && !OpenScene(container, parent, id))
        return false;
    return OpenScene(container, host, id);
}

} // namespace

bool ShowMinigameInHostScene(QVGame::CGameContainer &container, const std::wstring &id)
{
    const MinigameHandOver *handOver = FindMinigameHandOver(id);
    if (!handOver) {
        logMessage("[Minigames] The game has no minigame %ls.", id.c_str());
        return false;
    }
    if (!EnterHostScene(container, handOver->hostScene, id))
        return false;
    // The story reaches a minigame with its scene's list done: the panel
    // then offers the inventory, where the start items wait.
    const QVGame::CScene *main = container.GetActiveScenes().GetMain();
    // The main scene was looked up after the scene change, so this is the task of the scene now
    // below the host; a null scene or task skips the step.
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
