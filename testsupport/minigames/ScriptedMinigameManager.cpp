#include "testsupport/minigames/ScriptedMinigameManager.h"

#include "engine/core/log.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "testsupport/minigames/minigame_scripts.h"

namespace testsupport {

void ScriptedMinigameManager::ShowMinigame(const std::wstring &id, const std::wstring &data, bool reset)
{
    const MinigameScript *script = FindMinigameScript(id);
    QVGame::CGameContainer *container = GetContainer();
    if (!script || !container) {
        MinigameManagerBase::ShowMinigame(id, data, reset);
        return;
    }
    container->PostProgressEvent(QVGame::CGameContainer::kSourceMinigame, nullptr, id, 1);
    for (const MinigameAction &action : script->actions) {
        if (action.onlyInMainScene && container->GetCurrentSceneName() != action.onlyInMainScene)
            continue;
        if (!container->ExecuteAction(action.path))
            logMessage("[ScriptedMinigames] %ls: the action \"%ls\" did not run.", id.c_str(), action.path);
    }
    for (const wchar_t *cell : script->startCells)
        container->GetInventory()->RemoveItem(cell, std::wstring());
    container->PostProgressEvent(QVGame::CGameContainer::kSourceMinigame, nullptr, id, 2);
}

} // namespace testsupport
