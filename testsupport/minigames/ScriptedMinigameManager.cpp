#include "testsupport/minigames/ScriptedMinigameManager.h"

#include "engine/core/log.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "testsupport/minigames/minigame_scripts.h"

#include <cwctype>

namespace testsupport {

namespace {

// A minigame shown before its items: it waits over the scene, undrawn,
// until its items are there or a click closes it.
class WaitingMinigame : public QVGame::MinigameBase {
public:
    WaitingMinigame(const MinigameScript &script, const std::wstring &scene)
        : MinigameBase(script.id, scene), script(script)
    {
        windowed = true;
    }
    bool IsWaitingForItem() const override { return true; }
    void MouseUp(int, int, int, int) override { Close(); }

    const MinigameScript &script;
};

// How many items a cell holds when it is complete: N for "N_...", else one.
int NeededCount(const std::wstring &cell)
{
    size_t digits = 0;
    while (digits < cell.size() && std::iswdigit(cell[digits]))
        ++digits;
    if (digits == 0 || digits >= cell.size() || cell[digits] != L'_')
        return 1;
    return std::stoi(cell.substr(0, digits));
}

} // namespace

bool ScriptedMinigameManager::HoldsStartCells(const MinigameScript &script) const
{
    QVGame::CInventoryBase *inventory = GetContainer()->GetInventory();
    for (const wchar_t *cell : script.startCells)
        if (inventory->GetItemCount(cell) < NeededCount(cell))
            return false;
    return true;
}

void ScriptedMinigameManager::ShowMinigame(const std::wstring &id, const std::wstring &data, bool reset)
{
    const MinigameScript *script = FindMinigameScript(id);
    QVGame::CGameContainer *container = GetContainer();
    if (!script || !container) {
        MinigameManagerBase::ShowMinigame(id, data, reset);
        return;
    }
    if (HasActiveMinigame())
        return;
    if (HoldsStartCells(*script)) {
        Play(*script);
        return;
    }
    logMessage("[ScriptedMinigames] %ls waits for its items.", id.c_str());
    SetActive(std::make_unique<WaitingMinigame>(*script, container->GetCurrentSceneName()));
}

void ScriptedMinigameManager::Update(int ms)
{
    MinigameManagerBase::Update(ms);
    auto *waiting = HasActiveMinigame() ? dynamic_cast<WaitingMinigame *>(GetActive()) : nullptr;
    if (!waiting || !HoldsStartCells(waiting->script))
        return;
    const MinigameScript &script = waiting->script;
    SetActive(nullptr);
    Play(script);
}

void ScriptedMinigameManager::Play(const MinigameScript &script)
{
    QVGame::CGameContainer *container = GetContainer();
    container->PostProgressEvent(QVGame::CGameContainer::kSourceMinigame, nullptr, script.id, 1);
    for (const MinigameAction &action : script.actions) {
        if (action.onlyInMainScene && container->GetCurrentSceneName() != action.onlyInMainScene)
            continue;
        if (!container->ExecuteAction(action.path))
            logMessage("[ScriptedMinigames] %ls: the action \"%ls\" did not run.", script.id, action.path);
    }
    for (const wchar_t *cell : script.startCells)
        container->GetInventory()->RemoveItem(cell, std::wstring());
    container->PostProgressEvent(QVGame::CGameContainer::kSourceMinigame, nullptr, script.id, 2);
}

} // namespace testsupport
